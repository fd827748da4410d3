// The machine assignment and the monitor on a real X server, opened through the main window's hidden
// entries and worked with mouse clicks on their own buttons: a candidate attached to a machine and
// detached; a running candidate suspended, continued, suspended again and declared finished, and
// another one restarted. Every step is checked in the database; the pictures go to
// <build>/screenshots for a person to look at (the whole screen, so a window manager's frame shows).
#include "support/TestSupport.h"
#include "GepekFixture.h"

#include "admin/Osszerendeles.h"
#include "admin/VizsgazoMonitor.h"
#include "admin/base/DataGrid.h"
#include "engine/fixtures/EngineFixtures.h"
#include "platform/Application.h"

#include <QPushButton>
#include <QScreen>

// Every test builds its rows, opens the window through the main window's hidden entry, clicks its
// widgets, and checks the database after each command; init skips the whole class unless the
// platform is xcb.
class TestFelugyeletXvfb : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    QDir kepek = screenshotDir();

    // Waits 100 ms so pending paints land, then grabs window id 0, the whole screen rather than
    // the dialog alone, and saves it as nev.png; a null grab or a failed save fails the test.
    void kep(QWidget &ablak, const QString &nev)
    {
        QTest::qWait(100);
        const QPixmap p = ablak.screen()->grabWindow(0);
        QVERIFY(!p.isNull());
        QVERIFY(p.save(kepek.filePath(nev + ".png")));
    }
    // Clicks the row of a grid whose shown column holds the text.
    static void sort(DataGrid *grid, int oszlop, const QString &szoveg)
    {
        QAbstractItemModel *m = grid->model();
        // Rows are scanned in order and the first match is clicked at the centre of its visual
        // rect, so with duplicate texts the topmost row wins; the click goes to the viewport,
        // which receives an item view's mouse events.
        for (int sor = 0; sor < m->rowCount(); ++sor) {
            const QModelIndex i = m->index(sor, oszlop);
            if (i.data().toString() == szoveg) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(i).center());
                return;
            }
        }
        QFAIL(qPrintable("no row " + szoveg));
    }
    static void nyom(QPushButton *b)
    {
        // A hidden or disabled button would swallow the click silently and the later database
        // checks would fail far from the cause, so it is refused here, named by its text.
        QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->text()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Exact name match; a missing name gives a null scalar, which toInt turns into 0.
    int kulcs(const QString &nev) { return w->scalar("SELECT VZS_PK FROM VIZSGAZOK WHERE VZS_NEV=?", {nev}).toInt(); }
    int allapot(const QString &nev) { return DM->GetVizsgazoAllapot(kulcs(nev)); }
    // Null while the machine is free, which is why the checks use isNull for a detached machine.
    QVariant gepen(int gep) { return w->scalar("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK=?", {gep}); }

    // Opens a window through a hidden entry of the main window; the scene runs while it is shown.
    static void megnyit(QAction *TfrmMain::*bejegyzes, const std::function<void(QDialog &)> &jelenet)
    {
        // Set by the scene wrapper, so an entry that never opens a dialog fails the check below
        // instead of passing silently.
        bool futott = false;
        gepek::fomenubol(bejegyzes, [&](QDialog &d) {
            d.show();
            d.activateWindow();
            // The scene runs only after the window is mapped, since grabs and clicks on an
            // unmapped window are meaningless; the dialog is closed either way.
            if (QTest::qWaitForWindowExposed(&d))
                jelenet(d);
            futott = true;
            d.close();
        });
        QVERIFY(futott);
    }

private slots:
    void init()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server");
        TfrmMain::AnimacioSzunetMs = 0;
        w = std::make_unique<TestWorld>();
        DM->SetAktFelhasznalo(1);
        QVERIFY(fixture::bank());
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    void attachAndDetach()
    {
        // Two open-header candidates and two free machines, but only Anna and TEREM-3 are used, so
        // machine 2 and Kovács Kata must come out untouched.
        const int anna = gepek::gyakorlo("Antal Anna");
        QVERIFY(gepek::fej(*w, anna) && gepek::fej(*w, gepek::gyakorlo("Kovács Kata")));
        QVERIFY(gepek::gep(2, "TEREM-2", true, 0, "10.0.0.2") && gepek::gep(3, "TEREM-3", true, 0, "10.0.0.3"));
        megnyit(&TfrmMain::GpekVizsgzkGyakorlksszerendelse1, [&](QDialog &d) {
            auto &frm = static_cast<TfrmOsszerendeles &>(d);
            kep(frm, "osszerendeles-1-elotte");
            // The machine is chosen first, then the candidate; column 0 of both grids holds the
            // name.
            sort(frm.DBGridGepek, 0, "TEREM-3");
            sort(frm.DBGridVizsgazok, 0, "Antal Anna");
            nyom(frm.btOsszerendel);
            QCOMPARE(gepen(3).toInt(), anna);
            QCOMPARE(allapot("Antal Anna"), 5);
            kep(frm, "osszerendeles-2-osszerendelve");
            // In the pairs grid the candidate's name is in column 1.
            sort(frm.DBGridOsszerendeles, 1, "Antal Anna");
            nyom(frm.btSzetvalaszt);
            QVERIFY(gepen(3).isNull());
            QCOMPARE(allapot("Antal Anna"), 4);
            kep(frm, "osszerendeles-3-szetvalasztva");
        });
        // Each command asked exactly one question, 69 before attaching and 70 before detaching,
        // and both were accepted because the data changed.
        QCOMPARE(w->dialogs.texts(), (QStringList{Konstansok->Szoveg(69), Konstansok->Szoveg(70)}));
        QVERIFY(gepen(2).isNull());
        QCOMPARE(allapot("Kovács Kata"), 1);
    }

    void monitorCommands()
    {
        // Béla gets a strict log with its first item answered, then both candidates get open
        // headers, a machine each, and state 7.
        const fixture::Naplo bela = fixture::naplo(*w, 0, "V", gepek::gyakorlo("Bíró Béla"));
        QVERIFY(fixture::valaszol(bela.tetelek.value(0), {2}));
        QVERIFY(gepek::fej(*w, kulcs("Bíró Béla"), "nyitott", 100, "M"));
        QVERIFY(gepek::fej(*w, gepek::gyakorlo("Cser Cecília"), "nyitott", 101, "M"));
        QVERIFY(gepek::gep(2, "TEREM-2", true, kulcs("Bíró Béla")) && gepek::gep(3, "TEREM-3", true, kulcs("Cser Cecília")));
        QVERIFY(gepek::allapot(*w, kulcs("Bíró Béla"), 7) && gepek::allapot(*w, kulcs("Cser Cecília"), 7));
        megnyit(&TfrmMain::Monitor, [&](QDialog &d) {
            auto &frm = static_cast<TfrmVizsgazoMonitor &>(d);
            kep(frm, "monitor-1-fut");
            // The row is clicked again before every command instead of trusting the selection left
            // by the previous one.
            sort(frm.DBGrid1, 1, "Bíró Béla");
            nyom(frm.btFelfuggesztes);
            // Suspending gives 12, continuing 7, finishing 13, and restarting gives 14.
            QCOMPARE(allapot("Bíró Béla"), 12);
            sort(frm.DBGrid1, 1, "Bíró Béla");
            kep(frm, "monitor-2-felfuggesztve");
            nyom(frm.btFolytatas);
            QCOMPARE(allapot("Bíró Béla"), 7);
            sort(frm.DBGrid1, 1, "Bíró Béla");
            nyom(frm.btFelfuggesztes);
            QCOMPARE(allapot("Bíró Béla"), 12);
            sort(frm.DBGrid1, 1, "Bíró Béla");
            nyom(frm.btLetiltas);
            QCOMPARE(allapot("Bíró Béla"), 13);
            nyom(frm.btFrissit);
            sort(frm.DBGrid1, 1, "Cser Cecília");
            nyom(frm.btFelfuggesztes);
            sort(frm.DBGrid1, 1, "Cser Cecília");
            nyom(frm.btUjrainditas);
            QCOMPARE(allapot("Cser Cecília"), 14);
            nyom(frm.btFrissit);
            kep(frm, "monitor-3-leallitva-ujrainditva");
        });
        // The suspend and continue messages carry the candidate's name after a carriage return;
        // the finish and restart messages do not.
        QCOMPARE(w->dialogs.texts(), (QStringList{
                                         Konstansok->Szoveg(85) + "\rBíró Béla",
                                         Konstansok->Szoveg(86) + "\rBíró Béla",
                                         Konstansok->Szoveg(85) + "\rBíró Béla",
                                         Konstansok->Szoveg(87),
                                         Konstansok->Szoveg(85) + "\rCser Cecília",
                                         Konstansok->Szoveg(88),
                                     }));
        // A finished candidate keeps machine 2; only detaching frees it.
        QCOMPARE(gepen(2).toInt(), kulcs("Bíró Béla"));
    }
};

QTEST_MAIN(TestFelugyeletXvfb)
#include "tst_felugyelet_xvfb.moc"
