#pragma once
// Shared test helpers: a fresh database per test, a recording dialog service, and a data module
// opened on that database.
#include "data/AdatModul.h"
#include "data/Utility.h"

#include <QSqlError>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Fails the test with the driver's error text when an SQL step fails.
#define QVERIFY_SQL(q, stmt) QVERIFY2((q).stmt, qPrintable((q).lastError().text()))

// A private copy of the empty practice database in a temporary folder.
class TestDatabase {
public:
    explicit TestDatabase(const QString &templatePath = QStringLiteral(TEMPLATE_DB));
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    bool ok() const { return m_ok; }
private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_ok = false;
};

// Records every dialog; answers the yes/no question from a script (default "Igen").
class FakeDialogs : public DialogService {
public:
    struct Shown { QString kind; QString text; };   // kind: "siker", "hiba", "megerosites", "magyarazat"
    QList<Shown> shown;
    QList<int> answers;                               // consumed by megerosites(); empty: 1
    std::function<void(const Shown &)> onShow;        // runs while the "dialog" is open

    void siker(const QString &t) override { record("siker", t); }
    void hiba(const QString &t) override { record("hiba", t); }
    int megerosites(const QString &t) override { record("megerosites", t); return answers.isEmpty() ? 1 : answers.takeFirst(); }
    void magyarazat(const QString &t) override { record("magyarazat", t); }
    QStringList texts() const { QStringList l; for (const auto &s : shown) l << s.text; return l; }
    void clear() { shown.clear(); }
private:
    void record(const QString &kind, const QString &text) { shown.append({kind, text}); if (onShow) onShow(shown.last()); }
};

// A data module opened on a fresh database copy, with fake dialogs installed for its lifetime.
class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestDatabase db;
    FakeDialogs dialogs;
    std::unique_ptr<TDM> dm;
    // Runs SQL on the world's connection, reopened when closed (DDL or DML, committed); false on error.
    bool exec(const QString &sql);
    // First column of the first row of a query (connection reopened when closed), or an invalid QVariant.
    QVariant scalar(const QString &sql, const QVariantList &binds = {});
};

// Runs SQL on a test world's connection and fails the test, naming the statement, when it fails.
#define QVERIFY_EXEC(world, sql) QVERIFY2((world).exec(sql), qPrintable(QString(sql)))

// Destroys the windows released with deleteLater() so far.
inline void releaseDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
