// bankimport: imports a compressed question bank ("*.dat" with its attachment folder beside it) into a
// practice database, the way the program's import command does, logged in as the practice user so
// that the bank has its owner.
//
//   bankimport DATABASE BANK.dat
//
// Exit code 0 when the bank was imported and committed, 1 when it was refused or the database failed
// (the database is then as it was), 2 on wrong usage. SIGINT, SIGTERM or SIGHUP before the commit
// stops the import and rolls it back whole: "interrupted" on standard error, exit code 128 plus the
// signal's number. A signal during the commit lets it finish.
#include "data/AdatModul.h"
#include "data/EngineLockFolder.h"
#include "data/Utility.h"
#include "import/Import.h"
#include "platform/Interruption.h"
#include "tools/ToolDatabase.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

QString parameter(const QStringList &lines, const QString &name)
{
    for (const QString &l : lines)
        if (l.startsWith(name + u'='))
            return l.mid(name.size() + 1);
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    // Both before any thread exists: the first may set the engine's lock folder in the environment.
    EngineLockFolder::Prepare();
    Interruption::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");   // the progress window needs a platform, not a screen
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bankimport DATABASE BANK.dat\n");
        return 2;
    }
    const QString database = QFileInfo(args[1]).absoluteFilePath();
    const QString bank = QFileInfo(args[2]).absoluteFilePath();
    if (!QFileInfo::exists(database) || !QFileInfo::exists(bank)) {
        std::fprintf(stderr, "bankimport: %s not found\n", qPrintable(QFileInfo::exists(database) ? bank : database));
        return 1;
    }

    return onDatabase("bankimport", database, [&](TDM &dm) {
        int rc = 1;
        const QString password = parameter(dm.KapcsolatParameterek(), QStringLiteral("PASSWORD"));
        const int user = dm.Authentikacio(QStringLiteral("SYSDBA"), password);
        if (user <= 0) {
            std::fprintf(stderr, "bankimport: login refused\n");
            return rc;
        }
        dm.SetAktFelhasznalo(user);
        std::optional<Interrupted> interrupted;
        try {
            rc = SzukitettKerdesbankImport(bank) ? 0 : 1;
        } catch (const Interrupted &e) {
            interrupted = e;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "bankimport: %s\n", e.what());
        }
        // Logged out also after an interruption: the login is no part of the work that stops.
        bool loggedOut = true;
        try {
            dm.FelhasznaloKilep(user);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "bankimport: logout failed: %s\n", e.what());
            loggedOut = false;
        }
        if (interrupted)
            throw *interrupted;
        if (rc != 0)
            std::fprintf(stderr, "bankimport: the import of %s was refused; the database is unchanged\n",
                         qPrintable(bank));
        return loggedOut ? rc : 1;
    });
}
