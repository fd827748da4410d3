// The practice on a real X server larger than the practice screens (1280 x 1024), started from the
// main window, once without a window manager and once under openbox (when it is installed): from the
// waiting screen to the closing screen the backdrop covers the whole screen, and each screen of the
// practice stands above the backdrop, which stands above the main window. Under the window manager
// the main window is also activated, as a task bar does it, during the pause after the deciding
// answer (when the program handles no events); it must stay below the question screen.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/EventLoopScript.h"
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "engine/leadin/Hatter.h"
#include "engine/run/VizsgaForm.h"
#include "engine/screens/alapVizsga.h"
#include "shell/Main.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A connection of the test's own to the X server: it answers also while the program is blocked.
class XKapcsolat {
public:
    XKapcsolat() : d(XOpenDisplay(nullptr)) {}
    ~XKapcsolat()
    {
        if (d)
            XCloseDisplay(d);
    }
    XKapcsolat(const XKapcsolat &) = delete;
    XKapcsolat &operator=(const XKapcsolat &) = delete;

    Display *const d;

    QList<quint64> ablakLista(const char *nev) const
    {
        QList<quint64> out;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, nev, False), 0, 1024, False, XA_WINDOW, &type,
                               &format, &count, &after, &data) == Success
            && data && format == 32) {
            const auto *v = reinterpret_cast<const unsigned long *>(data);
            for (unsigned long i = 0; i < count; ++i)
                out << v[i];
        }
        if (data)
            XFree(data);
        return out;
    }
    bool ablakkezelo() const { return !ablakLista("_NET_SUPPORTING_WM_CHECK").isEmpty(); }
    // The windows from bottom to top: as the window manager stacks its clients, or, without one,
    // the root's children.
    QList<quint64> rend() const
    {
        XSync(d, False);
        if (ablakkezelo())
            return ablakLista("_NET_CLIENT_LIST_STACKING");
        QList<quint64> out;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i)
                out << children[i];
            XFree(children);
        }
        return out;
    }
    // Where the window is on the screen, as the server has it (empty when it is not viewable).
    QRect kepernyon(quint64 w) const
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
            return {};
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        return QRect(x, y, a.width, a.height);
    }
    // Asks the window manager to activate the window, as a pager or task bar does.
    void aktival(quint64 w) const
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(d);
    }
};

// The question screen's services with the pause after the deciding answer used: the window manager
// is asked to activate the main window, and for the pause's length the stacking is watched.
class AktivaloSzunet : public QuestionScreenServices {
public:
    std::function<void(int ms)> alatt;
    void Szunet(QWidget *festendo, int ms) override
    {
        if (festendo)
            festendo->repaint();
        if (alatt)
            alatt(ms);
    }
};

}   // namespace

class TestGyakorlasHatter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void practiceCoversTheScreenAndStaysOnTop_data();
    void practiceCoversTheScreenAndStaysOnTop();

private:
    std::unique_ptr<QProcess> m_openbox;
};

void TestGyakorlasHatter::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Stacking needs a real X server");
    QVERIFY(QGuiApplication::primaryScreen()->geometry().width() > 1024);
    TfrmMain::AnimacioSzunetMs = 0;
}

void TestGyakorlasHatter::cleanup()
{
    QuestionScreenServices::install(nullptr);
    TfrmVizsgaForm::BenezegetoIntervallum = 5000;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_openbox) {
        m_openbox->terminate();
        if (!m_openbox->waitForFinished(5000))
            m_openbox->kill();
        m_openbox->waitForFinished(5000);
        m_openbox.reset();
    }
}

void TestGyakorlasHatter::practiceCoversTheScreenAndStaysOnTop_data()
{
    QTest::addColumn<bool>("ablakkezelovel");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void TestGyakorlasHatter::practiceCoversTheScreenAndStaysOnTop()
{
    QFETCH(bool, ablakkezelovel);
    XKapcsolat x;
    QVERIFY(x.d);
    QVERIFY(!x.ablakkezelo());
    if (ablakkezelovel) {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            QSKIP("openbox is not installed");
        m_openbox = std::make_unique<QProcess>();
        m_openbox->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_openbox->start(openbox, {QStringLiteral("--sm-disable")});
        QVERIFY(m_openbox->waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return x.ablakkezelo(); }, 10000));
    }

    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(1));
    QVERIFY(f.fejTetelekkel(1, {501}) > 0);
    QVERIFY(f.gepen(7));
    QVERIFY(f.bejelentkezveAGepen());
    SchemeScope scheme;
    // The test starts the waiting screen's tick itself, once the screen has been looked at.
    TfrmVizsgaForm::BenezegetoIntervallum = 600000;

    QPointer<TfrmMain> foablak = new TfrmMain;
    const QRect kepernyo = QGuiApplication::primaryScreen()->geometry();
    // The stacking of the main window, the backdrop and a screen of the practice.
    auto rendben = [&](QWidget *ablak) {
        const QList<quint64> r = x.rend();
        const qsizetype m = r.indexOf(foablak->winId()), h = r.indexOf(frmHatter->winId()), a = r.indexOf(ablak->winId());
        return m >= 0 && m < h && h < a;
    };

    QStringList lepesek;
    AktivaloSzunet szolgaltatasok;
    szolgaltatasok.alatt = [&](int ms) {
        QWidget *kerdes = QApplication::activeModalWidget();
        QString eredmeny = QStringLiteral("above the main window");
        if (x.ablakkezelo()) {
            x.aktival(foablak->winId());
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) {
                if (!rendben(kerdes))
                    eredmeny = QStringLiteral("main window came above");
                QThread::msleep(20);
            }
        }
        lepesek << QStringLiteral("pause: question %1").arg(eredmeny);
    };
    QuestionScreenServices::install(&szolgaltatasok);

    // Each screen of the practice, once the window system shows it: where the backdrop is and how
    // the windows are stacked. Then the screen is left as the candidate leaves it.
    QPointer<QWidget> utolso;
    Script s;
    s.everyPoll = [&] {
        QWidget *ablak = QApplication::activeModalWidget();
        if (!ablak || ablak == utolso || ablak == foablak || ablak == frmHatter || !ablak->isVisible() || !frmHatter
            || !x.rend().contains(ablak->winId()) || x.kepernyon(ablak->winId()).isEmpty())
            return;
        utolso = ablak;
        const QRect hatter = x.kepernyon(frmHatter->winId());
        lepesek << QStringLiteral("%1: backdrop %2, %3")
                       .arg(QLatin1String(ablak->metaObject()->className()),
                            hatter == kepernyo ? QStringLiteral("covers the screen")
                                               : QStringLiteral("at %1,%2 %3x%4")
                                                     .arg(hatter.x()).arg(hatter.y()).arg(hatter.width()).arg(hatter.height()),
                            rendben(ablak) ? QStringLiteral("stacked") : QStringLiteral("stacked wrong"));
        if (ablak == frmVizsgaForm) {
            QMetaObject::invokeMethod(frmVizsgaForm, [] { frmVizsgaForm->benezegetoTimer(); }, Qt::QueuedConnection);
        } else if (auto *kepernyo = qobject_cast<TfrmAlapFelvezeto *>(ablak)) {
            kepernyo->Close();
        } else if (qobject_cast<TfrmAlapVizsga *>(ablak)) {
            // The right answer: the question is decided.
            QMetaObject::invokeMethod(
                ablak, [ablak] { QTest::keyClick(ablak->windowHandle(), Qt::Key_A); }, Qt::QueuedConnection);
        }
    };
    s.steps << Script::Step{[&] { return foablak->isVisible(); },
                            [&] {
                                QMetaObject::invokeMethod(foablak, [&] { foablak->GyakorlasInditas(); }, Qt::QueuedConnection);
                            }}
            << Script::Step{[&] { return !frmVizsgaForm && !lepesek.isEmpty(); },
                            [&] {
                                lepesek << QStringLiteral("practice over");
                                QTest::keyClick(foablak->windowHandle(), Qt::Key_K, Qt::AltModifier);   // "&Kilépés"
                            }};
    s.start(30000);
    foablak->exec();

    QVERIFY(!s.timedOut);
    const QString ok = QStringLiteral(": backdrop covers the screen, stacked");
    QCOMPARE(lepesek, QStringList({"TfrmVizsgaForm" + ok, "TfrmAdatokEgyeztetese" + ok, "TfrmHasznalatiUtmutato" + ok,
                                   "TfrmProbaVizsgaNyitokep" + ok, "TfrmProbaKerdes" + ok, "TfrmProbaKerdesKepes" + ok,
                                   "TfrmVizsgaNyitokep" + ok, "TfrmAlapVizsga" + ok,
                                   "pause: question above the main window", "TfrmJelolesMagyarazat" + ok,
                                   "TfrmErtekeles" + ok, "TfrmVizsgaZaroKep" + ok, "practice over"}));
    QVERIFY(!foablak || foablak->Bezarva());
}

QTEST_MAIN(TestGyakorlasHatter)
#include "tst_gyakorlas_hatter_xvfb.moc"
