// The waiting screen's driver, one tick at a time, on a fresh database: looking for the candidate,
// the confirmation, the wait for state 7, the lead-in, the headers in turn with the 12 -> 7 wait,
// stop and restart, the release at the end, and the return to waiting after a failure.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "data/DbError.h"
#include "engine/leadin/AdatokEgyeztetese.h"
#include "engine/leadin/Hatter.h"
#include "engine/run/VizsgaForm.h"
#include "platform/Application.h"

#include <QTimer>
#include <QtTest>

namespace {
// Runs one tick; a confirmation screen that the tick shows modally is closed as soon as its
// modal loop runs (as the candidate would, with the forward picture).
struct Ticker {
    int confirmations = 0;
    QStringList captions;
    void tick(TfrmVizsgaForm &wv)
    {
        QTimer t;
        t.setInterval(0);
        QObject::connect(&t, &QTimer::timeout, [this] {
            if (frmAdatokEgyeztetese && frmAdatokEgyeztetese->Modalis() && !frmAdatokEgyeztetese->BezarasKert()) {
                ++confirmations;
                captions << frmAdatokEgyeztetese->windowTitle();
                frmAdatokEgyeztetese->Close();
            }
        });
        t.start();
        wv.benezegetoTimer();
        t.stop();
    }
};

const QStringList leadIn = {"guide", "trialopen", "trial1", "trial2"};
const QString varakozasCim = QStringLiteral("Egyéni pelvanos --- Gyakorlás indítása");
}

class TestVizsgaForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void noCandidate_data();
    void noCandidate();
    void confirmationOnceThenWaitingForStart();
    void wholePracticeInTheConfirmingTick();
    void leadInOnlyWhenNothingStarted_data();
    void leadInOnlyWhenNothingStarted();
    void twoHeadersRunOneAfterTheOther();
    void stoppedHeaderWaitsForTheStartBeforeTheNext();
    void restartRunsTheCopyAtOnce();
    void stopIsSetBackToRunningBeforeEvaluation();
    void itemCreationFailureIsReported();
    void reviewTime_data();
    void reviewTime();
    void stateChangedBeforeTheHeaderLoop();
    void failureInTheRunReturnsToWaiting();
    void escapeClosesTheWaitingScreen();

private:
    SchemeScope scheme;
};

void TestVizsgaForm::init() { TfrmVizsgaForm::BenezegetoIntervallum = 5000; }

void TestVizsgaForm::noCandidate_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("candidate");
    QTest::newRow("no machine of this name") << "masik-gep" << 1;
    QTest::newRow("no candidate on the machine") << "teszt-gep" << 0;
}

void TestVizsgaForm::noCandidate()
{
    QFETCH(QString, machine);
    QFETCH(int, candidate);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.gep("teszt-gep", candidate));
    DM->SetGepNev(machine);
    ScreenRecorder kepernyok;
    TfrmVizsgaForm wv;
    QCOMPARE(frmVizsgaForm, &wv);
    QVERIFY(frmHatter && frmHatter->isVisible());
    QCOMPARE(wv.benezegeto->interval(), 5000);
    QVERIFY(wv.benezegeto->isActive());
    wv.show();
    Ticker t;
    t.tick(wv);
    t.tick(wv);
    QCOMPARE(t.confirmations, 0);
    QVERIFY(!wv.Egyeztetve);
    QVERIFY(wv.isVisible());
    QVERIFY(!wv.lblVizsgainditasraVar->isVisible());
    QVERIFY(wv.benezegeto->isActive());
    QVERIFY(kepernyok.shown.isEmpty());
}

void TestVizsgaForm::confirmationOnceThenWaitingForStart()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.fej(1, f.tesztlap(10)));
    QVERIFY(f.gepen(5));
    ScreenRecorder kepernyok;
    TfrmVizsgaForm wv;
    wv.show();
    Ticker t;
    t.tick(wv);
    QCOMPARE(t.confirmations, 1);
    QCOMPARE(t.captions, QStringList({"Egyéni pelvanos --- Gyakorló adatainak egyeztetése"}));
    QVERIFY(!frmAdatokEgyeztetese);
    QVERIFY(wv.Egyeztetve);
    QCOMPARE(wv.windowTitle(), varakozasCim);
    QVERIFY(wv.isVisible());
    QVERIFY(wv.lblVizsgainditasraVar->isVisible());
    QVERIFY(wv.benezegeto->isActive());

    // Further ticks wait; the candidate is not confirmed again.
    t.tick(wv);
    QCOMPARE(t.confirmations, 1);
    QVERIFY(wv.isVisible());
    QVERIFY(kepernyok.shown.isEmpty());
    QCOMPARE(f.allapota(1), 5);
}

// State 7 already when the confirmation closes: the whole practice runs in that tick. The header
// never ran, so its items are created first; at the end the candidate is released and the
// screen closes, marking the machine inactive.
void TestVizsgaForm::wholePracticeInTheConfirmingTick()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(2));
    // The group's name reaches the question record as stored, blanks included.
    QVERIFY(f.sql("UPDATE KERDESCSOPORTOK SET KRC_NEV = ' Elsőbbség ' WHERE KRC_PK = 100"));
    const int vfej = f.fejTetelekNelkul(1, {501, 502}, 100);
    QVERIFY(vfej);
    QVERIFY(f.gepen(7));

    ScreenRecorder kepernyok;
    QList<int> allapotErtekeleskor;
    kepernyok.during = [&](const QString &s) {
        if (s.startsWith("eval"))
            allapotErtekeleskor << f.allapota(1);
    };
    ScriptedQuestions kerdesek;
    QStringList futasAlatt;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) {
        futasAlatt << QStringLiteral("%1:%2:%3:%4")
                          .arg(s.sorszam)
                          .arg(AktVizsgaFolyamat ? AktVizsgaFolyamat->GetVfejPk() : 0)
                          .arg(frmVizsgaForm->AktVfejPk())
                          .arg(frmVizsgaForm->isVisible() ? "visible" : "hidden");
        return f.vegleges(s.vnt);
    };
    TfrmVizsgaForm wv;
    QSignalSpy bezarva(&wv, &QDialog::finished);
    wv.show();
    Ticker t;
    t.tick(wv);

    QCOMPARE(t.confirmations, 1);
    const QString h = QString::number(vfej);
    QCOMPARE(kepernyok.shown, leadIn + QStringList({"open:" + h, "legend:" + h + ":300", "eval:" + h + ":300", "closing"}));
    QCOMPARE(futasAlatt, QStringList({"1:" + h + ":" + h + ":hidden", "2:" + h + ":" + h + ":hidden"}));
    QCOMPARE(allapotErtekeleskor, QList<int>({7}));
    QCOMPARE(kerdesek.showings[0].rec.KerdescsoportNev, QStringLiteral(" Elsőbbség "));
    QCOMPARE(kerdesek.showings[0].rec.KerdesekSzama, 2);
    QCOMPARE(DM->GetAktVizsgazo(), 1);
    QVERIFY(!AktVizsgaFolyamat);
    QVERIFY(!f.ertek("SELECT VFEJ_VIZSGAELEJE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).isNull());
    QVERIFY(!f.ertek("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).isNull());
    QCOMPARE(f.ertek("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ?", {vfej}).toInt(), 2);
    // Released and closed.
    QVERIFY(f.ertek("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK = 1").isNull());
    QCOMPARE(f.szoveg("SELECT GEP_AKTIV FROM GEPEK WHERE GEP_PK = 1"), QStringLiteral("N"));
    QCOMPARE(f.allapota(1), 1);
    QCOMPARE(bezarva.count(), 1);
    QVERIFY(!wv.isVisible());
    QVERIFY(!wv.benezegeto->isActive());
    QVERIFY(!frmHatter);
}

void TestVizsgaForm::leadInOnlyWhenNothingStarted_data()
{
    QTest::addColumn<QString>("started");
    QTest::newRow("nothing started: lead-in") << "";
    QTest::newRow("an item of the open header started") << "open";
    QTest::newRow("an item of a finished active header started") << "finished";
}

void TestVizsgaForm::leadInOnlyWhenNothingStarted()
{
    QFETCH(QString, started);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(2));
    QList<int> nyitott, kesz;
    const int vfej = f.fejTetelekkel(1, {501, 502}, &nyitott);
    QVERIFY(f.sql("UPDATE VIZSGANAPLOFEJEK SET VFEJ_VIZSGAELEJE = CURRENT_TIMESTAMP WHERE VFEJ_PK = ?", {vfej}));
    const int befejezett = f.fejTetelekkel(1, {501}, &kesz);
    QVERIFY(f.sql("UPDATE VIZSGANAPLOFEJEK SET VFEJ_VIZSGAELEJE = CURRENT_TIMESTAMP, "
                  "VFEJ_VIZSGAVEGE = CURRENT_TIMESTAMP WHERE VFEJ_PK = ?", {befejezett}));
    // A header started earlier keeps its items: the final one is not shown again.
    QVERIFY(f.vegleges(nyitott[0]));
    if (started == "open")
        QVERIFY(f.kezdve(nyitott[0]));
    else if (started == "finished")
        QVERIFY(f.kezdve(kesz[0]));
    QVERIFY(f.gepen(7));

    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) { return f.vegleges(s.vnt); };
    TfrmVizsgaForm wv;
    Ticker t;
    t.tick(wv);
    QCOMPARE(kepernyok.shown.mid(0, 4) == leadIn, started.isEmpty());
    QCOMPARE(kerdesek.order(), QStringList({"2"}));
    QCOMPARE(f.ertek("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ?", {vfej}).toInt(), 2);
}

// Two open headers (left by an interrupted practice): after the first and its evaluation the second
// runs at once, since no supervisor would start it; then the candidate is released.
void TestVizsgaForm::twoHeadersRunOneAfterTheOther()
{
    TestWorld w;
    RunFixture f(w);
    const auto [elso, masodik] = f.ketNyitottFej();
    QVERIFY(elso > 0 && masodik > 0);

    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) { return f.vegleges(s.vnt); };
    TfrmVizsgaForm wv;
    QSignalSpy bezarva(&wv, &QDialog::finished);
    wv.show();
    Ticker t;
    t.tick(wv);
    const QString h1 = QString::number(elso), h2 = QString::number(masodik);
    QCOMPARE(kepernyok.shown, leadIn + QStringList({"open:" + h1, "legend:" + h1 + ":300", "eval:" + h1 + ":300",
                                                    "open:" + h2, "legend:" + h2 + ":300", "eval:" + h2 + ":300",
                                                    "closing"}));
    QCOMPARE(t.confirmations, 1);
    QCOMPARE(bezarva.count(), 1);
    QVERIFY(f.ertek("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK = 1").isNull());
}

// A header stopped by the supervisor (13) with another open header left: state 12, the timer on
// again, the next tick shows the screen waiting; the second header starts when the state is 7 again.
void TestVizsgaForm::stoppedHeaderWaitsForTheStartBeforeTheNext()
{
    TestWorld w;
    RunFixture f(w);
    const auto [elso, masodik] = f.ketNyitottFej();
    QVERIFY(elso > 0 && masodik > 0);

    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) {
        if (AktVizsgaFolyamat->GetVfejPk() == elso) {
            DM->VizsganaplotBefejez(elso);
            f.allapot(1, 13);
            return true;
        }
        return f.vegleges(s.vnt);
    };
    TfrmVizsgaForm wv;
    QSignalSpy bezarva(&wv, &QDialog::finished);
    wv.show();
    Ticker t;
    t.tick(wv);
    const QString h1 = QString::number(elso), h2 = QString::number(masodik);
    QCOMPARE(kepernyok.shown, leadIn + QStringList({"open:" + h1, "legend:" + h1 + ":300", "eval:" + h1 + ":300"}));
    QCOMPARE(f.allapota(1), 12);
    QVERIFY(wv.benezegeto->isActive());
    QVERIFY(!wv.isVisible());
    QVERIFY(!AktVizsgaFolyamat);
    QCOMPARE(bezarva.count(), 0);

    kepernyok.shown.clear();
    t.tick(wv);
    QVERIFY(wv.isVisible());
    QVERIFY(wv.lblVizsgainditasraVar->isVisible());
    QCOMPARE(wv.windowTitle(), varakozasCim);
    QVERIFY(kepernyok.shown.isEmpty());

    QVERIFY(f.allapot(1, 7));
    t.tick(wv);
    QCOMPARE(t.confirmations, 1);
    QCOMPARE(kepernyok.shown, leadIn + QStringList({"open:" + h2, "legend:" + h2 + ":300", "eval:" + h2 + ":300", "closing"}));
    QCOMPARE(bezarva.count(), 1);
}

// A restart asked for during the first header (what the question screen does on state 14: close
// the header, copy it, 14 set by the supervisor). The stopped header gets no evaluation, the copy
// (the newest open header) runs at once, and afterwards the headers are read oldest first again.
void TestVizsgaForm::restartRunsTheCopyAtOnce()
{
    TestWorld w;
    RunFixture f(w);
    const auto [elso, masodik] = f.ketNyitottFej();
    QVERIFY(elso > 0 && masodik > 0);

    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    int masolat = 0;
    QStringList rendezes;
    TfrmVizsgaForm wv;
    kerdesek.script = [&](const ScriptedQuestions::Showing &) {
        const int fej = AktVizsgaFolyamat->GetVfejPk();
        rendezes << QStringLiteral("%1:%2").arg(fej).arg(wv.VizsgatargyakSQL().last());
        if (fej == elso) {
            DM->VizsganaplotBefejez(elso);
            masolat = DM->VizsganaplotMasol(elso);
            f.allapot(1, 14);
        } else {
            f.vegleges(AktVizsgaFolyamat->AktVntPk());
        }
        return true;
    };
    Ticker t;
    t.tick(wv);
    QVERIFY(masolat > masodik);
    const QString h1 = QString::number(elso), h3 = QString::number(masolat);
    // The restarted header's item stays open, but no notice announces it: the loop ends there.
    // After the copy, the older open header follows at once, read oldest first again.
    const QString h2 = QString::number(masodik);
    QCOMPARE(kepernyok.shown, leadIn + QStringList({"open:" + h1, "open:" + h3, "legend:" + h3 + ":300",
                                                    "eval:" + h3 + ":300", "open:" + h2, "legend:" + h2 + ":300",
                                                    "eval:" + h2 + ":300", "closing"}));
    QCOMPARE(rendezes, QStringList({h1 + ":order by VFEJ_PK", h3 + ":ORDER BY VFEJ_PK DESC", h2 + ":ORDER BY VFEJ_PK"}));
    QCOMPARE(wv.VizsgatargyakSQL().last(), QStringLiteral("ORDER BY VFEJ_PK"));
}

// A stop (13) during the header: set back to 7 before the evaluation, so that the evaluation's
// reviews run; the stopped header is closed, so the candidate is released.
void TestVizsgaForm::stopIsSetBackToRunningBeforeEvaluation()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(2));
    const int vfej = f.fejTetelekkel(1, {501, 502});
    QVERIFY(f.gepen(7));

    ScreenRecorder kepernyok;
    QList<int> allapotErtekeleskor;
    kepernyok.during = [&](const QString &s) {
        if (s.startsWith("legend") || s.startsWith("eval"))
            allapotErtekeleskor << f.allapota(1);
    };
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &) {
        DM->VizsganaplotBefejez(vfej);
        f.allapot(1, 13);
        return true;
    };
    TfrmVizsgaForm wv;
    Ticker t;
    t.tick(wv);
    QCOMPARE(kerdesek.order(), QStringList({"1"}));
    QCOMPARE(allapotErtekeleskor, QList<int>({7, 7}));
    QCOMPARE(kepernyok.shown.last(), QStringLiteral("closing"));
    QCOMPARE(f.allapota(1), 1);
}

void TestVizsgaForm::itemCreationFailureIsReported()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(1));
    const int vfej = f.fejTetelekNelkul(1, {501});
    QVERIFY(vfej);
    QVERIFY(f.sql("CREATE EXCEPTION E_TESZT_TETEL 'no items'"));
    QVERIFY(f.sql("CREATE TRIGGER T_TESZT_TETEL FOR VIZSGANAPLOTETELEK BEFORE INSERT AS BEGIN "
                  "EXCEPTION E_TESZT_TETEL; END"));
    QVERIFY(f.gepen(7));

    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    TfrmVizsgaForm wv;
    Ticker t;
    t.tick(wv);
    QVERIFY(w.dialogs.texts().contains(QStringLiteral("nem sikerult a tetelek letrehozasa")));
    // The header runs on without items: nothing shown, its end recorded, evaluated, released.
    QVERIFY(kerdesek.showings.isEmpty());
    const QString h = QString::number(vfej);
    QCOMPARE(kepernyok.shown.mid(4), QStringList({"open:" + h, "legend:" + h + ":300", "eval:" + h + ":300", "closing"}));
}

void TestVizsgaForm::reviewTime_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("seconds");
    QTest::newRow("480") << QVariant(480) << 480;
    QTest::newRow("0 is handed on as 0") << QVariant(0) << 0;
    QTest::newRow("empty gives 0") << QVariant() << 0;
}

void TestVizsgaForm::reviewTime()
{
    QFETCH(QVariant, stored);
    QFETCH(int, seconds);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.kategoria(1, "B") && f.targy(10, 1, "Tárgy", stored));
    const int vfej = f.fej(1, f.tesztlap(10));
    QVERIFY(f.gepen(7));
    ScreenRecorder kepernyok;
    TfrmVizsgaForm wv;
    Ticker t;
    t.tick(wv);
    QVERIFY(kepernyok.shown.contains(QStringLiteral("eval:%1:%2").arg(vfej).arg(seconds)));
}

// The state changes between the start and the header loop (here during the guide): the loop does
// not start, and the screen goes back to waiting with its timer on instead of staying hidden.
void TestVizsgaForm::stateChangedBeforeTheHeaderLoop()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(1));
    QVERIFY(f.fejTetelekkel(1, {501}));
    QVERIFY(f.gepen(7));
    ScreenRecorder kepernyok;
    kepernyok.during = [&](const QString &s) {
        if (s == "guide")
            f.allapot(1, 12);
    };
    ScriptedQuestions kerdesek;
    TfrmVizsgaForm wv;
    Ticker t;
    t.tick(wv);
    QCOMPARE(kepernyok.shown, leadIn);
    QVERIFY(wv.benezegeto->isActive());
    t.tick(wv);
    QVERIFY(wv.isVisible());
    QVERIFY(wv.lblVizsgainditasraVar->isVisible());
}

// A database error inside the run: the run process is gone, the screen waits again visibly with
// its timer on, and the error reaches the hook once. The next tick resumes the open items.
void TestVizsgaForm::failureInTheRunReturnsToWaiting()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(2));
    QList<int> tetelek;
    const int vfej = f.fejTetelekkel(1, {501, 502}, &tetelek);
    QVERIFY(f.gepen(7));

    QStringList hook;
    TApplication::setExceptionHandler([&](QObject *, const std::exception &e) {
        hook << QString::fromUtf8(e.what()) + (AktVizsgaFolyamat ? " (run alive)" : "");
    });
    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    bool hiba = true;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) -> bool {
        if (s.sorszam == 2 && hiba)
            throw DbError(QStringLiteral("connection lost"));
        return f.vegleges(s.vnt);
    };
    TfrmVizsgaForm wv;
    QSignalSpy bezarva(&wv, &QDialog::finished);
    Ticker t;
    t.tick(wv);
    QCOMPARE(hook, QStringList({"connection lost"}));
    QVERIFY(!AktVizsgaFolyamat);
    QVERIFY(wv.isVisible());
    QVERIFY(wv.lblVizsgainditasraVar->isVisible());
    QCOMPARE(wv.windowTitle(), varakozasCim);
    QVERIFY(wv.benezegeto->isActive());
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget()->isVisible());
    QCOMPARE(bezarva.count(), 0);
    QVERIFY(f.ertek("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).isNull());

    hiba = false;
    kerdesek.showings.clear();
    t.tick(wv);
    QCOMPARE(kerdesek.order(), QStringList({"2"}));
    QCOMPARE(bezarva.count(), 1);
    QCOMPARE(hook.size(), 1);
    TApplication::setExceptionHandler({});
}

void TestVizsgaForm::escapeClosesTheWaitingScreen()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.gepen(5));
    TfrmVizsgaForm wv;
    QSignalSpy bezarva(&wv, &QDialog::finished);
    wv.show();
    QTest::keyClick(&wv, Qt::Key_Escape);
    QCOMPARE(bezarva.count(), 1);
    QVERIFY(!wv.benezegeto->isActive());
    QVERIFY(!frmHatter);
    QCOMPARE(f.szoveg("SELECT GEP_AKTIV FROM GEPEK WHERE GEP_PK = 1"), QStringLiteral("N"));
    QCOMPARE(f.ertek("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK = 1").toInt(), 1);   // stays attached
}

QTEST_MAIN(TestVizsgaForm)
#include "tst_vizsgaform.moc"
