// One instance per display, on a real X server: the window finder and its matching rules, the class
// written on our chooser, bringing a found window forward, and the program started twice (the
// second finds the first, says so, opens no database and ends), also after a killed first run.
#include "support/TestSupport.h"

#include "platform/WindowFinder.h"
#include "shell/ValasztoForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>

#include <csignal>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const QString ProgramCim = QStringLiteral("Zorva Egyéni Pelvanos v2.81");
const QByteArray Osztaly = QByteArrayLiteral("TfrmValasztoform");

using WindowFinder::WindowInfo;

// Waits (processing events) until the condition holds or the time is up.
template <class F>
bool var(F feltetel, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!feltetel()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

QList<WindowInfo> ablakok(const std::function<bool(const WindowInfo &)> &feltetel)
{
    QList<WindowInfo> l;
    for (const WindowInfo &w : WindowFinder::TopLevelWindows())
        if (feltetel(w))
            l << w;
    return l;
}

// The program's main window: it carries the program title but not the chooser's class.
QList<WindowInfo> foablakok()
{
    return ablakok([](const WindowInfo &w) {
        return w.caption == ProgramCim && w.className.compare(Osztaly, Qt::CaseInsensitive) != 0;
    });
}

// Sends the window manager's close request to a window.
void bezarasKeres(quint64 ablak)
{
    Display *d = XOpenDisplay(nullptr);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = ablak;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, Window(ablak), False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
}

quint64 fokusz()
{
    Display *d = XOpenDisplay(nullptr);
    Window w = 0;
    int revert = 0;
    XGetInputFocus(d, &w, &revert);
    XCloseDisplay(d);
    return w;
}

void fokuszAGyokerre()
{
    Display *d = XOpenDisplay(nullptr);
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
}

// The files a process holds open.
QStringList nyitottFajlok(qint64 pid)
{
    QStringList l;
    const QDir fd(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &f : fd.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        l << f.symLinkTarget();
    return l;
}

}   // namespace

class TestEgyPeldany : public QObject {
    Q_OBJECT

    QTemporaryDir mappa;
    QList<QProcess *> folyamatok;

    QProcess *indit()
    {
        auto *p = new QProcess(this);
        p->setProgram(mappa.filePath("pelvanos"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        folyamatok << p;
        return p;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
    }

    void cleanup()
    {
        for (QProcess *p : folyamatok) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        folyamatok.clear();
    }

    void matching_data()
    {
        QTest::addColumn<QByteArray>("osztaly");
        QTest::addColumn<QString>("cim");
        QTest::addColumn<bool>("talalt");
        QTest::newRow("class as registered") << QByteArray("TfrmValasztoForm") << ProgramCim << true;
        QTest::newRow("class in other letter case") << QByteArray("TFRMVALASZTOFORM") << ProgramCim << true;
        QTest::newRow("other class") << QByteArray("TfrmMain") << ProgramCim << false;
        QTest::newRow("caption not yet set") << QByteArray("TfrmValasztoForm") << "Egyéni pelvanos" << false;
        QTest::newRow("caption differs in letter case") << QByteArray("TfrmValasztoForm") << "zorva egyéni pelvanos v2.81" << false;
        QTest::newRow("caption with more text") << QByteArray("TfrmValasztoForm") << ProgramCim + " " << false;
    }
    void matching()
    {
        QFETCH(QByteArray, osztaly);
        QFETCH(QString, cim);
        QFETCH(bool, talalt);
        const QList<WindowInfo> lista = {
            {11, "pelvanos", "Egyéni pelvanos", ProgramCim},   // a window of the program with another class
            {42, osztaly, osztaly, cim},
        };
        QCOMPARE(WindowFinder::FindIn(lista, Osztaly, ProgramCim), talalt ? quint64(42) : quint64(0));
    }

    // The chooser carries its class; it is found over another connection by class and caption, also
    // after Qt has re-created its native window, and a window with the caption alone is not.
    void findsTheChooser()
    {
        TfrmValasztoForm valaszto;
        valaszto.Aktivalva = true;   // no start-up work here
        valaszto.setWindowTitle(ProgramCim);
        valaszto.show();
        QWidget masik;   // same caption, Qt's own class
        masik.setWindowTitle(ProgramCim);
        masik.show();
        QVERIFY(var([&] { return WindowFinder::Find(Osztaly, ProgramCim) == valaszto.winId(); }));
        valaszto.hide();
        valaszto.windowHandle()->destroy();
        valaszto.show();
        QVERIFY(var([&] { return WindowFinder::Find(Osztaly, ProgramCim) == valaszto.winId(); }));
        valaszto.setWindowTitle("Egyéni pelvanos");
        QVERIFY(var([&] { return WindowFinder::Find(Osztaly, ProgramCim) == 0; }));
    }

    // BringForward reaches the program that owns the window: its topmost window gets the focus.
    void bringForwardFocusesTheOwner()
    {
        WindowFinder::InstallActivationListener();
        QWidget jelolt;
        jelolt.setWindowTitle(ProgramCim);
        WindowFinder::SetWindowClass(&jelolt, "TfrmValasztoForm");
        jelolt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jelolt));
        fokuszAGyokerre();
        QVERIFY(var([&] { return fokusz() != jelolt.winId(); }));
        QVERIFY(WindowFinder::BringForward(jelolt.winId()));
        QVERIFY(var([&] { return fokusz() == jelolt.winId(); }));
    }

    // The program started twice: the second start finds the first, shows its message, opens no
    // database and ends; the first is brought forward and goes on. A killed first run's login mark
    // does not keep the next start out.
    void programStartedTwice()
    {
        if (!QFileInfo::exists(QStringLiteral(BUILD_DIR "/pelvanos")))
            QSKIP("the program is not built");
        QVERIFY(programAMappaba());

        QProcess *elso = indit();
        QVERIFY(var([] { return WindowFinder::Find(Osztaly, ProgramCim) != 0; }));
        QVERIFY(var([] { return foablakok().size() == 1; }));
        const quint64 valaszto = WindowFinder::Find(Osztaly, ProgramCim);
        const quint64 foablak = foablakok().value(0).id;
        fokuszAGyokerre();

        QProcess *masodik = indit();
        // Its message box: the only other window of a "pelvanos" process.
        QList<WindowInfo> uzenet;
        QVERIFY(var([&] {
            uzenet = ablakok([](const WindowInfo &w) { return w.caption == QStringLiteral("Egyéni pelvanos"); });
            return !uzenet.isEmpty();
        }));
        auto adatbazisNyitva = [](QProcess *p) {
            const QStringList fajlok = nyitottFajlok(p->processId());
            return std::any_of(fajlok.begin(), fajlok.end(), [](const QString &f) { return f.endsWith("/egyeni.gdb"); });
        };
        QVERIFY(adatbazisNyitva(elso));
        QVERIFY(!adatbazisNyitva(masodik));
        QCOMPARE(ablakok([](const WindowInfo &w) { return w.className.compare(Osztaly, Qt::CaseInsensitive) == 0; }).size(), 1);

        bezarasKeres(uzenet[0].id);
        QVERIFY(masodik->waitForFinished(10000));
        QCOMPARE(masodik->exitStatus(), QProcess::NormalExit);
        QCOMPARE(masodik->exitCode(), 0);
        // The first instance brings its topmost window, the modal main window, forward.
        QVERIFY(var([&] { return fokusz() == foablak; }));
        QCOMPARE(elso->state(), QProcess::Running);
        QCOMPARE(WindowFinder::Find(Osztaly, ProgramCim), valaszto);

        // Killed while logged in, the next start still logs in and shows the main window.
        elso->kill();
        QVERIFY(elso->waitForFinished(10000));
        QVERIFY(var([] { return WindowFinder::Find(Osztaly, ProgramCim) == 0; }));
        QProcess *harmadik = indit();
        QVERIFY(var([] { return foablakok().size() == 1; }));
        QCOMPARE(harmadik->state(), QProcess::Running);
    }

    // A request to end from outside (log-out of the session, Ctrl+C, a closed terminal) ends the
    // program as a normal ending does: the database is closed and the process exits with 0. At the
    // main window it ends the way "Kilépés" does, with the logout; it is also heard while a start-up
    // dialog waits for an answer.
    void endSignalsEndTheProgram_data()
    {
        QTest::addColumn<QString>("hol");
        QTest::addColumn<int>("jel");
        QTest::newRow("main window, SIGTERM") << "main window" << int(SIGTERM);
        QTest::newRow("main window, SIGINT") << "main window" << int(SIGINT);
        QTest::newRow("main window, SIGHUP") << "main window" << int(SIGHUP);
        QTest::newRow("reconnect question, SIGTERM") << "reconnect question" << int(SIGTERM);
        QTest::newRow("already running, SIGINT") << "already running" << int(SIGINT);
    }
    void endSignalsEndTheProgram()
    {
        QFETCH(QString, hol);
        QFETCH(int, jel);
        if (!QFileInfo::exists(QStringLiteral(BUILD_DIR "/pelvanos")))
            QSKIP("the program is not built");
        QVERIFY(programAMappaba());
        QProcess *p = nullptr;
        if (hol == "main window") {
            p = indit();
            QVERIFY(var([] { return foablakok().size() == 1; }));
        } else if (hol == "reconnect question") {
            QVERIFY(QFile::remove(mappa.filePath("egyeni.gdb")));
            p = indit();
            QVERIFY(var([] { return !ablakok([](const WindowInfo &w) { return w.caption == "Művelet megerősítése..."; }).isEmpty(); }));
        } else {
            QProcess *elso = indit();
            QVERIFY(var([] { return foablakok().size() == 1; }));
            p = indit();
            QVERIFY(var([] { return !ablakok([](const WindowInfo &w) { return w.caption == "Egyéni pelvanos"; }).isEmpty(); }));
            QCOMPARE(elso->state(), QProcess::Running);
        }
        QCOMPARE(::kill(pid_t(p->processId()), jel), 0);
        QVERIFY(p->waitForFinished(10000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        // The automatic login set the mark; the logout of "Kilépés" clears it.
        if (hol == "main window")
            QCOMPARE(belepve(), QStringLiteral("N"));
    }

private:
    // The login mark of the fixed user in the test folder's database.
    QString belepve()
    {
        QString ertek;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("ellenorzes"));
            db.setDatabaseName(mappa.filePath("egyeni.gdb"));
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setPassword(AdatbazisJelszo());
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT FLH_BELEPVE FROM FELHASZNALOK WHERE FLH_PK = 1")) && q.next())
                    ertek = q.value(0).toString().trimmed();
            } else {
                qWarning() << db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ellenorzes"));
        return ertek;
    }

    // The program with a fresh empty database in the test's folder.
    bool programAMappaba()
    {
        const QString program = QStringLiteral(BUILD_DIR "/pelvanos");
        QFile::remove(mappa.filePath("pelvanos"));
        QFile::remove(mappa.filePath("egyeni.gdb"));
        const bool ok = QFile::copy(program, mappa.filePath("pelvanos"))
                        && QFile::copy(QStringLiteral(TEMPLATE_DB), mappa.filePath("egyeni.gdb"));
        QFile::setPermissions(mappa.filePath("pelvanos"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(mappa.filePath("egyeni.gdb"), QFile::ReadOwner | QFile::WriteOwner);
        return ok;
    }
};

QTEST_MAIN(TestEgyPeldany)
#include "tst_egy_peldany_xvfb.moc"
