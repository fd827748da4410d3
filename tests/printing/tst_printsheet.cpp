// The printsheet tool where it cannot print: a key without a printable sheet, a database that
// cannot be opened, wrong arguments, a folder that cannot be made, a document that cannot be written
// after the ones before it were, a file system that fills up or turns read-only under it (a real
// small file system, mounted in a private user and mount namespace so that no root is needed), and
// an end signal in the middle of a print. The tool fails with the reason, lists only the files it
// wrote, leaves no folder where it printed nothing, and the PDFs of an earlier print stay byte for
// byte.
#include "SheetFixture.h"

#include "support/FileFailures.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

const QString printsheet = QStringLiteral(BUILD_DIR "/printsheet");

// The exit code of the scripts below when the file system cannot be set up here (the reason on
// standard error): the row is skipped, not failed.
constexpr int kNoSetUp = 99;

// Mounts a small file system on the folder MOUNT, copies the files of OLDER onto it, makes it full
// (all but a few blocks taken) or read-only, runs the command that follows, then copies what the
// file system holds into OUT. The exit code is the command's. The remount takes no options from the
// mount table: in a namespace of a user other than root these include the user's ids outside it,
// which the remount refuses.
const QString onSmallFileSystem = QStringLiteral(R"(
mnt=$1 older=$2 out=$3 state=$4
shift 4
cannot() { echo "cannot set up the file system: $*" >&2; exit 99; }
mount -t tmpfs -o size=512k tmpfs "$mnt" || cannot mount
cp "$older"/* "$mnt"/ || cannot copy
if [ "$state" = full ]; then
    head -c 8192 /dev/zero > "$mnt/spare" || cannot fill
    cat /dev/zero > "$mnt/filler" 2>/dev/null
    rm "$mnt/spare" || cannot fill
else
    mount --options-mode ignore -o remount,ro "$mnt" || cannot remount read-only
    ! touch "$mnt/probe" 2>/dev/null || cannot make it read-only
fi
"$@"
rc=$?
cp "$mnt"/* "$out"/
exit $rc
)");

const QString usage = QStringLiteral("usage: printsheet DATABASE SHEET_KEY FOLDER [SHEET_COPIES [KEY_COPIES]]\n");

// Mounts an empty file system read-only on the folder MOUNT and runs the command that follows.
const QString onReadOnlyFileSystem = QStringLiteral(R"(
mount -t tmpfs -o ro tmpfs "$1" || { echo "cannot set up the file system: mount" >&2; exit 99; }
shift
exec "$@"
)");

} // namespace

class TestPrintsheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString database;
    int sheet = 0;
    int unprintable = 0;   // a sheet not marked printable
    int longSheet = 0;     // a sheet of many questions, whose copies take a while to print
    bool namespaces = false;   // a user and mount namespace can be had here

    QString folder(const QString &name) const
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        {
            TestWorld w;
            SheetFixture f;
            f.addQuestion(1, 1, "Kérdés", 3);
            f.addQuestion(2, 1, "Másik kérdés", 2);
            sheet = f.addSheet({{1}, {2}});
            unprintable = DM->UjKvazitesztlap(1, QStringLiteral("N"));
            QList<SheetPosition> positions;
            for (int krd = 10; krd < 50; ++krd) {
                f.addQuestion(krd, 1, QStringLiteral("Hosszú tesztlap kérdése (%1)").arg(krd), 3);
                positions << SheetPosition{krd};
            }
            longSheet = f.addSheet(positions);
            w.dm->Close();
            database = dir.filePath("egyeni.gdb");
            QVERIFY(QFile::copy(w.db.path(), database));
        }
        QProcess probe;
        probe.start("unshare", {"-rm", "sh", "-c", "mount -t tmpfs tmpfs \"$1\"", "sh", folder("probe")});
        namespaces = probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    // Each way of failing: the exit code, the reason in the message on standard error, and the files
    // listed on standard output, which are the ones written before the failure.
    void reportsTheReasonAndTheWrittenFiles_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("listed");
        const auto system = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
        QTest::newRow("a file at the folder") << "file" << system(ENOTDIR) << QStringList{};
        QTest::newRow("a file at its parent") << "parent file" << system(ENOTDIR) << QStringList{};
        QTest::newRow("read-only file system") << "read-only" << system(EROFS) << QStringList{};
        QTest::newRow("no permission") << "no permission" << system(EACCES) << QStringList{};
        // A folder in the place of a document's file: the documents before it are written.
        QTest::newRow("the sheet cannot be written") << "2-Tesztlap" << "Filename refers to a directory"
                                                    << QStringList{"1-Fedlap"};
        QTest::newRow("the key cannot be written") << "3-Megoldokulcs" << "Filename refers to a directory"
                                                  << QStringList{"1-Fedlap", "2-Tesztlap"};
    }
    void reportsTheReasonAndTheWrittenFiles()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        QFETCH(QStringList, listed);
        const QString key = QString::number(sheet);
        const QString base = folder("reasons-" + QString(how).replace(u' ', u'-'));
        QString target = base + "/out";
        QString program = printsheet;
        QStringList arguments;
        if (how == "file") {
            QVERIFY(QFile(target).open(QIODevice::WriteOnly));
        } else if (how == "parent file") {
            QVERIFY(QFile(target).open(QIODevice::WriteOnly));
            target += "/sub";
        } else if (how == "read-only") {
            if (!namespaces)
                QSKIP("no user and mount namespaces here to mount a read-only file system in");
            program = "unshare";
            arguments = {"-rm", "sh", "-c", onReadOnlyFileSystem, "sh", base, printsheet};
            target = base + "/sub";
        } else if (how == "no permission") {
            // A user namespace without a mapping runs the tool as a user that owns nothing here,
            // also where the tests run as root.
            if (geteuid() == 0 && !namespaces)
                QSKIP("root may write anywhere, and no user namespace can be had here");
            QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther));
            QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
            if (namespaces) {
                program = "unshare";
                arguments = {"-U", printsheet};
            }
        } else {
            QVERIFY(QDir().mkpath(target + u'/' + how + u'-' + key + ".pdf"));
        }
        arguments << database << key << target;
        QProcess tool;
        tool.start(program, arguments);
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        if (how == "read-only" && tool.exitCode() == kNoSetUp)
            QSKIP(qPrintable(err.trimmed()));
        QVERIFY2(tool.exitCode() == 1, qPrintable(err));
        const QString message = listed.isEmpty() ? "printsheet: cannot create " + target : QStringLiteral(".pdf");
        QVERIFY2(err.contains(message + ": " + reason + u'\n'), qPrintable(err));
        QStringList expected;
        for (const QString &file : listed)
            expected << target + u'/' + file + u'-' + key + ".pdf";
        QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), expected);
        for (const QString &file : expected)
            QVERIFY(fileContent(file).startsWith("%PDF"));
    }

    // A key that names no printable sheet prints nothing and says so.
    void refusesAKeyWithoutAPrintableSheet_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("no such sheet") << false;
        QTest::newRow("not printable") << true;
    }
    void refusesAKeyWithoutAPrintableSheet()
    {
        QFETCH(bool, exists);
        const QString key = QString::number(exists ? unprintable : sheet + 1000);
        const QString out = dir.filePath("refused-" + key);
        QProcess tool;
        tool.start(printsheet, {database, key, out});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 1, qPrintable(err));
        QVERIFY2(err.contains("printsheet: no printable test sheet " + key + " in " + database + u'\n'), qPrintable(err));
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        QVERIFY(!QFileInfo::exists(out));
    }

    // A database that is not there, or that the engine cannot open, prints nothing and makes no folder.
    void makesNoFolderWithoutADatabase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "" << "printsheet: %1 not found\n";
        QTest::newRow("not a database") << "Ez nem adatbázis." << "printsheet: cannot open %1\n";
    }
    void makesNoFolderWithoutADatabase()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QString base = folder("no-database-" + QString(QTest::currentDataTag()).replace(u' ', u'-'));
        const QString path = base + "/egyeni.gdb";
        if (!file.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file.toUtf8()) > 0);
        }
        const QString out = base + "/out";
        QProcess tool;
        tool.start(printsheet, {path, QString::number(sheet), out});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 1, qPrintable(err));
        QVERIFY2(err.contains(message.arg(path)), qPrintable(err));
        QVERIFY(tool.readAllStandardOutput().isEmpty());
        QVERIFY(!QFileInfo::exists(out));
    }

    // Each argument is checked before anything is opened: a wrong one is named with the reason and
    // followed by the usage line, exit code 2, and nothing is made. The copy counts take the print
    // window's bounds; the sheet key is any positive key.
    void refusesWrongArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");   // DB, KEY and OUT stand for the database, the sheet, the folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");         // before the usage line; empty: the usage line alone
        const auto wrong = [](const char *name, int low, int high, const QString &value) {
            return QStringLiteral("printsheet: %1 must be a whole number from %2 to %3: %4\n")
                .arg(QLatin1String(name)).arg(low).arg(high).arg(value);
        };
        const auto key = [&](const QString &value) { return wrong("SHEET_KEY", 1, 2147483647, value); };
        const auto sheetCopies = [&](const QString &value) { return wrong("SHEET_COPIES", 0, 100, value); };
        const auto keyCopies = [&](const QString &value) { return wrong("KEY_COPIES", 0, 100, value); };
        const auto withKey = [](const QString &value) { return QStringList{"DB", value, "OUT"}; };
        const auto withCopies = [](const QStringList &copies) { return QStringList{"DB", "KEY", "OUT"} + copies; };
        QTest::newRow("too few") << QStringList{"DB", "OUT"} << 2 << "";
        QTest::newRow("too many") << withCopies({"1", "1", "1"}) << 2 << "";
        QTest::newRow("key not a number") << withKey("abc") << 2 << key("abc");
        QTest::newRow("key empty") << withKey("") << 2 << key("");
        QTest::newRow("key zero") << withKey("0") << 2 << key("0");
        QTest::newRow("key negative") << withKey("-3") << 2 << key("-3");
        QTest::newRow("key a fraction") << withKey("1.5") << 2 << key("1.5");
        QTest::newRow("key past the largest") << withKey("2147483648") << 2 << key("2147483648");
        QTest::newRow("key of many digits") << withKey("99999999999999999999") << 2 << key("99999999999999999999");
        QTest::newRow("sheet copies past the window's") << withCopies({"101"}) << 2 << sheetCopies("101");
        QTest::newRow("sheet copies far past") << withCopies({"99999"}) << 2 << sheetCopies("99999");
        QTest::newRow("sheet copies the largest int") << withCopies({"2147483647"}) << 2 << sheetCopies("2147483647");
        QTest::newRow("sheet copies negative") << withCopies({"-1"}) << 2 << sheetCopies("-1");
        QTest::newRow("sheet copies with a blank") << withCopies({" 5"}) << 2 << sheetCopies(" 5");
        QTest::newRow("key copies past the window's") << withCopies({"1", "101"}) << 2 << keyCopies("101");
        QTest::newRow("key copies not a number") << withCopies({"1", "x"}) << 2 << keyCopies("x");
        QTest::newRow("both copies the least") << withCopies({"0", "0"}) << 0 << "";
    }
    void refusesWrongArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString out = dir.filePath("arguments-" + QString(QTest::currentDataTag()).replace(u' ', u'-'));
        arguments.replaceInStrings(QRegularExpression("^DB$"), database);
        arguments.replaceInStrings(QRegularExpression("^KEY$"), QString::number(sheet));
        arguments.replaceInStrings(QRegularExpression("^OUT$"), out);
        QProcess tool;
        tool.start(printsheet, arguments);
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == exitCode, qPrintable(err));
        QVERIFY(tool.readAllStandardOutput().isEmpty());   // nothing printed: a count of 0 prints nothing either
        if (exitCode == 0) {
            QVERIFY2(!err.contains("printsheet"), qPrintable(err));
            QVERIFY(QDir(out).isEmpty());
            return;
        }
        QVERIFY2(err.endsWith(message + usage), qPrintable(err));
        QCOMPARE(err.count("printsheet: "), message.isEmpty() ? 0 : 1);
        QVERIFY(!QFileInfo::exists(out));
    }

    // SIGINT, SIGTERM and SIGHUP stop a print of 100 copies once its cover is written, long before
    // the answer key would be (the sheet and the key take seconds, the stop milliseconds): the tool
    // says "interrupted" and exits as a shell reports a process that the signal ended; it lists the
    // files written whole, which are there complete, and no other file (no temporary one) is left.
    void stopsWhenInterrupted_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void stopsWhenInterrupted()
    {
        QFETCH(int, signal);
        const QString base = folder(QString("interrupted-") + QTest::currentDataTag());
        const QString copy = base + "/egyeni.gdb";
        QVERIFY(QFile::copy(database, copy));
        const QString out = base + "/out";
        const QString key = QString::number(longSheet);
        const QString cover = out + "/1-Fedlap-" + key + ".pdf";
        QProcess tool;
        tool.start(printsheet, {copy, key, out, "100", "100"});
        QVERIFY(tool.waitForStarted());
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(cover) || tool.state() == QProcess::NotRunning; }, 60000),
                 "the cover was not written in time");
        QVERIFY2(tool.state() == QProcess::Running, qPrintable(tool.readAllStandardError()));
        QCOMPARE(::kill(pid_t(tool.processId()), signal), 0);
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == 128 + signal, qPrintable(err));
        QVERIFY2(err.endsWith("printsheet: interrupted\n"), qPrintable(err));
        QVERIFY2(err.count("printsheet: ") == 1 && !err.contains("terminate called"), qPrintable(err));   // no failure

        const QStringList listed = QString::fromLocal8Bit(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QStringList present;
        for (const QString &file : QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            present << out + u'/' + file;
        QCOMPARE(listed, present);
        QVERIFY(listed.contains(cover));
        QVERIFY(!listed.contains(out + "/3-Megoldokulcs-" + key + ".pdf"));   // it stopped before the end
        for (const QString &file : listed) {
            const QByteArray pdf = fileContent(file);
            QVERIFY2(pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF"), qPrintable(file));
        }
    }

    void failsAndKeepsTheOlderFiles_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("error");
        QTest::newRow("full") << "full" << ENOSPC;
        QTest::newRow("read-only") << "read-only" << EROFS;
    }
    void failsAndKeepsTheOlderFiles()
    {
        if (!namespaces)
            QSKIP("no user and mount namespaces here to mount a small file system in");
        QFETCH(QString, state);
        QFETCH(int, error);
        const QString older = folder(state + "-older");
        QCOMPARE(QProcess::execute(printsheet, {database, QString::number(sheet), older}), 0);
        const QStringList files = QDir(older).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 3);

        const QString out = folder(state + "-out");
        QProcess tool;
        tool.start("unshare", QStringList{"-rm", "sh", "-c", onSmallFileSystem, "sh", folder(state), older, out, state,
                                          printsheet, database, QString::number(sheet), folder(state)});
        QVERIFY(tool.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        if (tool.exitCode() == kNoSetUp)
            QSKIP(qPrintable(err.trimmed()));
        QVERIFY2(tool.exitCode() == 1, qPrintable(err));
        QVERIFY(tool.readAllStandardOutput().isEmpty());   // no file is listed as printed
        // The first document fails; the reason is the system's own (printsheet has no translations).
        QVERIFY2(err.contains(QStringLiteral("/%1: %2\n").arg(files.first(), QString::fromLocal8Bit(std::strerror(error)))),
                 qPrintable(err));

        QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        left.removeOne("filler");
        QCOMPARE(left, files);
        for (const QString &file : files)
            QCOMPARE(fileContent(out + u'/' + file), fileContent(older + u'/' + file));
    }
};

QTEST_MAIN(TestPrintsheet)
#include "tst_printsheet.moc"
