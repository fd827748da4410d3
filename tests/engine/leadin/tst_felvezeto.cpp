// The lead-in screen base (countdown by tag, Esc and the forward picture, its modal showing), the
// backdrop, the second-pass notice and the data-confirmation screen.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "engine/leadin/AdatokEgyeztetese.h"
#include "engine/leadin/AlapFelvezeto.h"
#include "engine/leadin/Hatter.h"
#include "engine/leadin/VizsgaCiklus.h"
#include "platform/Application.h"

#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {
class Probe : public TfrmAlapFelvezeto {
public:
    int closings = 0;
    std::function<void()> onShow;
    void FormShow() override
    {
        TfrmAlapFelvezeto::FormShow();
        if (onShow)
            onShow();
    }
    void FormClose() override { ++closings; }
};

// Runs the action on the next turn of whatever event loop is running then.
void utana(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }

// Ends every lead-in screen still open after a deadline, so that a fault fails the test instead
// of hanging it.
struct Watchdog {
    bool fired = false;
    QTimer timer;
    explicit Watchdog(int ms = 5000)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            fired = true;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TfrmAlapFelvezeto *>(w))
                    f->Close();
        });
        timer.start(ms);
    }
};

QImage kepe(const QLabel *l) { return l->pixmap().toImage(); }
}

class TestFelvezeto : public QObject {
    Q_OBJECT

private slots:
    void countdown_data();
    void countdown();
    void escape_data();
    void escape();
    void pictureClickShowsPressedPictureThenCloses();
    void hidingDoesNotEndTheModalShowing();
    void closeWaitsForTheWindowAbove();
    void closeRequestedWhileShowingIsHonoured();
    void programEndReturnsWithoutClosingSteps();
    void backdrop();
    void secondPassNotice();
    void confirmationWithoutHeaderThenReload();
    void confirmationLayout_data();
    void confirmationLayout();

private:
    SchemeScope scheme;
};

void TestFelvezeto::countdown_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("closesAtTick");   // 0: does not close within 15 ticks
    QTest::newRow("-1: no countdown") << -1 << 0;
    QTest::newRow("10 seconds") << 10 << 10;
    QTest::newRow("1 second") << 1 << 1;
    QTest::newRow("0 never closes (goes below zero)") << 0 << 0;
}

void TestFelvezeto::countdown()
{
    QFETCH(int, tag);
    QFETCH(int, closesAtTick);
    Probe frm;
    frm.stopperTag = tag;
    frm.show();
    QCOMPARE(frm.stopper->isActive(), tag != -1);
    QCOMPARE(frm.stopper->interval(), 1000);
    int zarva = 0;
    for (int tick = 1; tick <= 15 && !zarva; ++tick) {
        frm.stopperTimer();
        if (frm.closings)
            zarva = tick;
    }
    QCOMPARE(zarva, closesAtTick);
    QCOMPARE(frm.isVisible(), closesAtTick == 0);
    if (tag == 0)
        QCOMPARE(frm.stopperTag, -15);
}

void TestFelvezeto::escape_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("toChild");
    QTest::addColumn<bool>("closes");
    QTest::newRow("shown and enabled") << true << true << false << true;
    QTest::newRow("hidden but enabled") << true << false << false << true;
    QTest::newRow("disabled") << false << true << false << false;
    QTest::newRow("key sent to a control of the window") << true << true << true << true;
}

void TestFelvezeto::escape()
{
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(bool, toChild);
    QFETCH(bool, closes);
    Probe frm;
    QList<int> szunetek;
    TfrmAlapFelvezeto::setSzunet([&](QWidget *, int ms) { szunetek << ms; });
    frm.show();
    frm.SetTovabbEnabled(enabled);
    frm.btKihagyKep->setVisible(visible);
    QTest::keyClick(toChild ? static_cast<QWidget *>(frm.lblFejlecSzoveg) : &frm, Qt::Key_Escape);
    TfrmAlapFelvezeto::setSzunet({});
    QCOMPARE(frm.closings, closes ? 1 : 0);
    QCOMPARE(frm.isVisible(), !closes);
    QVERIFY(szunetek.isEmpty());   // Esc closes at once, without the pressed picture's pause
    QCOMPARE(kepe(frm.btKihagyKep), SzinBeall->kep(TSzinBeallitas::Elore).toImage());
    // Other keys do nothing.
    if (!closes) {
        QTest::keyClick(&frm, Qt::Key_Return);
        QCOMPARE(frm.closings, 0);
    }
}

void TestFelvezeto::pictureClickShowsPressedPictureThenCloses()
{
    Probe frm;
    frm.show();
    QList<int> szunetek;
    QImage szunetAlatt;
    TfrmAlapFelvezeto::setSzunet([&](QWidget *w, int ms) {
        szunetek << ms;
        QCOMPARE(w, frm.btKihagyKep);
        QCOMPARE(frm.closings, 0);   // the picture is seen pressed before the screen closes
        szunetAlatt = kepe(frm.btKihagyKep);
    });
    frm.SetTovabbEnabled(false);
    QTest::mouseClick(frm.btKihagyKep, Qt::LeftButton);
    QCOMPARE(frm.closings, 0);
    QVERIFY(!frm.lblTovabb->isEnabled());
    frm.SetTovabbEnabled(true);
    QVERIFY(frm.lblTovabb->isEnabled());
    QTest::mouseClick(frm.btKihagyKep, Qt::LeftButton);
    TfrmAlapFelvezeto::setSzunet({});
    QCOMPARE(szunetek, QList<int>({300}));
    QCOMPARE(szunetAlatt, SzinBeall->kep(TSzinBeallitas::EloreLe).toImage());
    QCOMPARE(frm.closings, 1);
}

// The waiting screen hides itself while the practice runs above it: hiding must not end its
// modal showing; only a close does, after which the closing steps run once.
void TestFelvezeto::hidingDoesNotEndTheModalShowing()
{
    Watchdog kutya;
    Probe frm;
    QStringList lepesek;
    utana([&] {
        frm.hide();
        lepesek << QStringLiteral("hidden");
        utana([&] {
            lepesek << (frm.Modalis() ? QStringLiteral("still modal") : QStringLiteral("ended"));
            frm.show();
            utana([&] { frm.Close(); });
        });
    });
    frm.exec();
    QVERIFY(!kutya.fired);
    QCOMPARE(lepesek, QStringList({"hidden", "still modal"}));
    QCOMPARE(frm.closings, 1);
    QVERIFY(!frm.isVisible());
    QVERIFY(!frm.Modalis());
}

void TestFelvezeto::closeWaitsForTheWindowAbove()
{
    Watchdog kutya;
    Probe also, felso;
    QStringList lepesek;
    utana([&] {
        utana([&] {
            also.Close();   // asked for while the upper window is modal
            utana([&] {
                lepesek << QStringLiteral("lower modal: %1").arg(also.Modalis());
                felso.Close();
            });
        });
        felso.exec();
        lepesek << QStringLiteral("upper returned, lower closings %1").arg(also.closings);
    });
    also.exec();
    lepesek << QStringLiteral("lower returned");
    QVERIFY(!kutya.fired);
    QCOMPARE(lepesek, QStringList({"lower modal: 1", "upper returned, lower closings 0", "lower returned"}));
    QCOMPARE(also.closings, 1);
    QCOMPARE(felso.closings, 1);
}

void TestFelvezeto::closeRequestedWhileShowingIsHonoured()
{
    Watchdog kutya;
    Probe frm;
    frm.onShow = [&] { frm.Close(); };
    const int r = frm.exec();
    QVERIFY(!kutya.fired);
    QCOMPARE(r, int(QDialog::Rejected));
    QCOMPARE(frm.closings, 1);
    QVERIFY(!frm.isVisible());
}

void TestFelvezeto::programEndReturnsWithoutClosingSteps()
{
    Watchdog kutya;
    Probe also, felso;
    utana([&] {
        utana([&] { TApplication::terminate(); });
        felso.exec();
    });
    also.exec();
    QVERIFY(!kutya.fired);
    QCOMPARE(also.closings, 0);
    QCOMPARE(felso.closings, 0);
    QVERIFY(!also.isVisible() && !felso.isVisible());
    // A screen shown after the end was asked for does not show at all.
    Probe kesoi;
    QCOMPARE(kesoi.exec(), int(QDialog::Rejected));
    QVERIFY(!kesoi.isVisible());

    // Back to a usable event loop for the tests that follow.
    TApplication::resetTerminating();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();
}

void TestFelvezeto::backdrop()
{
    // The window the practice is started from: the top modal window.
    QDialog indito;
    indito.setWindowModality(Qt::ApplicationModal);
    indito.show();
    TfrmHatter hatter;
    hatter.Mutat();
    QVERIFY(hatter.isVisible());
    QVERIFY(hatter.isWindow());
    QVERIFY(!hatter.isEnabled());
    QVERIFY(hatter.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(hatter.geometry(), QGuiApplication::primaryScreen()->geometry());
    QCOMPARE(hatter.windowTitle(), QStringLiteral("frmHatter"));
    QCOMPARE(hatter.palette().color(QPalette::Window), SzinbolQColor(0x00C8F0F0));

    // The chain the window manager keeps in order: the starter, the backdrop, each window shown
    // since over the top modal one. A window with a parent stays over its parent; a tool tip is not
    // touched.
    QCOMPARE(hatter.windowHandle()->transientParent(), indito.windowHandle());
    TfrmVizsgaCiklus kepernyo;
    kepernyo.setWindowModality(Qt::ApplicationModal);
    kepernyo.show();
    QCOMPARE(kepernyo.windowHandle()->transientParent(), hatter.windowHandle());
    QDialog uzenet;
    uzenet.setWindowModality(Qt::ApplicationModal);
    uzenet.show();
    QCOMPARE(uzenet.windowHandle()->transientParent(), kepernyo.windowHandle());
    QDialog gyerek(&indito);
    gyerek.show();
    QCOMPARE(gyerek.windowHandle()->transientParent(), indito.windowHandle());
    QWidget felugro(nullptr, Qt::ToolTip);
    felugro.show();
    QCOMPARE(felugro.windowHandle()->transientParent(), nullptr);
}

void TestFelvezeto::secondPassNotice()
{
    TfrmVizsgaCiklus frm;
    QCOMPARE(frm.stopperTag, 10);
    QCOMPARE(frm.windowTitle(), QStringLiteral("Pelvanos"));
    QCOMPARE(frm.lblFejlecSzoveg->text(), QStringLiteral("Pelvanos"));
    QCOMPARE(frm.Label1->text(), QStringLiteral("Figyelem!\nA továbbléptetett kérdései következnek!"));
    QCOMPARE(frm.size(), QSize(1024, 768));
    frm.show();
    QVERIFY(!frm.btKihagyKep->isVisible() && !frm.lblTovabb->isVisible() && !frm.ShapeAlsoVonal->isVisible());
    QVERIFY(frm.stopper->isActive());
    QTest::keyClick(&frm, Qt::Key_Escape);   // the hidden forward picture still serves Esc
    QVERIFY(!frm.isVisible());
}

void TestFelvezeto::confirmationWithoutHeaderThenReload()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    TfrmAdatokEgyeztetese frm;
    frm.lblTovabb->setEnabled(true);
    frm.Betolt(1);
    QVERIFY(frm.lblKategoria->text().isEmpty());
    QVERIFY(frm.lblVizsgatargyak->text().isEmpty());
    QVERIFY(frm.lblKerdesCsoportok->text().isEmpty());
    QVERIFY(!frm.btKihagyKep->isEnabled());
    QVERIFY(frm.lblTovabb->isEnabled());   // the label keeps its state
    frm.show();
    QTest::keyClick(&frm, Qt::Key_Escape);
    QVERIFY(frm.isVisible());              // cannot be left without an active header

    // A later reload finds a header: the values appear and the screen can be left.
    QVERIFY(f.fej(1, f.tesztlap(10)));
    frm.Betolt(1);
    QCOMPARE(frm.lblKategoria->text(), QStringLiteral("B kategória"));
    QCOMPARE(frm.lblVizsgatargyak->text(), QStringLiteral("Közlekedési ismeretek - B kategória"));
    QCOMPARE(frm.lblNev->text(), QStringLiteral("Gyakorló"));
    QVERIFY(frm.btKihagyKep->isEnabled());
    QTest::keyClick(&frm, Qt::Key_Escape);
    QVERIFY(!frm.isVisible());
}

void TestFelvezeto::confirmationLayout_data()
{
    QTest::addColumn<bool>("groupRun");
    QTest::newRow("two headers, one a group run") << true;
    QTest::newRow("subject run only") << false;
}

void TestFelvezeto::confirmationLayout()
{
    QFETCH(bool, groupRun);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.targy(11, 1, "Járművezetés elmélete"));
    QVERIFY(f.fej(1, f.tesztlap(10)));
    QVERIFY(f.fej(1, f.tesztlap(11), groupRun ? 100 : 0));
    // A finished header of the candidate that is no longer active is not listed.
    const int regi = f.fej(1, f.tesztlap(10));
    QVERIFY(f.sql("UPDATE VIZSGANAPLOFEJEK SET VFEJ_AKTIV = 'N' WHERE VFEJ_PK = ?", {regi}));

    TfrmAdatokEgyeztetese frm;
    frm.Betolt(1);
    QCOMPARE(frm.lblVizsgatargyak->text(),
             QStringLiteral("Közlekedési ismeretek - B kategória\nJárművezetés elmélete - B kategória"));
    QCOMPARE(frm.lblKerdesCsoportok->text(), groupRun ? QStringLiteral("Elsőbbség") : QString());

    const QRect box = frm.shapeKiemeles->geometry();
    const int widest = std::max({frm.lblNev->width(), frm.lblKategoria->width(), frm.lblVizsgatargyak->width(),
                                 frm.lblKerdesCsoportok->width()});
    QCOMPARE(box.width(), widest + frm.Label8->width() + 80);
    const int height = frm.lblVizsgatargyak->height() + 86 + (groupRun ? frm.lblKerdesCsoportok->height() + 5 : 0);
    QCOMPARE(box.height(), height);
    QCOMPARE(box.left(), (1024 - box.width()) / 2);
    const int label1Bottom = 136 + 19;
    QCOMPARE(box.top(), label1Bottom + (520 - label1Bottom - box.height()) / 2);
    QCOMPARE(frm.Label6->pos(), QPoint(box.left() + 35, box.top() + 32));
    QCOMPARE(frm.lblKategoria->pos(), QPoint(box.left() + 180, box.top() + 32));
    QCOMPARE(frm.lblVizsgatargyak->pos(), QPoint(box.left() + 180, box.top() + 54));
    const int groupTop = box.top() + 59 + frm.lblVizsgatargyak->height();
    QCOMPARE(frm.Label8->pos(), QPoint(box.left() + 35, groupTop));
    QCOMPARE(frm.lblKerdesCsoportok->pos(), QPoint(box.left() + 180, groupTop));
    // "Kérdéscsoport(ok):" stands inside the box also without a group.
    QVERIFY(box.contains(frm.Label8->geometry()));
    QCOMPARE(frm.shapeKiemeles->brushColor(), QColor(0xF0, 0xF0, 0xB4));
}

QTEST_MAIN(TestFelvezeto)
#include "tst_felvezeto.moc"
