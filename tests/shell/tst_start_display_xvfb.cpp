// The display that the program is started with: where it has none to show on, one line on standard
// error that says so and exit code 1, not Qt's abort; on a display that answers it starts. Where
// QT_QPA_PLATFORM names a platform, Qt is left to it.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include <sys/resource.h>
#include <xcb/xcb.h>

namespace {

// A display name on which no X server answers.
QString unansweredDisplay()
{
    for (int number = 1000; number < 1100; ++number) {
        const QByteArray name = ':' + QByteArray::number(number);
        xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
        const bool answers = !xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        if (!answers)
            return QString::fromLatin1(name);
    }
    return {};
}

// The program takes its end signals through a signal descriptor as soon as its application object
// exists, that is once Qt has started its platform.
bool holdsSignalDescriptor(qint64 pid)
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &f : descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (f.symLinkTarget().endsWith(QLatin1String("[signalfd]")))
            return true;
    return false;
}

}   // namespace

class TestStartDisplay : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString unanswered;
    QString server;   // the test's own X server, without a screen number

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        if (!QFileInfo::exists(QStringLiteral(BUILD_DIR "/pelvanos")))
            QSKIP("the program is not built");
        // A copy in a folder of its own: a program that does start must not find the build's
        // practice database beside it.
        QVERIFY(QFile::copy(QStringLiteral(BUILD_DIR "/pelvanos"), folder.filePath("pelvanos")));
        unanswered = unansweredDisplay();
        QVERIFY(!unanswered.isEmpty());
        // "host:number.screen": a host name may hold dots too.
        server = qEnvironmentVariable("DISPLAY");
        if (const qsizetype dot = server.indexOf('.', server.lastIndexOf(':')); dot >= 0)
            server.truncate(dot);
    }

    void start_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QByteArray>("message");   // empty: the program starts
        const QByteArray cannotOpen = "pelvanos: cannot open display " + unanswered.toLatin1() + '\n';
        QTest::newRow("no display") << QStringList{}
                                    << QByteArray("pelvanos: no display to show the program on (DISPLAY is not set)\n");
        QTest::newRow("DISPLAY empty") << QStringList{"DISPLAY="}
                                       << QByteArray("pelvanos: no display to show the program on (DISPLAY is empty)\n");
        QTest::newRow("nothing answers on DISPLAY") << QStringList{"DISPLAY=" + unanswered} << cannotOpen;
        // The program puts its windows on the X display whenever DISPLAY names one.
        QTest::newRow("nothing answers on DISPLAY, WAYLAND_DISPLAY set")
            << QStringList{"DISPLAY=" + unanswered, "WAYLAND_DISPLAY=wayland-0"} << cannotOpen;
        QTest::newRow("screen the server lacks") << QStringList{"DISPLAY=" + server + ".5"}
                                                 << "pelvanos: cannot open display " + server.toLatin1() + ".5\n";
        QTest::newRow("display answers") << QStringList{"DISPLAY=" + server} << QByteArray();
        QTest::newRow("platform named, nothing answers on DISPLAY")
            << QStringList{"QT_QPA_PLATFORM=offscreen", "DISPLAY=" + unanswered} << QByteArray();
    }
    void start()
    {
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, message);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        for (const QString &setting : environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        QProcess program;
        program.setProcessEnvironment(env);
        // A program that aborts after all leaves no core file behind.
        program.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        program.start(folder.filePath("pelvanos"));
        QVERIFY(program.waitForStarted());

        if (message.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning || holdsSignalDescriptor(program.processId()),
                                     20000);
            QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());
            program.terminate();
            QVERIFY(program.waitForFinished(20000));
            const QByteArray errors = program.readAllStandardError();
            QVERIFY2(!errors.contains("pelvanos: "), errors.constData());
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            return;
        }
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.readAllStandardError(), message);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }
};

QTEST_MAIN(TestStartDisplay)
#include "tst_start_display_xvfb.moc"
