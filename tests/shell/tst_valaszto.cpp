// The chooser's start-up: colour scheme of the latest bank, automatic login, the main window shown
// once, the program ending afterwards; the refused login, a database error while reading the
// colours, a login mark left by a killed run; and the hidden login dialog and exam-mode start.
#include "support/TestSupport.h"

#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/run/VizsgaForm.h"
#include "platform/Application.h"
#include "platform/Modalis.h"
#include "shell/Jelszo.h"
#include "shell/Main.h"
#include "shell/ValasztoForm.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {
struct Ablak {
    QString osztaly;
    QString cim;
};
}   // namespace

class TestValaszto : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    QList<Ablak> megnyitott;   // every window shown modally, in order
    std::function<void(QDialog &)> amikorNyitva;

    void bank(int pk, const QString &ido, const QString &betu, const QString &hatter)
    {
        QVERIFY(w->exec(QString("INSERT INTO SZUKITETT_KERDESBANKOK (SZKB_PK, SZKB_NEV, SZKB_IMPORT_IDOPONT, "
                                "SZKB_SZIN_BETU, SZKB_SZIN_HATTER) VALUES (%1, 'Bank %1', '%2', '%3', '%4')")
                            .arg(pk).arg(ido, betu, hatter)));
    }
    int foablakok() const
    {
        return int(std::count_if(megnyitott.begin(), megnyitott.end(), [](const Ablak &a) { return a.osztaly == "TfrmMain"; }));
    }

private slots:
    void init()
    {
        TfrmMain::AnimacioSzunetMs = 0;
        w = std::make_unique<TestWorld>();
        megnyitott.clear();
        amikorNyitva = nullptr;
        SetModalFuttato([this](QDialog &d) {
            megnyitott.append({QString::fromLatin1(d.metaObject()->className()), d.windowTitle()});
            if (amikorNyitva)
                amikorNyitva(d);
            return int(QDialog::Accepted);
        });
    }
    void cleanup()
    {
        SetModalFuttato({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete SzinBeall;
        SzinBeall = nullptr;
        w.reset();
        TApplication::resetTerminating();
    }

    void colourSettings_data()
    {
        QTest::addColumn<QString>("betu");
        QTest::addColumn<QString>("hatter");
        QTest::addColumn<int>("sema");
        QTest::addColumn<quint32>("szin");
        QTest::newRow("no bank") << "1" << "$00C8F0F0" << 1 << 0x00C8F0F0u;
        QTest::newRow("letter 0") << "0" << "$00FFFFFF" << 0 << 0x00FFFFFFu;
        QTest::newRow("letter 2 is scheme 3") << "2" << "$000000FF" << 3 << 0x000000FFu;
        QTest::newRow("letter 3 is scheme 2") << "3" << "$00008000" << 2 << 0x00008000u;
        QTest::newRow("decimal colour") << "1" << "255" << 1 << 0x000000FFu;
        QTest::newRow("colour name") << "1" << "clWhite" << 1 << 0x00FFFFFFu;
        QTest::newRow("padded letter and colour") << " 2 " << "$00C0C0C0 " << 3 << 0x00C0C0C0u;
        // What does not convert falls back to the colours of a database without any bank.
        QTest::newRow("letter out of range") << "7" << "$00FFFFFF" << 1 << 0x00FFFFFFu;
        QTest::newRow("letter not a number") << "z" << "$00FFFFFF" << 1 << 0x00FFFFFFu;
        QTest::newRow("empty letter and colour") << "" << "" << 1 << 0x00C8F0F0u;
        QTest::newRow("colour not a colour") << "3" << "világoskék" << 2 << 0x00C8F0F0u;
        QTest::newRow("hexadecimal without $") << "1" << "FFFFFF" << 1 << 0x00C8F0F0u;
        QTest::newRow("system colour code") << "1" << "$FF00000F" << 1 << 0x00C8F0F0u;
        QTest::newRow("negative number") << "1" << "-16" << 1 << 0x00C8F0F0u;
    }
    void colourSettings()
    {
        QFETCH(QString, betu);
        QFETCH(QString, hatter);
        QFETCH(int, sema);
        QFETCH(quint32, szin);
        const SemaEsHatter s = SzinBeallitasBankbol(betu, hatter);
        QCOMPARE(s.sema, sema);
        QCOMPARE(s.hatter, szin);
    }

    // Start-up: caption, scheme of the latest bank, login, one modal main window, then the chooser
    // closes (the program ends) and the main window is released.
    void startupLogsInAndShowsTheMainWindowOnce()
    {
        bank(1, "2024-01-01 10:00:00", "3", "$00FFFFFF");
        bank(2, "2025-06-01 10:00:00", "2", "$000000FF");   // the latest import
        bank(3, "2023-01-01 10:00:00", "0", "$00000000");
        TfrmValasztoForm valaszto;
        QSignalSpy bezarva(&valaszto, &TfrmValasztoForm::Bezarva);
        // While the main window is open the chooser is activated again: that does nothing.
        amikorNyitva = [&](QDialog &) { valaszto.FormActivate(); };
        QVERIFY(!valaszto.Aktivalva);
        valaszto.FormActivate();
        QCOMPARE(valaszto.windowTitle(), QStringLiteral("Zorva Egyéni Pelvanos v2.81"));
        QCOMPARE(valaszto.btVizsgaMod->text(), QStringLiteral("Gyakorlás"));
        QVERIFY(SzinBeall);
        QCOMPARE(int(SzinBeall->Sema()), 3);
        QCOMPARE(SzinBeall->HatterSzin(), 0x000000FFu);
        QCOMPARE(w->dm->GetAktFelhasznalo(), 1);
        QCOMPARE(foablakok(), 1);
        QCOMPARE(megnyitott.value(0).cim, QStringLiteral("Zorva Egyéni Pelvanos v2.81"));
        QCOMPARE(bezarva.count(), 1);
        QVERIFY(w->dialogs.shown.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frmMain, nullptr);
        // Hidden buttons stay hidden.
        for (QPushButton *b : {valaszto.btVizsgaMod, valaszto.btMenuMod, valaszto.btKilepes})
            QVERIFY(!b->isVisibleTo(&valaszto));
    }

    // Without a bank, and with a bank whose colours do not convert, the default scheme gives a
    // usable screen and the login follows.
    void defaultSchemeStillStarts_data()
    {
        QTest::addColumn<bool>("vanBank");
        QTest::newRow("no bank") << false;
        QTest::newRow("colours that do not convert") << true;
    }
    void defaultSchemeStillStarts()
    {
        QFETCH(bool, vanBank);
        if (vanBank)
            bank(1, "2025-01-01 10:00:00", "9", "sárga");
        TfrmValasztoForm valaszto;
        valaszto.FormActivate();
        QCOMPARE(int(SzinBeall->Sema()), 1);
        QCOMPARE(SzinBeall->HatterSzin(), 0x00C8F0F0u);
        QCOMPARE(foablakok(), 1);
    }

    void refusedLoginEndsWithoutMainWindow()
    {
        QVERIFY(w->exec("UPDATE FELHASZNALOK SET FLH_JELSZO='masik' WHERE FLH_PK=1"));
        TfrmValasztoForm valaszto;
        QSignalSpy bezarva(&valaszto, &TfrmValasztoForm::Bezarva);
        valaszto.FormActivate();
        QCOMPARE(foablakok(), 0);
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(5) + Konstansok->Szoveg(7)});
        QCOMPARE(w->dm->GetAktFelhasznalo(), 0);
        QCOMPARE(bezarva.count(), 1);
    }

    // A database error while reading the colours goes to the hook: "Nem" ends the program without a
    // login, "Igen" reads them again and the start goes on. A database that stays away is asked about
    // a bounded number of times; then the program ends.
    void databaseErrorWhileReadingColours_data()
    {
        QTest::addColumn<QList<int>>("valaszok");
        QTest::addColumn<bool>("visszajon");   // the file is back while the first question is open
        QTest::addColumn<int>("kerdesek");
        QTest::addColumn<bool>("vege");
        QTest::newRow("Nem") << QList<int>{2} << true << 1 << true;
        QTest::newRow("Igen") << QList<int>{1} << true << 1 << false;
        QTest::newRow("Igen, Nem, database away") << QList<int>{1, 2} << false << 2 << true;
        QTest::newRow("Igen every time, database away") << QList<int>{} << false << 3 << true;
    }
    void databaseErrorWhileReadingColours()
    {
        QFETCH(QList<int>, valaszok);
        QFETCH(bool, visszajon);
        QFETCH(int, kerdesek);
        QFETCH(bool, vege);
        w->dm->Close();
        const QString fajl = w->db.path();
        QVERIFY(QFile::rename(fajl, fajl + ".el"));
        w->dialogs.answers = valaszok;
        w->dialogs.onShow = [&](const FakeDialogs::Shown &s) {
            if (s.kind == "megerosites" && visszajon)
                QFile::rename(fajl + ".el", fajl);
        };
        TfrmValasztoForm valaszto;
        QSignalSpy bezarva(&valaszto, &TfrmValasztoForm::Bezarva);
        valaszto.FormActivate();
        QFile::rename(fajl + ".el", fajl);
        QCOMPARE(w->dialogs.texts(), QStringList(kerdesek, Konstansok->Szoveg(28)));
        QCOMPARE(TApplication::terminating(), vege);
        QCOMPARE(foablakok(), vege ? 0 : 1);
        QCOMPARE(bezarva.count(), 1);
    }

    // A run that ended without logging out (killed) leaves its login mark; the next start logs in.
    void loginMarkOfAKilledRunDoesNotLockOut()
    {
        QCOMPARE(w->dm->Authentikacio("SYSDBA", "plumtweed"), 1);
        QCOMPARE(w->scalar("SELECT FLH_BELEPVE FROM FELHASZNALOK WHERE FLH_PK=1").toString().trimmed(), QStringLiteral("I"));
        // The connection goes away without the logout, as with a killed process.
        w->dm->Close();
        TfrmValasztoForm valaszto;
        valaszto.FormActivate();
        QVERIFY(w->dialogs.shown.isEmpty());
        QCOMPARE(foablakok(), 1);
        QCOMPARE(w->dm->GetAktFelhasznalo(), 1);
    }

    // The hidden login dialog: a right password opens the main window, a wrong one shows the refusal;
    // the dialog closes with ok either way.
    void hiddenLoginDialog_data()
    {
        QTest::addColumn<QString>("jelszo");
        QTest::addColumn<int>("foablak");
        QTest::newRow("right password") << "plumtweed" << 1;
        QTest::newRow("wrong password") << "rossz" << 0;
    }
    void hiddenLoginDialog()
    {
        QFETCH(QString, jelszo);
        QFETCH(int, foablak);
        int eredmeny = -1;
        amikorNyitva = [&](QDialog &d) {
            if (auto *dlg = qobject_cast<TfrmJelszoDlg *>(&d)) {
                dlg->edtLogin->setText("SYSDBA");
                dlg->edtPassword->setText(jelszo);
                QCOMPARE(dlg->edtPassword->displayText(), QString(jelszo.size(), u'*'));
                dlg->btRendben->click();
                eredmeny = dlg->result();
            }
        };
        TfrmValasztoForm valaszto;
        valaszto.btMenuModClick();
        QCOMPARE(megnyitott.value(0).osztaly, QStringLiteral("TfrmJelszoDlg"));
        QCOMPARE(megnyitott.value(0).cim, QStringLiteral("Jelszó"));
        QCOMPARE(eredmeny, int(QDialog::Accepted));
        QCOMPARE(foablakok(), foablak);
        QCOMPARE(w->dialogs.shown.size(), 1 - foablak);
        QCOMPARE(w->dm->GetAktFelhasznalo(), foablak);
    }

    // The hidden exam-mode start marks this machine active and opens the waiting screen.
    void hiddenExamModeStart()
    {
        qputenv("CLIENTNAME", "");
        qputenv("COMPUTERNAME", "TESZTGEP");
        TfrmValasztoForm valaszto;
        valaszto.VizsgaModInditas();
        QCOMPARE(w->dm->GetGepNev(), QStringLiteral("TESZTGEP"));
        QCOMPARE(megnyitott.size(), 1);
        QCOMPARE(megnyitott[0].osztaly, QStringLiteral("TfrmVizsgaForm"));
        QCOMPARE(megnyitott[0].cim, QStringLiteral("Egyéni pelvanos --- Alaphelyzet - Várakozás gyakorlóra"));
        QCOMPARE(w->scalar("SELECT GEP_AKTIV FROM GEPEK WHERE GEP_NEV='TESZTGEP'").toString().trimmed(), QStringLiteral("I"));
        // No candidate is attached by this start.
        QVERIFY(w->scalar("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK=1").isNull());
    }
};

QTEST_MAIN(TestValaszto)
#include "tst_valaszto.moc"
