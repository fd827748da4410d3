// The main window: menu entries by right, captions and hidden entries, the version label, the clock,
// the title animation, and closing with logout.
#include "support/TestSupport.h"

#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/LookAndLanguage.h"
#include "shell/Main.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <csignal>
#include <pthread.h>

class TestFoablak : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    ManualClock ora;

    void jogot(int jog)
    {
        QVERIFY(w->exec(QString("UPDATE FELHASZNALOK SET FLH_JOG_PK_FK=%1 WHERE FLH_PK=1").arg(jog)));
    }

private slots:
    void init()
    {
        TfrmMain::AnimacioSzunetMs = 0;
        w = std::make_unique<TestWorld>();
        w->dm->SetAktFelhasznalo(1);
        Clock::install(&ora);
    }
    void cleanup()
    {
        Clock::install(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.reset();
        TApplication::resetTerminating();
    }

    void menusByRight_data()
    {
        QTest::addColumn<int>("jog");
        QTest::addColumn<bool>("gyakorlas");    // "Gyakorlás indítása"
        QTest::addColumn<bool>("eredmeny");     // "Eredménylapok megtekintése"
        QTest::addColumn<bool>("rendszer");     // hidden "&Rendszerfunkciók"
        QTest::addColumn<bool>("gyakorlok");    // hidden "Gyakorlók adatai"
        QTest::addColumn<bool>("monitor");      // hidden "&Monitor"
        QTest::newRow("1") << 1 << true << true << true << true << true;
        QTest::newRow("2") << 2 << false << false << false << false << false;
        QTest::newRow("3") << 3 << true << true << false << true << true;
        QTest::newRow("4") << 4 << false << false << false << true << false;
        QTest::newRow("5") << 5 << true << true << false << false << true;
        QTest::newRow("6") << 6 << true << false << false << false << true;
    }
    void menusByRight()
    {
        QFETCH(int, jog);
        QFETCH(bool, gyakorlas);
        QFETCH(bool, eredmeny);
        QFETCH(bool, rendszer);
        QFETCH(bool, gyakorlok);
        QFETCH(bool, monitor);
        jogot(jog);
        QPointer<TfrmMain> frm = new TfrmMain;
        // A hidden action always reports itself disabled; shown, it takes the state the right gave it.
        for (QAction *a : {frm->Rendszerfunkciok, frm->Vizsgazokadatai, frm->GpekVizsgzkGyakorlksszerendelse1, frm->Monitor})
            a->setVisible(true);
        QCOMPARE(frm->GyakorlasVizsgainditas->isEnabled(), gyakorlas);
        QCOMPARE(frm->Vizsgajegyzokonyveredmenylapnyomtatasa->isEnabled(), eredmeny);
        QCOMPARE(frm->Rendszerfunkciok->isEnabled(), rendszer);
        QCOMPARE(frm->Vizsgazokadatai->isEnabled(), gyakorlok);
        QCOMPARE(frm->Monitor->isEnabled(), monitor);
        for (QAction *a : {frm->rzsadatok1, frm->Kerdesbankfrissitese, frm->Szktettkrdsbank1, frm->Vizsga,
                           frm->Vizsgatrgygyakorls1, frm->Krdscsoportgyakorls1, frm->GpekVizsgzkGyakorlksszerendelse1,
                           frm->Dolgozk1, frm->Kilepes})
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        QCOMPARE(frm->sbPanel[0]->text(), QStringLiteral("Felhasználó: Egyéni felhasználó"));
        delete frm;
    }

    void captionsAndHiddenEntries()
    {
        QPointer<TfrmMain> frm = new TfrmMain;
        QCOMPARE(frm->windowTitle(), QStringLiteral("Zorva Egyéni Pelvanos v2.81"));
        QCOMPARE(frm->Vizsga->text(), QStringLiteral("Gyakorlás"));
        QCOMPARE(frm->GyakorlasVizsgainditas->text(), QStringLiteral("Gyakorlás indítása"));
        QCOMPARE(frm->Vizsgajegyzokonyveredmenylapnyomtatasa->text(), QStringLiteral("Eredménylapok megtekintése"));
        QCOMPARE(frm->Vizsgazokadatai->text(), QStringLiteral("Gyakorlók adatai"));
        QCOMPARE(frm->GpekVizsgzkGyakorlksszerendelse1->text(), QStringLiteral("Gép-Gyakorló összerendelés"));
        for (QAction *a : {frm->Rendszerfunkciok, frm->Vizsgazokadatai, frm->GpekVizsgzkGyakorlksszerendelse1, frm->Monitor})
            QVERIFY2(!a->isVisible(), qPrintable(a->text()));
        for (QAction *a : {frm->rzsadatok1, frm->Kerdesbankfrissitese, frm->Szktettkrdsbank1, frm->Vizsga,
                           frm->GyakorlasVizsgainditas, frm->Vizsgatrgygyakorls1, frm->Krdscsoportgyakorls1,
                           frm->Vizsgajegyzokonyveredmenylapnyomtatasa, frm->Kilepes})
            QVERIFY2(a->isVisible(), qPrintable(a->text()));
        QCOMPARE(frm->Kliens->size(), QSize(688, 434));
        QVERIFY(!frm->Timer1->isActive());
        delete frm;
    }

    // When the right cannot be read the window still opens, offering only "&Kilépés".
    void unreadableRightLeavesOnlyExit()
    {
        w->dm->Close();
        const QString fajl = w->db.path();
        QVERIFY(QFile::rename(fajl, fajl + ".el"));
        QPointer<TfrmMain> frm = new TfrmMain;
        QVERIFY(QFile::rename(fajl + ".el", fajl));
        QCOMPARE(w->dialogs.shown.size(), 1);
        QCOMPARE(w->dialogs.shown[0].kind, QStringLiteral("megerosites"));
        QVERIFY(!frm->rzsadatok1->isEnabled());
        QVERIFY(!frm->Vizsga->isEnabled());
        QVERIFY(!frm->Rendszerfunkciok->isEnabled());
        QVERIFY(frm->Kilepes->isEnabled());
        QVERIFY(frm->sbPanel[0]->text().isEmpty());
        QCOMPARE(frm->windowTitle(), QStringLiteral("Zorva Egyéni Pelvanos v2.81"));
        delete frm;
    }

    void versionText_data()
    {
        QTest::addColumn<QString>("cim");
        QTest::addColumn<QString>("verzio");
        QTest::newRow("program title") << "Zorva Egyéni Pelvanos v2.81" << "Verzió: 2.81";
        QTest::newRow("the last v counts") << "v1 Pelvanos v3.0" << "Verzió: 3.0";
        QTest::newRow("upper-case V is no mark") << "Pelvanos V3" << "Verzió: anos V3";
        QTest::newRow("no v at all") << "Zorta Tamrix" << "Verzió: Zorta Tamrix";
        QTest::newRow("v at the end") << "Pelvanos v" << "Verzió: ";
    }
    void versionText()
    {
        QFETCH(QString, cim);
        QFETCH(QString, verzio);
        QCOMPARE(TfrmMain::VerzioSzoveg(cim), verzio);
    }

    void versionLabelOfTheWindow()
    {
        QPointer<TfrmMain> frm = new TfrmMain;
        QCOMPARE(frm->lbVerzio->text(), QStringLiteral("Verzió: 2.81"));
        delete frm;
    }

    // The clock panel is empty until the first tick, then shows the date and the time of day.
    void clockShowsDateAndTime()
    {
        ora.setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 5, 7)));
        QPointer<TfrmMain> frm = new TfrmMain;
        QVERIFY(frm->sbPanel[2]->text().isEmpty());
        QCOMPARE(frm->Ido->interval(), 1000);
        QVERIFY(frm->Ido->isActive());
        ora.advanceMs(60 * 60 * 1000);
        frm->IdoTimer();
        const QString szoveg = frm->sbPanel[2]->text();
        QVERIFY2(szoveg.startsWith(LookAndLanguage::Helyi().toString(QDate(2026, 3, 15), QLocale::ShortFormat) + " "),
                 qPrintable(szoveg));
        QVERIFY2(szoveg.contains("10:05:07"), qPrintable(szoveg));
        delete frm;
    }

    // The title grows once, from 3/1 to 60/39 points; a later activation changes nothing; closing
    // shrinks it back.
    void titleGrowsOnceAndShrinksOnClose()
    {
        QPointer<TfrmMain> frm = new TfrmMain;
        QCOMPARE(frm->Label6->font().pointSize(), 3);
        QCOMPARE(frm->Label7->font().pointSize(), 1);
        frm->FormActivate();
        QCOMPARE(frm->Label6->font().pointSize(), 60);
        QCOMPARE(frm->Label7->font().pointSize(), 39);
        QFont f = frm->Label6->font();
        f.setPointSize(30);
        frm->Label6->setFont(f);
        frm->FormActivate();
        QCOMPARE(frm->Label6->font().pointSize(), 30);
        frm->Label6->setFont(QFont(f.family(), 60));
        frm->show();
        frm->KilepesClick();
        QCOMPARE(frm->Label6->font().pointSize(), 3);
        QCOMPARE(frm->Label7->font().pointSize(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frm.isNull());   // the window freed itself
    }

    void escapeDoesNotClose()
    {
        QPointer<TfrmMain> frm = new TfrmMain;
        frm->show();
        QTest::keyClick(frm, Qt::Key_Escape);
        QVERIFY(frm->isVisible());
        QVERIFY(!frm->Bezarva());
        delete frm;
    }

    // "&Kilépés" logs the user out, so the next login is accepted; when the program is ending the
    // closing steps are skipped and the login stays (the hook logs out on that path).
    void closingLogsOut_data()
    {
        QTest::addColumn<bool>("programVege");
        QTest::newRow("Kilépés") << false;
        QTest::newRow("program ending") << true;
    }
    void closingLogsOut()
    {
        QFETCH(bool, programVege);
        QCOMPARE(w->dm->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);
        QCOMPARE(w->dm->Authentikacio("SYSDBA", AdatbazisJelszo()), 0);   // the login is alive
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(8)});
        w->dialogs.clear();

        QPointer<TfrmMain> frm = new TfrmMain;
        frm->show();
        frm->FormActivate();
        if (programVege)
            TApplication::terminate();
        frm->KilepesClick();
        QVERIFY(!frm->isVisible());
        QCOMPARE(frm->Bezarva(), !programVege);
        QCOMPARE(frm->Label6->font().pointSize(), programVege ? 60 : 3);
        TApplication::resetTerminating();

        QCOMPARE(w->dm->Authentikacio("SYSDBA", AdatbazisJelszo()), programVege ? 0 : 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frm.isNull());
    }

    // An end signal (the desktop session logs out) while a window of a command is open above the
    // main window: that window returns at once, and once it has, the main window closes the way
    // "Kilépés" does, with its logout.
    void endSignalClosesLikeKilepes()
    {
        QCOMPARE(w->dm->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);
        TApplication::blockEndSignals();
        TApplication::installEndSignalHandlers();
        QPointer<TfrmMain> frm = new TfrmMain;
        QStringList lepesek;
        QTimer::singleShot(0, frm, [&] {
            QDialog felette;
            QTimer::singleShot(0, &felette, [] { pthread_kill(pthread_self(), SIGTERM); });
            felette.exec();
            lepesek << QStringLiteral("window above returned, main window %1").arg(frm->Bezarva() ? "closed" : "open");
        });
        FoablakMutatasa(*frm);
        // Checked before the program's end is undone: that runs the application loop once more,
        // which would close every window by itself.
        QVERIFY(TApplication::terminating());
        QCOMPARE(lepesek, QStringList{"window above returned, main window open"});
        QVERIFY(frm && frm->Bezarva());
        QCOMPARE(w->dm->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);   // the login was given up
        TApplication::resetTerminating();
    }
};

QTEST_MAIN(TestFoablak)
#include "tst_foablak.moc"
