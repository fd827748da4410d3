/*
 * TestDatabase gives each test its own writable copy of the template database, and TestWorld
 * builds a data module on that copy with the fake dialogs installed. The world also publishes the
 * module through the global DM until it is destroyed. exec and scalar reopen a closed connection
 * before they run SQL on it.
 */
#include "TestSupport.h"

#include "data/KonstansUnit.h"

#include <QFile>
#include <QSqlQuery>

TestDatabase::TestDatabase(const QString &templatePath)
{
    m_path = m_dir.filePath("egyeni.gdb");
    // m_ok is false when the temporary folder could not be made or the copy failed.
    m_ok = m_dir.isValid() && QFile::copy(templatePath, m_path);
    if (m_ok)
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    else
        qWarning() << "Could not copy the template database" << templatePath;
}

TestWorld::TestWorld()
{
    // Installed before DataModuleCreate, so that messages shown while the module opens are
    // recorded too.
    setDialogService(&dialogs);
    dm = std::make_unique<TDM>(nullptr, db.path());
    DM = dm.get();
    dm->DataModuleCreate();
}

TestWorld::~TestWorld()
{
    // Teardown runs in reverse order, and DM is cleared so nothing keeps a dangling pointer.
    dm->DataModuleDestroy();
    dm.reset();
    DM = nullptr;
    setDialogService(nullptr);
}

// The helpers reopen a connection that the error hook closed, as the program's own queries do.
static bool reopen(TDM &dm)
{
    try {
        dm.EnsureOpen();
        return true;
    } catch (const std::exception &e) {
        qWarning() << "Cannot open the database:" << e.what();
        return false;
    }
}

bool TestWorld::exec(const QString &sql)
{
    if (!reopen(*dm))
        return false;
    QSqlQuery q(dm->ZorvaDatabase());
    if (!q.exec(sql)) {
        qWarning() << "SQL failed:" << sql << q.lastError().text();
        return false;
    }
    q.finish();
    return true;
}

QVariant TestWorld::scalar(const QString &sql, const QVariantList &binds)
{
    if (!reopen(*dm))
        return {};
    QSqlQuery q(dm->ZorvaDatabase());
    q.prepare(sql);
    for (const auto &b : binds)
        q.addBindValue(b);
    // A query that returns no row is not an error: it yields an invalid QVariant without a
    // warning.
    if (!q.exec() || !q.next()) {
        if (q.lastError().isValid())
            qWarning() << "SQL failed:" << sql << q.lastError().text();
        return {};
    }
    QVariant v = q.value(0);
    q.finish();
    return v;
}
