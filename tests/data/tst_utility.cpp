// Machine name, time conversion and the speaker mute with its restore when the program ends.
// The mute tests run on fake mixers; the real ALSA layer is only pointed at devices that cannot be
// a sound card. The end-of-program cases run this executable again as a child process.
#include "data/Utility.h"
#include "platform/Mixer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Records each requested mute value in call order and answers with failWith, where 0 means success
// and any other code should appear in SetMasterMuteValue's exception.
class FakeMixer : public Mixer {
public:
    QList<bool> calls;
    int failWith = 0;
    int setMasterMute(bool mute) override
    {
        calls << mute;
        return failWith;
    }
};

// Child side: reports every mixer call on standard output (write(2) is safe in a signal handler).
class PrintingMixer : public Mixer {
public:
    // Always succeeds, so the parent sees every mute and unmute the child asks for, whichever way
    // the child ends.
    int setMasterMute(bool mute) override
    {
        const char *line = mute ? "mute\n" : "unmute\n";
        // Output goes straight to the descriptor, not through stdio buffers, and the result is
        // discarded because these lines are the only report the parent reads.
        [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, line, std::strlen(line));
        return 0;
    }
};

// For example, code 2 gives "...multimedia system error #2".
QString muteError(int code) { return QStringLiteral("SetMasterMuteValue failure, multimedia system error #%1").arg(code); }

// Whether a sound system this test could reach is present; then "default" is not tried.
bool soundSystemPresent()
{
    // Any one of /dev/snd, PULSE_SERVER, or a PulseAudio or PipeWire socket under XDG_RUNTIME_DIR
    // counts as present.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QFileInfo::exists(QStringLiteral("/dev/snd")) || qEnvironmentVariableIsSet("PULSE_SERVER") ||
           (!runtime.isEmpty() && (QFileInfo::exists(runtime + QStringLiteral("/pulse/native")) ||
                                   QFileInfo::exists(runtime + QStringLiteral("/pipewire-0"))));
}

// Runs instead of the tests in a child process. The mode chooses how the program ends, and the
// parent compares the lines written to standard output.
int childMain(int argc, char **argv, const QByteArray &mode)
{
    QCoreApplication app(argc, argv);
    if (mode == "alsa") {
        // libasound must say nothing on standard error; the code comes back to the caller.
        AlsaMixer mixer("hw:CARD=NoSuchCardHere");
        // alsaKeepsQuiet reads this code and needs it above zero.
        std::printf("%d\n", mixer.setMasterMute(true));
        return 0;
    }
    static PrintingMixer mixer;   // lives until after the exit handlers
    // It is installed before the mute, so whatever restore runs at the end goes through this
    // mixer.
    Mixer::install(&mixer);
    SetMasterMuteValue(true);
    std::fflush(stdout);
    if (mode == "quit") {
        // Exit is queued from inside the event loop, so the program ends by returning from exec()
        // as an application does.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        app.exec();
        std::printf("exec returned\n");
        return 0;
    }
    // The parent expects exit code 3 and still an unmute, so the restore must run on std::exit as
    // well as on a return from main.
    if (mode == "exit")
        std::exit(3);
    // The parent expects a crash exit, that is, an end by signal, with the unmute already written.
    if (mode == "sigterm")
        std::raise(SIGTERM);
    // The expected output has exactly one unmute, so after the program unmutes itself the
    // end-of-program restore must do nothing.
    if (mode == "unmuted") {
        SetMasterMuteValue(false);
        std::exit(0);
    }
    // An unknown mode returns 1 with only "mute" written, which fails the parent's comparison.
    return 1;
}

} // namespace

class TestUtility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void machineName_data();
    void machineName();
    void secondsToDays_data();
    void secondsToDays();
    void taskBarDoesNothing();
    void muteThroughMixer();
    void mixerFailure_data();
    void mixerFailure();
    void restoreUnmutesWhatWeMuted();
    void restoreOnEnd_data();
    void restoreOnEnd();
    void alsaWithoutCard_data();
    void alsaWithoutCard();
    void alsaKeepsQuiet();

private:
    // Whether each variable was set is kept apart from its value, so cleanup can tell an unset
    // variable from an empty one.
    QByteArray m_clientName, m_computerName;
    bool m_hadClientName = false, m_hadComputerName = false;
    FakeMixer m_mixer;
};

void TestUtility::init()
{
    m_hadClientName = qEnvironmentVariableIsSet("CLIENTNAME");
    m_hadComputerName = qEnvironmentVariableIsSet("COMPUTERNAME");
    m_clientName = qgetenv("CLIENTNAME");
    m_computerName = qgetenv("COMPUTERNAME");
    // A fresh fake for each test, so calls and failWith do not carry over between tests.
    m_mixer = FakeMixer();
    Mixer::install(&m_mixer);
}

void TestUtility::cleanup()
{
    m_hadClientName ? qputenv("CLIENTNAME", m_clientName) : qunsetenv("CLIENTNAME");
    m_hadComputerName ? qputenv("COMPUTERNAME", m_computerName) : qunsetenv("COMPUTERNAME");
    // Leaves no mixer installed once the test is over.
    Mixer::install(nullptr);
}

void TestUtility::machineName_data()
{
    QTest::addColumn<QByteArray>("client");     // null: not set
    QTest::addColumn<QByteArray>("computer");
    QTest::addColumn<QString>("expected");      // null: this machine's host name

    const QByteArray unset;
    QTest::newRow("client wins") << QByteArray("TERMINAL7") << QByteArray("GEP01") << "TERMINAL7";
    QTest::newRow("console") << QByteArray("console") << QByteArray("GEP01") << "GEP01";
    QTest::newRow("Console") << QByteArray("Console") << QByteArray("GEP01") << "GEP01";
    QTest::newRow("CONSOLE") << QByteArray("CONSOLE") << QByteArray("GEP01") << "GEP01";
    QTest::newRow("client empty") << QByteArray("") << QByteArray("GEP01") << "GEP01";
    QTest::newRow("client unset") << unset << QByteArray("GEP01") << "GEP01";
    QTest::newRow("blank before console is a name") << QByteArray(" CONSOLE") << QByteArray("GEP01") << " CONSOLE";
    QTest::newRow("console prefix is a name") << QByteArray("CONSOLE2") << QByteArray("GEP01") << "CONSOLE2";
    QTest::newRow("case kept") << QByteArray("gep-Tanterem") << unset << "gep-Tanterem";
    QTest::newRow("both unset") << unset << unset << QString();
    QTest::newRow("console, computer empty") << QByteArray("CONSOLE") << QByteArray("") << QString();
}

void TestUtility::machineName()
{
    QFETCH(QByteArray, client);
    QFETCH(QByteArray, computer);
    QFETCH(QString, expected);
    // A null array unsets the variable and an empty one sets it to "", so the "client empty" and
    // "client unset" rows differ.
    client.isNull() ? qunsetenv("CLIENTNAME") : qputenv("CLIENTNAME", client);
    computer.isNull() ? qunsetenv("COMPUTERNAME") : qputenv("COMPUTERNAME", computer);
    // The host name is taken whole, however long: the database knows this machine by it.
    QCOMPARE(AktualisGepNev(), expected.isNull() ? QSysInfo::machineHostName() : expected);
}

void TestUtility::secondsToDays_data()
{
    // Days are seconds divided by 86400: 90 gives about 0.00104 and -3600 gives -1/24.
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<double>("days");
    QTest::newRow("0") << 0 << 0.0;
    QTest::newRow("90") << 90 << 90 / 86400.0;
    QTest::newRow("a day") << 86400 << 1.0;
    QTest::newRow("an hour back") << -3600 << -1 / 24.0;
}

void TestUtility::secondsToDays()
{
    QFETCH(qint32, seconds);
    QFETCH(double, days);
    QCOMPARE(MasodpercbolIdo(seconds), days);
}

void TestUtility::taskBarDoesNothing()
{
    // Passes if two calls in a row neither throw nor crash.
    TalcaMegjelenites();
    TalcaMegjelenites();
}

void TestUtility::muteThroughMixer()
{
    SetMasterMuteValue(true);
    QVERIFY(MasterMute::mutedByProgram());
    SetMasterMuteValue(true);   // the same value again is harmless
    SetMasterMuteValue(false);
    QVERIFY(!MasterMute::mutedByProgram());
    // The repeated mute still reaches the mixer; no call is skipped because the value is
    // unchanged.
    QCOMPARE(m_mixer.calls, (QList<bool>{true, true, false}));
}

void TestUtility::mixerFailure_data()
{
    QTest::addColumn<bool>("mute");
    QTest::addColumn<int>("code");
    QTest::newRow("mute, no device") << true << 2;
    QTest::newRow("unmute, refused") << false << 11;
}

void TestUtility::mixerFailure()
{
    QFETCH(bool, mute);
    QFETCH(int, code);
    m_mixer.failWith = code;
    // A second failing call gives the same message, so a failure leaves no state that changes the
    // next one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SetMasterMuteValue(mute);
            QFAIL("no exception");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), muteError(code));
        }
    }
    // A mute that failed is nothing to take back.
    QVERIFY(!MasterMute::mutedByProgram());
}

void TestUtility::restoreUnmutesWhatWeMuted()
{
    // Without an earlier mute, restore does nothing. After one mute, two restores unmute only
    // once.
    MasterMute::restore();
    QVERIFY(m_mixer.calls.isEmpty());   // nothing muted, nothing touched

    SetMasterMuteValue(true);
    MasterMute::restore();
    MasterMute::restore();
    QCOMPARE(m_mixer.calls, (QList<bool>{true, false}));

    // A mute made through one mixer is not taken back through another.
    SetMasterMuteValue(true);
    FakeMixer other;
    Mixer::install(&other);
    MasterMute::restore();
    QVERIFY(other.calls.isEmpty());
}

void TestUtility::restoreOnEnd_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<int>("exitCode");
    // Columns: the child's mode, its exact standard output, whether a signal ended it, and its
    // exit code when it exited.
    QTest::newRow("application quits") << "quit" << "mute\nunmute\nexec returned\n" << false << 0;
    QTest::newRow("exit()") << "exit" << "mute\nunmute\n" << false << 3;
    QTest::newRow("SIGTERM") << "sigterm" << "mute\nunmute\n" << true << 0;
    QTest::newRow("unmuted before exit") << "unmuted" << "mute\nunmute\n" << false << 0;
}

void TestUtility::restoreOnEnd()
{
    QFETCH(QString, mode);
    QFETCH(QString, output);
    QFETCH(bool, killed);
    QFETCH(int, exitCode);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A non-empty MUTE_CHILD makes main run childMain instead of the tests.
    env.insert(QStringLiteral("MUTE_CHILD"), mode);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), output);
    // After a signal the exit code has no meaning, so it is checked only for normal exits.
    QCOMPARE(child.exitStatus() == QProcess::CrashExit, killed);
    if (!killed)
        QCOMPARE(child.exitCode(), exitCode);
}

void TestUtility::alsaWithoutCard_data()
{
    QTest::addColumn<QByteArray>("device");
    // Names that cannot be a sound card; "default" is tried only when no sound system is found.
    QTest::newRow("no such card") << QByteArray("hw:CARD=NoSuchCardHere");
    QTest::newRow("no such device name") << QByteArray("no_such_pcm_device");
    QTest::newRow("default") << QByteArray("default");
}

// The real layer on a machine without the device: the message with a code, no crash, twice.
void TestUtility::alsaWithoutCard()
{
    QFETCH(QByteArray, device);
    if (device == "default" && soundSystemPresent())
        QSKIP("a sound system is present; the default device is left alone");
    AlsaMixer alsa(device);
    Mixer::install(&alsa);
    // The code must be a positive decimal number without a leading zero.
    const QRegularExpression message(QStringLiteral("^SetMasterMuteValue failure, multimedia system error #[1-9][0-9]*$"));
    QString first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SetMasterMuteValue(true);
            QFAIL("no exception");
        } catch (const std::runtime_error &e) {
            const QString text = QString::fromUtf8(e.what());
            QVERIFY2(message.match(text).hasMatch(), qPrintable(text));
            if (attempt == 0)
                first = text;
            else
                QCOMPARE(text, first);
        }
    }
    QVERIFY(!MasterMute::mutedByProgram());
}

void TestUtility::alsaKeepsQuiet()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MUTE_CHILD"), QStringLiteral("alsa"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // The child printed setMasterMute's return value, which must be a positive failure code.
    QVERIFY(child.readAllStandardOutput().trimmed().toInt() > 0);
    const QByteArray err = child.readAllStandardError();
    // Any text mentioning ALSA on standard error means the library printed its own complaint.
    QVERIFY2(!err.contains("ALSA"), err.constData());
}

int main(int argc, char **argv)
{
    const QByteArray mode = qgetenv("MUTE_CHILD");
    if (!mode.isEmpty())
        return childMain(argc, argv, mode);
    QCoreApplication app(argc, argv);
    TestUtility test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_utility.moc"
