// The practice as one modal nesting over the main window, on a real X server and a real event loop.
// Between two headers the waiting screen is hidden and no practice screen shows; the main window
// must still be blocked then: its commands cannot be reached by keyboard or mouse, and it cannot
// become active. The practice then goes on, and once the waiting screen has closed the main window
// is in front and usable again.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/EventLoopScript.h"
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "engine/leadin/AdatokEgyeztetese.h"
#include "engine/run/VizsgaForm.h"
#include "platform/Application.h"
#include "shell/Main.h"

#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

class TestGyakorlasModalis : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void mainWindowStaysBlockedBetweenHeaders();
};

void TestGyakorlasModalis::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Activation needs a real X server");
    TfrmMain::AnimacioSzunetMs = 0;
}

void TestGyakorlasModalis::cleanup()
{
    TfrmVizsgaForm::BenezegetoIntervallum = 5000;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The reproduction: an open header is left from an earlier practice, a new practice starts, the
// first header is stopped with Alt+X; after its legend and evaluation sheet the waiting screen waits
// hidden for the next tick. In that gap the user reaches for the main window.
void TestGyakorlasModalis::mainWindowStaysBlockedBetweenHeaders()
{
    TestWorld w;
    RunFixture f(w);
    const auto [elso, masodik] = f.ketNyitottFej();
    QVERIFY(elso > 0 && masodik > 0);
    QVERIFY(f.bejelentkezveAGepen());
    SchemeScope scheme;
    TfrmVizsgaForm::BenezegetoIntervallum = 100;
    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &q) {
        if (AktVizsgaFolyamat->GetVfejPk() == elso) {
            DM->VizsganaplotBefejez(elso);
            return f.allapot(1, 13);
        }
        return f.vegleges(q.vnt);
    };

    QPointer<TfrmMain> foablak = new TfrmMain;
    QSignalSpy kilepes(foablak->Kilepes, &QAction::triggered);
    auto gombPont = [&](QAction *a) { return foablak->MainMenu1->mapTo(foablak, foablak->MainMenu1->actionGeometry(a).center()); };

    QStringList lepesek;
    Script s;
    s.steps << Script::Step{[&] { return foablak->isActiveWindow(); },
                            [&] {
                                lepesek << QStringLiteral("main window active");
                                // Queued: the practice runs from the main window's loop, not inside
                                // this polling timer.
                                QMetaObject::invokeMethod(foablak, [&] { foablak->GyakorlasInditas(); }, Qt::QueuedConnection);
                            }}
            << Script::Step{[&] { return frmAdatokEgyeztetese && frmAdatokEgyeztetese->Modalis(); },
                            [&] { frmAdatokEgyeztetese->Close(); }}
            << Script::Step{[&] {
                                return frmVizsgaForm && !frmVizsgaForm->isVisible() && frmVizsgaForm->benezegeto->isActive()
                                       && kepernyok.shown.contains(QStringLiteral("eval:%1:300").arg(elso));
                            },
                            [&] {
                                // Hold the gap open while the user tries the main window.
                                frmVizsgaForm->benezegeto->stop();
                                // Each try stops the row once the main window has reacted (a closed
                                // main window has no native window left to send to).
                                const QList<std::function<void()>> probak = {
                                    [&] { QTest::keyClick(foablak->windowHandle(), Qt::Key_K, Qt::AltModifier); },   // "&Kilépés"
                                    [&] { QTest::keyClick(foablak->windowHandle(), Qt::Key_T, Qt::AltModifier); },   // "&Törzsadatok"
                                    [&] { QTest::mouseClick(foablak->windowHandle(), Qt::LeftButton, {}, gombPont(foablak->Kilepes)); },
                                    [&] { QTest::mouseClick(foablak->windowHandle(), Qt::LeftButton, {}, gombPont(foablak->Vizsga)); },
                                    [&] {
                                        foablak->raise();
                                        foablak->activateWindow();
                                        QTest::qWait(300);
                                    },
                                    [&] {
                                        if (QWindow *fokusz = QGuiApplication::focusWindow())
                                            QTest::keyClick(fokusz, Qt::Key_K, Qt::AltModifier);
                                    }};
                                for (const auto &proba : probak) {
                                    if (!foablak || !kilepes.isEmpty())
                                        break;
                                    proba();
                                }
                                lepesek << QStringLiteral("gap: state %1, Kilépés %2, menu %3, main window %4")
                                               .arg(f.allapota(1))
                                               .arg(kilepes.isEmpty() ? "untouched" : "triggered")
                                               .arg(QApplication::activePopupWidget() ? "open" : "closed")
                                               .arg(foablak && foablak->isActiveWindow() ? "active" : "inactive");
                                if (QApplication::activePopupWidget())
                                    QApplication::activePopupWidget()->close();
                                // The supervisor starts the next header.
                                f.allapot(1, 7);
                                if (frmVizsgaForm)
                                    frmVizsgaForm->benezegeto->start();
                            }}
            << Script::Step{[&] { return !frmVizsgaForm && foablak && foablak->isActiveWindow(); },
                            [&] {
                                lepesek << QStringLiteral("after the practice: main window active");
                                QTest::keyClick(foablak->windowHandle(), Qt::Key_K, Qt::AltModifier);
                            }};
    s.start();
    foablak->exec();

    QVERIFY(!s.timedOut);
    QCOMPARE(lepesek, QStringList({"main window active",
                                   "gap: state 12, Kilépés untouched, menu closed, main window inactive",
                                   "after the practice: main window active"}));
    const QString h1 = QString::number(elso), h2 = QString::number(masodik);
    // The stopped header is closed and the other one never started, so the lead-in comes again.
    const QStringList lead = {"guide", "trialopen", "trial1", "trial2"};
    QCOMPARE(kepernyok.shown, lead + QStringList({"open:" + h1, "legend:" + h1 + ":300", "eval:" + h1 + ":300"}) + lead
                                  + QStringList({"open:" + h2, "legend:" + h2 + ":300", "eval:" + h2 + ":300", "closing"}));
    // "&Kilépés" after the practice closed the main window with its logout.
    QCOMPARE(kilepes.count(), 1);
    QVERIFY(!foablak || foablak->Bezarva());
    QCOMPARE(f.szoveg("SELECT FLH_BELEPVE FROM FELHASZNALOK WHERE FLH_PK = 1"), QStringLiteral("N"));
}

QTEST_MAIN(TestGyakorlasModalis)
#include "tst_gyakorlas_modalis_xvfb.moc"
