// The waiting screen on a real event loop, with its timer shortened: the two behaviours that calling
// the handlers directly cannot show. (1) While the confirmation screen is modal inside a tick, later
// ticks reload it. (2) The screen hides itself while the practice runs in nested modal windows and
// between two headers, and its own modal showing still lasts until the practice closes it.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/EventLoopScript.h"
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "engine/leadin/AdatokEgyeztetese.h"
#include "engine/leadin/VizsgaCiklus.h"
#include "engine/run/VizsgaForm.h"
#include "platform/Application.h"

#include <QFile>
#include <QtTest>

namespace {
// How many confirmation screens are visible now.
int lathatoMegerositesek()
{
    int db = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmAdatokEgyeztetese *>(t) && t->isVisible())
            ++db;
    return db;
}
}

class TestVizsgaFormEventLoop : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void confirmationIsReloadedWhileOpen();
    void failingReloadOnlyEndsItsTick();
    void hiddenWhileRunningAndBetweenHeaders();

private:
    SchemeScope scheme;
};

void TestVizsgaFormEventLoop::cleanup() { TfrmVizsgaForm::BenezegetoIntervallum = 5000; }

void TestVizsgaFormEventLoop::confirmationIsReloadedWhileOpen()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.gepen(5));
    ScreenRecorder kepernyok;
    TfrmVizsgaForm::BenezegetoIntervallum = 20;
    TfrmVizsgaForm wv;

    QStringList lepesek;
    int legtobbMegerosites = 0;
    Script s;
    s.everyPoll = [&] { legtobbMegerosites = std::max(legtobbMegerosites, lathatoMegerositesek()); };
    s.steps << Script::Step{[&] { return frmAdatokEgyeztetese && frmAdatokEgyeztetese->isVisible(); },
                            [&] {
                                lepesek << QStringLiteral("confirmation open, forward %1, waiting screen %2")
                                               .arg(frmAdatokEgyeztetese->btKihagyKep->isEnabled() ? "on" : "off")
                                               .arg(wv.isVisible() ? "visible" : "hidden");
                                // The candidate's header arrives while the screen is open.
                                f.fej(1, f.tesztlap(10));
                            }}
            << Script::Step{[&] { return frmAdatokEgyeztetese && frmAdatokEgyeztetese->btKihagyKep->isEnabled(); },
                            [&] {
                                lepesek << QStringLiteral("reloaded: ") + frmAdatokEgyeztetese->lblVizsgatargyak->text();
                                QTest::keyClick(frmAdatokEgyeztetese, Qt::Key_Escape);
                            }}
            << Script::Step{[&] { return !frmAdatokEgyeztetese && wv.isVisible() && wv.lblVizsgainditasraVar->isVisible(); },
                            [&] {
                                lepesek << QStringLiteral("waiting: ") + wv.windowTitle();
                                QTest::keyClick(&wv, Qt::Key_Escape);
                            }};
    s.start();
    wv.exec();

    QVERIFY(!s.timedOut);
    QCOMPARE(lepesek, QStringList({"confirmation open, forward off, waiting screen hidden",
                                   "reloaded: Közlekedési ismeretek - B kategória",
                                   "waiting: Egyéni pelvanos --- Gyakorlás indítása"}));
    QCOMPARE(legtobbMegerosites, 1);
    QVERIFY(wv.Egyeztetve);
    QVERIFY(kepernyok.shown.isEmpty());
}

// A tick that fails while the confirmation screen is open (here the database file is gone for a
// moment) only ends that tick: the open confirmation stays the only one, and later ticks reload it.
void TestVizsgaFormEventLoop::failingReloadOnlyEndsItsTick()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.gepen(5));
    ScreenRecorder kepernyok;
    QStringList hook;
    TApplication::setExceptionHandler([&](QObject *, const std::exception &e) { hook << QString::fromUtf8(e.what()); });
    TfrmVizsgaForm::BenezegetoIntervallum = 20;
    TfrmVizsgaForm wv;
    const QString fajl = w.db.path();

    QStringList lepesek;
    int legtobbMegerosites = 0;
    Script s;
    s.everyPoll = [&] { legtobbMegerosites = std::max(legtobbMegerosites, lathatoMegerositesek()); };
    s.steps << Script::Step{[&] { return frmAdatokEgyeztetese && frmAdatokEgyeztetese->isVisible(); },
                            [&] { QFile::rename(fajl, fajl + ".el"); }}
            << Script::Step{[&] { return hook.size() >= 2; },
                            [&] {
                                lepesek << QStringLiteral("failed ticks, confirmation %1")
                                               .arg(frmAdatokEgyeztetese && frmAdatokEgyeztetese->Modalis() ? "open" : "gone");
                                QFile::rename(fajl + ".el", fajl);
                                // The header arrives; a later reload shows it.
                                f.fej(1, f.tesztlap(10));
                            }}
            << Script::Step{[&] { return frmAdatokEgyeztetese && frmAdatokEgyeztetese->btKihagyKep->isEnabled(); },
                            [&] {
                                lepesek << QStringLiteral("reloaded");
                                QTest::keyClick(frmAdatokEgyeztetese, Qt::Key_Escape);
                            }}
            << Script::Step{[&] { return !frmAdatokEgyeztetese && wv.isVisible(); },
                            [&] { QTest::keyClick(&wv, Qt::Key_Escape); }};
    s.start();
    wv.exec();
    TApplication::setExceptionHandler({});

    QVERIFY(!s.timedOut);
    QCOMPARE(lepesek, QStringList({"failed ticks, confirmation open", "reloaded"}));
    QCOMPARE(legtobbMegerosites, 1);
    QVERIFY(wv.Egyeztetve);
}

void TestVizsgaFormEventLoop::hiddenWhileRunningAndBetweenHeaders()
{
    TestWorld w;
    RunFixture f(w);
    const auto [elso, masodik] = f.ketNyitottFej();
    QVERIFY(elso > 0 && masodik > 0);
    TfrmVizsgaForm::BenezegetoIntervallum = 20;
    TfrmVizsgaForm wv;

    QStringList lepesek;
    auto allapot = [&] {
        return QStringLiteral("%1 %2").arg(wv.isVisible() ? "visible" : "hidden").arg(wv.Modalis() ? "modal" : "ended");
    };
    ScreenRecorder kepernyok;
    // The guide stands in as a real lead-in screen with a modal loop of its own above the hidden
    // waiting screen; the script closes it.
    PracticeScreens::instance().HasznalatiUtmutato = [&] {
        TfrmVizsgaCiklus guide;
        guide.stopperTag = -1;
        lepesek << QStringLiteral("guide: waiting screen ") + allapot();
        guide.exec();
    };
    kepernyok.during = [&](const QString &n) {
        if (n.startsWith("eval") || n == "closing")
            lepesek << n.section(':', 0, 1) + ": waiting screen " + allapot();
    };
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &q) {
        lepesek << QStringLiteral("question of %1: waiting screen %2").arg(AktVizsgaFolyamat->GetVfejPk()).arg(allapot());
        // The first header is stopped by the supervisor, so the second waits for the start.
        if (AktVizsgaFolyamat->GetVfejPk() == elso) {
            DM->VizsganaplotBefejez(elso);
            return f.allapot(1, 13);
        }
        return f.vegleges(q.vnt);
    };

    const Script::Step guideClosing{[&] {
                                        for (QWidget *t : QApplication::topLevelWidgets())
                                            if (auto *c = qobject_cast<TfrmVizsgaCiklus *>(t); c && c->Modalis())
                                                return true;
                                        return false;
                                    },
                                    [&] {
                                        for (QWidget *t : QApplication::topLevelWidgets())
                                            if (auto *c = qobject_cast<TfrmVizsgaCiklus *>(t); c && c->Modalis())
                                                QTest::keyClick(c, Qt::Key_Escape);
                                    }};
    Script s;
    s.steps << Script::Step{[&] { return frmAdatokEgyeztetese && frmAdatokEgyeztetese->Modalis(); },
                            [&] { frmAdatokEgyeztetese->Close(); }}
            << guideClosing
            // Between the headers: state 12; a later tick shows the screen waiting again.
            << Script::Step{[&] { return wv.isVisible() && wv.lblVizsgainditasraVar->isVisible() && f.allapota(1) == 12; },
                            [&] {
                                lepesek << QStringLiteral("between headers: waiting screen ") + allapot();
                                f.allapot(1, 7);
                            }}
            // The stopped header was closed and the other never started: the lead-in comes again.
            << guideClosing;
    s.start();
    wv.exec();
    lepesek << QStringLiteral("returned");

    QVERIFY(!s.timedOut);
    const QString h1 = QString::number(elso), h2 = QString::number(masodik);
    QCOMPARE(lepesek, QStringList({"guide: waiting screen hidden modal",
                                   "question of " + h1 + ": waiting screen hidden modal",
                                   "eval:" + h1 + ": waiting screen hidden modal",
                                   "between headers: waiting screen visible modal",
                                   "guide: waiting screen hidden modal",
                                   "question of " + h2 + ": waiting screen hidden modal",
                                   "eval:" + h2 + ": waiting screen hidden modal",
                                   "closing: waiting screen hidden modal",
                                   "returned"}));
    QVERIFY(f.ertek("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK = 1").isNull());
}

QTEST_MAIN(TestVizsgaFormEventLoop)
#include "tst_vizsgaform_eventloop.moc"
