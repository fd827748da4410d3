// The printsheet tool on a file system that fills up or turns read-only under it: a real small
// file system, mounted in a private user and mount namespace so that no root is needed. The tool
// fails with the system's reason, and the PDFs of an earlier print stay byte for byte.
#include "SheetFixture.h"

#include "support/FileFailures.h"

#include <QDir>
#include <QProcess>

#include <cerrno>
#include <cstring>

namespace {

const QString printsheet = QStringLiteral(BUILD_DIR "/printsheet");

// Mounts a small file system on the folder MOUNT, copies the files of OLDER onto it, makes it full
// (all but a few blocks taken) or read-only, runs the command that follows, then copies what the
// file system holds into OUT. The exit code is the command's.
const QString onSmallFileSystem = QStringLiteral(R"(
set -e
mnt=$1 older=$2 out=$3 state=$4
shift 4
mount -t tmpfs -o size=512k tmpfs "$mnt"
cp "$older"/* "$mnt"/
if [ "$state" = full ]; then
    head -c 8192 /dev/zero > "$mnt/spare"
    cat /dev/zero > "$mnt/filler" 2>/dev/null || true
    rm "$mnt/spare"
else
    mount -o remount,ro "$mnt"
fi
set +e
"$@"
rc=$?
cp "$mnt"/* "$out"/
exit $rc
)");

} // namespace

class TestPrintsheet : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString database;
    int sheet = 0;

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
            w.dm->Close();
            database = dir.filePath("egyeni.gdb");
            QVERIFY(QFile::copy(w.db.path(), database));
        }
        QProcess probe;
        probe.start("unshare", {"-rm", "sh", "-c", "mount -t tmpfs tmpfs \"$1\"", "sh", folder("probe")});
        if (!probe.waitForFinished() || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            QSKIP("no user and mount namespaces here to mount a small file system in");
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
