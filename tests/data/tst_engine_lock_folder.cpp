// The database engine's lock folder: every account gets one of its own where the user named none
// and the engine runs in Super mode, so that a second account of the machine can open its database;
// and a second process on one database file is still refused, whatever lock folder it uses.
//
// The processes that open a database are this test program again, started with "--open DATABASE":
// it opens the file the way every program of the project starts (the lock folder chosen before main).
#include "support/TestSupport.h"

#include "data/EngineLockFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString fbenv = QStringLiteral(BUILD_DIR "/fbenv");

QString userName()
{
    const passwd *pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(geteuid());
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// The child's work: open the database, read one row, print "opened" or the engine's error.
int openDatabase(const QString &path)
{
    int rc = 1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("child"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")) && q.next()) {
                std::printf("opened\n");
                rc = 0;
            } else {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            }
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("child"));
    return rc;
}

// An environment without anything that names a lock folder or a runtime folder.
QProcessEnvironment cleanEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"FIREBIRD_LOCK", "XDG_RUNTIME_DIR", "TMPDIR", "FIREBIRD"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// Runs the command that follows in a user and mount namespace where /tmp is a file system of its
// own and the engine's default lock folder /tmp/firebird exists but admits nobody, as a user that
// holds no capability there (a nested namespace without a mapping): the situation of a second
// account on a machine where another account used the engine first. The folder KEEP (the build,
// which may itself lie under /tmp) is bound back in its place from the working folder, which still
// names the covered one; so mount must take "." as it is, not as a path it looks up again.
const QString withForeignDefaultFolder = QStringLiteral(R"(
keep=$1
shift
cd "$keep" || exit 99
mount -t tmpfs tmpfs /tmp || exit 99
mkdir -p "$keep" && mount --no-canonicalize --bind . "$keep" || exit 99
mkdir -m 0 /tmp/firebird || exit 99
exec unshare -U "$@"
)");

}   // namespace

class TestEngineLockFolder : public QObject {
    Q_OBJECT

    QString run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env, int &exitCode,
                QString *errors = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            exitCode = -1;
            return {};
        }
        exitCode = p.exitCode();
        if (errors)
            *errors = QString::fromLocal8Bit(p.readAllStandardError());
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

private slots:
    // Where the folder goes and when a name is refused. "runtime" and "temp" are folders of the
    // test; `place` puts something at the folder's name before the choice.
    void ownFolder_data()
    {
        QTest::addColumn<QString>("runtime");   // "own", "open to others", "relative", "none"
        QTest::addColumn<QString>("place");     // "", "open folder", "link", "file", "foreign folder"
        QTest::addColumn<QString>("expected");  // "runtime", "temp" or "" (refused)
        QTest::newRow("the runtime folder") << "own" << "" << "runtime";
        QTest::newRow("no runtime folder") << "none" << "" << "temp";
        QTest::newRow("a runtime folder others may write") << "open to others" << "" << "temp";
        QTest::newRow("a relative runtime folder") << "relative" << "" << "temp";
        QTest::newRow("an existing folder open to others") << "none" << "open folder" << "temp";
        QTest::newRow("a link at the name") << "none" << "link" << "";
        QTest::newRow("a file at the name") << "none" << "file" << "";
        QTest::newRow("another user's folder") << "none" << "foreign folder" << "";
    }
    void ownFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, place);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString runtimeDir = dir.filePath("run");
        const QString tempDir = dir.filePath("tmp");
        QVERIFY(QDir().mkpath(runtimeDir) && QDir().mkpath(tempDir));
        QVERIFY(chmod(QFile::encodeName(runtimeDir).constData(), runtime == "open to others" ? 0777 : 0700) == 0);
        const QString tempFolder = tempDir + "/firebird-" + userName();
        if (place == "open folder") {
            QVERIFY(QDir().mkpath(tempFolder));
            QVERIFY(chmod(QFile::encodeName(tempFolder).constData(), 0755) == 0);
        } else if (place == "link") {
            QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
            QVERIFY(QFile::link(dir.filePath("elsewhere"), tempFolder));
        } else if (place == "file") {
            QVERIFY(QFile(tempFolder).open(QIODevice::WriteOnly));
        } else if (place == "foreign folder") {
            if (geteuid() != 0)
                QSKIP("only root can give a folder to another user here");
            QVERIFY(QDir().mkpath(tempFolder));
            QVERIFY(chown(QFile::encodeName(tempFolder).constData(), 65534, 65534) == 0);
        }
        const QByteArray runtimeArg = runtime == "relative" ? QByteArray("run") : QFile::encodeName(runtimeDir);
        const EngineLockFolder::Choice choice = EngineLockFolder::OwnFolder(
            runtime == "none" ? nullptr : runtimeArg.constData(), QFile::encodeName(tempDir).constData(),
            userName().toStdString());
        const QString chosen = QString::fromStdString(choice.folder);
        if (expected.isEmpty()) {
            QVERIFY2(chosen.isEmpty(), qPrintable(chosen));
            QVERIFY(!choice.why.empty());
            return;
        }
        QCOMPARE(chosen, expected == "runtime" ? runtimeDir + "/firebird" : tempFolder);
        QCOMPARE(modeOf(chosen), mode_t(0700));
    }

    // The whole choice, as a program makes it before its first attachment: a folder that the user
    // named is kept; the user's own folder only where the engine's configuration says Super.
    void prepare_data()
    {
        QTest::addColumn<QString>("named");       // FIREBIRD_LOCK given by the user
        QTest::addColumn<QString>("serverMode");  // written into a configuration of the test's own; "-" none, "" an empty value
        QTest::addColumn<QString>("expected");    // "own", "named" or "" (the engine's default)
        QTest::newRow("the machine's configuration") << "" << "-" << "own";
        QTest::newRow("named by the user") << "/somewhere/locks" << "-" << "named";
        QTest::newRow("not set") << "" << "" << "own";
        QTest::newRow("Super") << "" << "Super" << "own";
        QTest::newRow("lower case") << "" << "super" << "own";
        QTest::newRow("ThreadedDedicated") << "" << "ThreadedDedicated" << "own";
        QTest::newRow("Classic") << "" << "Classic" << "";
        QTest::newRow("MultiProcess") << "" << "MultiProcess" << "";
        QTest::newRow("SuperClassic") << "" << "SuperClassic" << "";
        QTest::newRow("ThreadedShared") << "" << "ThreadedShared" << "";
        QTest::newRow("unknown") << "" << "Superb" << "";
        QTest::newRow("named, Classic") << "/somewhere/locks" << "Classic" << "named";
    }
    void prepare()
    {
        QFETCH(QString, named);
        QFETCH(QString, serverMode);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QProcessEnvironment env = cleanEnvironment();
        env.insert("TMPDIR", dir.path());
        if (!named.isEmpty())
            env.insert("FIREBIRD_LOCK", named);
        if (serverMode != "-") {
            QFile conf(dir.filePath("firebird.conf"));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write("ServerMode = " + serverMode.toLatin1() + "\n");
            conf.close();
            env.insert("FIREBIRD", dir.path());   // the engine reads its configuration from there
        }
        int rc = 0;
        const QString shown = run(fbenv, {"sh", "-c", "printf %s \"${FIREBIRD_LOCK-}\""}, env, rc);
        QCOMPARE(rc, 0);
        const QString own = dir.filePath("firebird-" + userName());
        QCOMPARE(shown, expected == "own" ? own : expected == "named" ? named : QString());
        QCOMPARE(QFileInfo::exists(own), expected == "own");
    }

    // A second account: the engine's default folder exists and admits nobody. With it the database
    // cannot be opened; with the user's own folder it opens.
    void opensWhereTheDefaultFolderIsForeign_data()
    {
        QTest::addColumn<bool>("defaultFolder");
        QTest::newRow("the engine's default folder") << true;
        QTest::newRow("the user's own folder") << false;
    }
    void opensWhereTheDefaultFolderIsForeign()
    {
        QFETCH(bool, defaultFolder);
        int rc = 0;
        run("unshare", {"-rm", "true"}, QProcessEnvironment::systemEnvironment(), rc);
        if (rc != 0)
            QSKIP("no user and mount namespaces here to give /tmp/firebird to nobody in");
        // In the build, which the namespace keeps where it covers /tmp with a file system of its own.
        QTemporaryDir dir(QStringLiteral(BUILD_DIR "/lockfolder-XXXXXX"));
        const QString database = dir.filePath("egyeni.gdb");
        QVERIFY(QFile::copy(QStringLiteral(TEMPLATE_DB), database));
        QVERIFY(QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner));
        QProcessEnvironment env = cleanEnvironment();
        if (defaultFolder)
            env.insert("FIREBIRD_LOCK", "/tmp/firebird");
        QString errors;
        const QString out = run("unshare", {"-rm", "sh", "-c", withForeignDefaultFolder, "sh", QStringLiteral(BUILD_DIR),
                                            QCoreApplication::applicationFilePath(), "--open", database},
                                env, rc, &errors);
        QVERIFY2(rc != 99, "the namespace could not be set up");
        if (defaultFolder) {
            QCOMPARE(rc, 1);
            QVERIFY2(errors.contains("/tmp/firebird"), qPrintable(errors));
        } else {
            QVERIFY2(rc == 0, qPrintable(errors));
            QCOMPARE(out, QString("opened\n"));
        }
    }

    // Two processes with different lock folders on one database file: the second is refused while
    // the first holds it, and the file stays whole.
    void secondProcessRefusedWhateverItsFolder()
    {
        TestWorld w;
        QVERIFY(w.dm->ZorvaDatabase().isOpen());
        QTemporaryDir otherLocks;
        QProcessEnvironment env = cleanEnvironment();
        env.insert("FIREBIRD_LOCK", otherLocks.path());
        const QStringList open = {"--open", w.db.path()};
        int rc = 0;
        QString errors;
        run(QCoreApplication::applicationFilePath(), open, env, rc, &errors);
        QCOMPARE(rc, 1);
        QVERIFY2(errors.contains("incompatible"), qPrintable(errors));

        // The first process goes on writing, then lets the file go.
        QVERIFY_EXEC(w, "CREATE TABLE LOCK_PROBE (N INTEGER)");
        QVERIFY_EXEC(w, "INSERT INTO LOCK_PROBE VALUES (42)");
        QCOMPARE(w.scalar("SELECT N FROM LOCK_PROBE").toInt(), 42);
        w.dm->Close();

        QCOMPARE(run(QCoreApplication::applicationFilePath(), open, env, rc, &errors), QString("opened\n"));
        QVERIFY2(rc == 0, qPrintable(errors));
        const QString report = run("gfix", {"-v", "-full", "-user", "SYSDBA", w.db.path()}, env, rc, &errors);
        QVERIFY2(rc == 0 && report.trimmed().isEmpty() && errors.trimmed().isEmpty(), qPrintable(report + errors));
        QCOMPARE(w.scalar("SELECT N FROM LOCK_PROBE").toInt(), 42);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--open") == 0) {
        QCoreApplication app(argc, argv);
        return openDatabase(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestEngineLockFolder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engine_lock_folder.moc"
