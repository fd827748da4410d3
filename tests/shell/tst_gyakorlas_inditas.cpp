// The main window's commands that do more than open a window: the two practice commands with the
// practice start on this machine, the question-bank import, and the hidden start-all and deletion.
#include "data/TreeFixture.h"
#include "support/TestSupport.h"

#include "data/KerdescsoportTallozo.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/run/VizsgaForm.h"
#include "import/BankFixture.h"
#include "platform/Application.h"
#include "platform/Modalis.h"
#include "shell/Main.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

// Each test starts from a fresh world with user 1 logged in, the subjects of targyak and a new
// main window; modal dialogs go through a runner that answers the question-group chooser with
// valasztas and records, then rejects, every waiting screen.
class TestGyakorlasInditas : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    // A QPointer turns null if the window is destroyed elsewhere, so the delete in cleanup never
    // frees it twice.
    QPointer<TfrmMain> frm;
    // The answer the chooser runner gives; init resets it, and left empty, as in
    // cancelledChoiceStartsNothing, neither practice command records a header.
    Valasztas valasztas;
    // Filled by the modal runner each time a TfrmVizsgaForm is shown, so its size counts the
    // starts that reached the waiting screen.
    QStringList varakozoCimek;   // captions of the waiting screens opened

    // A failed QVERIFY2 here returns from this helper only, so the calling test goes on; the
    // message carries the SQL that failed.
    void sor(const QString &sql) { QVERIFY2(w->exec(sql), qPrintable(sql)); }
    QVariant ertek(const QString &sql) { return w->scalar(sql); }
    // Trimmed so that comparisons ignore whitespace around the stored value.
    QString szoveg(const QString &sql) { return w->scalar(sql).toString().trimmed(); }

    // A subject with three positions; group 10 covers all of them with four questions, group 11 has
    // two questions; subject 101 has two positions and no question at all.
    void targyak()
    {
        sor("INSERT INTO KEPESITESEK (KEP_PK, KEP_NEV) VALUES (1, 'Járművezetői képesítés')");
        sor("INSERT INTO KATEGORIAK (KAT_PK, KAT_KEP_PK_FK, KAT_NEV) VALUES (1, 1, 'B kategória')");
        // Subject 100 asks three questions, so a filled sheet of the whole subject has three rows.
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_KERDESEKSZAMA, VIZ_SZUKSPONTSZAM, "
            "VIZ_HIBASVISSZANEZHETOE) VALUES (100, 1, 'Közlekedési ismeretek', 3, 2, 60)");
        // Subject 101 asks two questions but gets none, which makes its sheet impossible to fill.
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_KERDESEKSZAMA, VIZ_SZUKSPONTSZAM) "
            "VALUES (101, 1, 'Üres tárgy', 2, 1)");
        sor("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_HELY_VEGE) "
            "VALUES (10, 100, 'Táblák', 1, 3)");
        sor("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_HELY_VEGE) "
            "VALUES (11, 100, 'Elsőbbség', 1, 3)");
        // The key runs on across both groups so each question is unique: group 10 gets questions 1
        // to 4, group 11 gets 5 and 6.
        int krd = 1;
        for (const auto &[krc, darab] : {std::pair{10, 4}, std::pair{11, 2}}) {
            for (int i = 0; i < darab; ++i, ++krd) {
                sor(QString("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_KRT_PK_FK, KRD_FRM_PK_FK, KRD_SZOVEG, "
                            "KRD_PERMUTALHATO_E, KRD_MAXPONT, KRD_IDOKORLAT, KRD_GYAKORISAG) "
                            "VALUES (%1, %2, 1, 3, 'Kérdés %1', 'I', 1, 30, 1)").arg(krd).arg(krc));
                // Answer keys are the question key times ten plus the answer's number, so question
                // 5 gets 51, 52 and 53; only answer 1 is marked correct ('I').
                for (int v = 1; v <= 3; ++v)
                    sor(QString("INSERT INTO VALASZOK (VAL_PK, VAL_KRD_PK_FK, VAL_SZOVEG, VAL_HELYESE, VAL_PONTOT_ER) "
                                "VALUES (%1, %2, 'Válasz %3', '%4', 0)").arg(krd * 10 + v).arg(krd).arg(v).arg(v == 1 ? "I" : "N"));
            }
        }
    }

private slots:
    void init()
    {
        // No pause in the title animation, so creating and closing the window does not wait.
        TfrmMain::AnimacioSzunetMs = 0;
        qputenv("CLIENTNAME", "");
        // With CLIENTNAME empty, the machine name TESZTGEP is what the start records in GEPEK and
        // what GetGepNev returns.
        qputenv("COMPUTERNAME", "TESZTGEP");
        w = std::make_unique<TestWorld>();
        // The first login is accepted with 1; a second one while it is alive would give 0.
        QCOMPARE(w->dm->Authentikacio("SYSDBA", "plumtweed"), 1);
        w->dm->SetAktFelhasznalo(1);
        // The global colour settings exist before the window is created; cleanup deletes them and
        // sets the pointer back to null.
        SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
        targyak();
        // Created after targyak so the window opens on a database that already holds the subjects.
        frm = new TfrmMain;
        valasztas = {};
        varakozoCimek.clear();
        // The runner replaces running each modal dialog: the chooser gets the prepared choice, and
        // any other dialog returns Rejected at once without being run.
        SetModalFuttato([this](QDialog &d) {
            if (auto *fa = qobject_cast<TfrmKerdescsoportTallozo *>(&d))
                return valaszt(*fa, valasztas);
            if (qobject_cast<TfrmVizsgaForm *>(&d)) {
                varakozoCimek << d.windowTitle();
                // Rejected makes the waiting screen return immediately, so no practice actually
                // runs in these tests.
                return int(QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
    }
    void cleanup()
    {
        // The runner is cleared first, so no dialog shown while tearing down reaches this test's
        // lambda with its captured this.
        SetModalFuttato({});
        delete frm;
        // Deletions queued by the window are carried out here, while SzinBeall and the world still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete SzinBeall;
        SzinBeall = nullptr;
        w.reset();
        // Undoes any program-ending state, so the next test starts with the application not
        // terminating.
        TApplication::resetTerminating();
    }

    // The choice becomes the log header's run parameters; the start fills its sheet, attaches
    // candidate 1 to this machine, sets it running and opens the waiting screen.
    void practiceStartRecordsHeaderAndSheet_data()
    {
        QTest::addColumn<bool>("csoport");
        QTest::addColumn<bool>("magyarazo");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<int>("darab");
        QTest::addColumn<QString>("mod");
        QTest::addColumn<QString>("hangBetu");
        QTest::addColumn<int>("krc");
        QTest::addColumn<int>("kerdesek");   // rows of the filled sheet
        // Explanation mode is recorded as "M" and strict mode as "V"; sound as "I" or "N". A
        // subject practice has no group (0) and its sheet has the subject's three questions.
        QTest::newRow("subject, explanation mode, sound") << false << true << true << 0 << "M" << "I" << 0 << 3;
        QTest::newRow("subject, strict mode, silent") << false << false << false << 0 << "V" << "N" << 0 << 3;
        // A group practice with count 0 takes every question of group 11, that is its two
        // questions; with count 1 the sheet has a single row.
        QTest::newRow("group, every question") << true << true << false << 0 << "M" << "N" << 11 << 2;
        QTest::newRow("group, one question") << true << false << true << 1 << "V" << "I" << 11 << 1;
    }
    void practiceStartRecordsHeaderAndSheet()
    {
        QFETCH(bool, csoport);
        QFETCH(bool, magyarazo);
        QFETCH(bool, hang);
        QFETCH(int, darab);
        QFETCH(QString, mod);
        QFETCH(QString, hangBetu);
        QFETCH(int, krc);
        QFETCH(int, kerdesek);
        // The path names the qualification, category and subject as targyak inserted them; adding
        // "Elsőbbség" selects group 11.
        valasztas.utvonal = {"Járművezetői képesítés", "B kategória", "Közlekedési ismeretek"};
        if (csoport)
            valasztas.utvonal << "Elsőbbség";
        valasztas.magyarazo = magyarazo;
        valasztas.hang = hang;
        valasztas.darab = darab;
        if (csoport)
            frm->Krdscsoportgyakorls1->trigger();
        else
            frm->Vizsgatrgygyakorls1->trigger();

        // No dialog may appear on success; the joined texts show what did appear when one does.
        QVERIFY2(w->dialogs.shown.isEmpty(), qPrintable(w->dialogs.texts().join(" | ")));
        QCOMPARE(ertek("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK").toInt(), 1);
        QCOMPARE(ertek("SELECT VFEJ_VZS_PK_FK FROM VIZSGANAPLOFEJEK").toInt(), 1);
        QCOMPARE(szoveg("SELECT VFEJ_GY_FUTASMODJA FROM VIZSGANAPLOFEJEK"), mod);
        QCOMPARE(szoveg("SELECT VFEJ_GY_HANG_HALLHATOE FROM VIZSGANAPLOFEJEK"), hangBetu);
        // COALESCE reads a missing group or count as 0, matching the zeros of the subject rows.
        QCOMPARE(ertek("SELECT COALESCE(VFEJ_KRC_PK_FK, 0) FROM VIZSGANAPLOFEJEK").toInt(), krc);
        QCOMPARE(ertek("SELECT COALESCE(VFEJ_GY_HANYKERDEST, 0) FROM VIZSGANAPLOFEJEK").toInt(), darab);
        // The sheet belongs to subject 100 for group practice too, since group 11 is part of it.
        QCOMPARE(ertek("SELECT KTL_VIZ_PK_FK FROM KVAZITESZTLAPOK JOIN VIZSGANAPLOFEJEK ON VFEJ_KTL_PK_FK=KTL_PK").toInt(), 100);
        QCOMPARE(szoveg("SELECT KTL_NYOMTATHATO FROM KVAZITESZTLAPOK JOIN VIZSGANAPLOFEJEK ON VFEJ_KTL_PK_FK=KTL_PK"), QStringLiteral("N"));
        QCOMPARE(ertek("SELECT COUNT(*) FROM KVAZITESZTLAP_KERDESEK JOIN VIZSGANAPLOFEJEK ON VFEJ_KTL_PK_FK=KTK_KTL_PK_FK").toInt(),
                 kerdesek);
        // For a group practice every question on the sheet must come from group 11.
        if (csoport)
            QCOMPARE(ertek("SELECT COUNT(*) FROM KVAZITESZTLAP_KERDESEK JOIN KERDESEK ON KRD_PK=KTK_KRD_PK_FK "
                           "WHERE KRD_KRC_PK_FK<>11").toInt(), 0);
        // A started candidate is in state 7; startAllWaiting shows 5 when the sheet fails and 1
        // when nobody is attached.
        QCOMPARE(ertek("SELECT VZS_ALL_PK_FK FROM VIZSGAZOK WHERE VZS_PK=1").toInt(), 7);
        QCOMPARE(ertek("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK=1").toInt(), 1);
        QCOMPARE(szoveg("SELECT GEP_NEV FROM GEPEK WHERE GEP_PK=1"), QStringLiteral("TESZTGEP"));
        QCOMPARE(szoveg("SELECT GEP_AKTIV FROM GEPEK WHERE GEP_PK=1"), QStringLiteral("I"));
        QCOMPARE(w->dm->GetGepNev(), QStringLiteral("TESZTGEP"));
        // Exactly one waiting screen opened, identified by its caption.
        QCOMPARE(varakozoCimek, QStringList{"Egyéni pelvanos --- Alaphelyzet - Várakozás gyakorlóra"});
    }

    // valasztas is empty here, so the chooser gives no choice and both commands give up without
    // recording anything.
    void cancelledChoiceStartsNothing()
    {
        frm->Vizsgatrgygyakorls1->trigger();
        frm->Krdscsoportgyakorls1->trigger();
        QCOMPARE(ertek("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK").toInt(), 0);
        QVERIFY(ertek("SELECT GEP_VZS_PK_FK FROM GEPEK WHERE GEP_PK=1").isNull());
        QVERIFY(varakozoCimek.isEmpty());
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // A database error while the chooser is created reaches the hook from the command; nothing starts.
    void databaseErrorWhileCreatingTheChooser()
    {
        // The connection is closed and the database file moved away so that creating the chooser
        // fails; it is moved back before the checks so the queries below can run.
        w->dm->Close();
        const QString fajl = w->db.path();
        QVERIFY(QFile::rename(fajl, fajl + ".el"));
        valasztas.utvonal = {"Járművezetői képesítés", "B kategória", "Közlekedési ismeretek"};
        frm->Vizsgatrgygyakorls1->trigger();
        QVERIFY(QFile::rename(fajl + ".el", fajl));
        QCOMPARE(w->dialogs.shown.size(), 1);
        QCOMPARE(w->dialogs.shown[0].text, Konstansok->Szoveg(27));
        // The failed chooser leaves its global pointer null.
        QCOMPARE(frmKerdescsoportTallozo, nullptr);
        QCOMPARE(ertek("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK").toInt(), 0);
        QVERIFY(varakozoCimek.isEmpty());
    }

    // A sheet that cannot be filled leaves the candidate waiting; the waiting screen opens all the same.
    void failedSheetLeavesCandidateWaiting()
    {
        // A header for subject 101, which has no questions, so filling the sheet fails and the
        // candidate stays waiting in state 5.
        QVERIFY(w->dm->UjVizsganaplofej(1, 1, 101, 0, 0, "V", "I", false));
        frm->GyakorlasInditas();
        QCOMPARE(ertek("SELECT VZS_ALL_PK_FK FROM VIZSGAZOK WHERE VZS_PK=1").toInt(), 5);
        QCOMPARE(varakozoCimek.size(), 1);
        // A further practice can be started at once.
        valasztas.utvonal = {"Járművezetői képesítés", "B kategória", "Közlekedési ismeretek"};
        // After the failure a new subject practice opens a second waiting screen.
        frm->Vizsgatrgygyakorls1->trigger();
        QCOMPARE(varakozoCimek.size(), 2);
    }

    void noWaitingPairIsReported()
    {
        // Without candidate 1 there is no waiting pair to start, which is reported as an error.
        sor("DELETE FROM VIZSGAZOK WHERE VZS_PK=1");
        w->dialogs.clear();
        frm->GyakorlasInditas();
        QCOMPARE(w->dialogs.shown.last().kind, QStringLiteral("hiba"));
        QCOMPARE(w->dialogs.shown.last().text,
                 QStringLiteral("Egy vagy több Gyakorló indítása sikertelen!!! - Nincs indításra várakozó Gyakorló!"));
        QVERIFY(varakozoCimek.isEmpty());
    }

    // A refused machine activation ends the start after its own message: nothing is attached.
    void refusedMachineActivationEndsTheStart()
    {
        // With no machine left the activation is refused; candidate 1 stays in state 1 and no
        // waiting screen opens.
        sor("DELETE FROM GEPEK");
        frm->GyakorlasInditas();
        QCOMPARE(w->dialogs.shown.size(), 1);
        QCOMPARE(w->dialogs.shown[0].kind, QStringLiteral("hiba"));
        QVERIFY(w->dialogs.shown[0].text.startsWith(Konstansok->Szoveg(14)));
        QCOMPARE(ertek("SELECT VZS_ALL_PK_FK FROM VIZSGAZOK WHERE VZS_PK=1").toInt(), 1);
        QVERIFY(varakozoCimek.isEmpty());
    }

    void subjectOfAGroup_data()
    {
        QTest::addColumn<int>("krc");
        QTest::addColumn<int>("viz");
        // Group 11 belongs to subject 100; an unknown group gives 0.
        QTest::newRow("existing group") << 11 << 100;
        QTest::newRow("no such group") << 999 << 0;
    }
    void subjectOfAGroup()
    {
        QFETCH(int, krc);
        QFETCH(int, viz);
        QCOMPARE(frm->KerdescsoportVizsgatargya(krc), viz);
    }

    // ---- Question-bank import ----------------------------------------------------------------------

    void cancelledFileChoiceImportsNothing()
    {
        bool menukEngedelyezve = false;
        // The file chooser hook records whether the menus are still enabled while a file is asked
        // for; returning an empty path counts as the user cancelling.
        frm->FajlValaszto = [&](QWidget *) {
            menukEngedelyezve = frm->rzsadatok1->isEnabled() && frm->Vizsga->isEnabled() && frm->Kilepes->isEnabled();
            return QString();
        };
        frm->Kerdesbankfrissitese->trigger();
        QVERIFY(menukEngedelyezve);
        QCOMPARE(w->dialogs.shown.size(), 1);
        QCOMPARE(w->dialogs.shown[0].kind, QStringLiteral("hiba"));
        QCOMPARE(w->dialogs.shown[0].text,
                 QStringLiteral("Sikertelen importálási kísérlet! - Felhasználói megszakításra félbeszakadt!"));
        QCOMPARE(ertek("SELECT COUNT(*) FROM SZUKITETT_KERDESBANKOK").toInt(), 0);
        QVERIFY(frm->rzsadatok1->isEnabled() && frm->Vizsga->isEnabled() && frm->Kilepes->isEnabled());
    }

    // While the import runs, and while its result is shown, the four menus are disabled; afterwards
    // each is as it was before.
    void importDisablesMenusAndReports_data()
    {
        QTest::addColumn<bool>("jo");
        QTest::addColumn<QString>("uzenet");
        QTest::newRow("good bank") << true << "A kiválasztott Szűkített Kérdésbank importja sikeresen megtörtént!";
        QTest::newRow("damaged file") << false << "Sikertelen importálási kísérlet! - AdatHiba történt!";
    }
    void importDisablesMenusAndReports()
    {
        QFETCH(bool, jo);
        QFETCH(QString, uzenet);
        // The temporary folder and the bank file in it are removed when the test ends.
        QTemporaryDir mappa;
        BankFixture bank;
        bank.header("[KEPESITESEK]").record({"7", "Importált képesítés"});
        // A valid bank file, or a file named "rossz" whose content is no bank at all.
        const QString fajl = jo ? bank.write(mappa.path()) : bank.writeFile(mappa.path(), "rossz", "nem bankfájl");
        frm->FajlValaszto = [&](QWidget *) { return fajl; };
        QList<bool> uzenetKozben;
        // Runs when the result message is shown: each action is made visible so it reports its
        // real enabled state, and Rendszerfunkciok is hidden again afterwards, as it was before.
        w->dialogs.onShow = [&](const FakeDialogs::Shown &) {
            for (QAction *a : {frm->Rendszerfunkciok, frm->rzsadatok1, frm->Vizsga, frm->Kilepes}) {
                a->setVisible(true);   // a hidden action reports itself disabled
                uzenetKozben << a->isEnabled();
            }
            frm->Rendszerfunkciok->setVisible(false);
        };
        frm->KerdesbankfrissiteseClick();
        QCOMPARE(w->dialogs.texts(), QStringList{uzenet});
        // All four actions were disabled while the message was up.
        QCOMPARE(uzenetKozben, (QList<bool>{false, false, false, false}));
        QCOMPARE(ertek("SELECT COUNT(*) FROM KEPESITESEK WHERE KEP_PK=7").toInt(), jo ? 1 : 0);
        frm->Rendszerfunkciok->setVisible(true);
        // Shown once more to read its state: right 1 enables Rendszerfunkciok again after the
        // import.
        QVERIFY(frm->Rendszerfunkciok->isEnabled());   // right 1
        QVERIFY(frm->rzsadatok1->isEnabled() && frm->Vizsga->isEnabled() && frm->Kilepes->isEnabled());
    }

    // The import's own check refuses a user without the right; no file is asked for.
    void refusedImportCheckAsksNoFile()
    {
        // Right 2 is the right under which menusByRight finds every checked entry disabled.
        sor("UPDATE FELHASZNALOK SET FLH_JOG_PK_FK=2 WHERE FLH_PK=1");
        bool kerdezte = false;
        frm->FajlValaszto = [&](QWidget *) {
            kerdezte = true;
            return QString();
        };
        frm->KerdesbankfrissiteseClick();
        QVERIFY(!kerdezte);
        // The refusal is a single message made of text 61 followed by text 22.
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(61) + Konstansok->Szoveg(22)});
    }

    // ---- Commands without a menu entry ------------------------------------------------------------

    void startAllWaiting_data()
    {
        QTest::addColumn<int>("targy");      // subject of candidate 1's header; 0: candidate not attached
        QTest::addColumn<QString>("uzenet");
        QTest::addColumn<int>("allapot");
        QTest::newRow("nobody attached") << 0 << "Egy vagy több Gyakorló indítása sikertelen!!! - Nincs indításra várakozó Gyakorló!" << 1;
        QTest::newRow("sheet filled") << 100 << "Minden várakozó Gyakorló indítása sikeresen megtörtént!" << 7;
        QTest::newRow("sheet cannot be filled") << 101 << "Egy vagy több Gyakorló indítása sikertelen!!!" << 5;
    }
    void startAllWaiting()
    {
        QFETCH(int, targy);
        QFETCH(QString, uzenet);
        QFETCH(int, allapot);
        // For a nonzero subject a header is recorded for candidate 1 and the candidate is attached
        // to machine 1 before starting everyone.
        if (targy) {
            QVERIFY(w->dm->UjVizsganaplofej(1, 1, targy, 0, 0, "V", "I", false));
            QVERIFY(w->dm->VizsgazoGepKapcsol(1, 1, 1));
        }
        w->dialogs.clear();
        frm->GyakorlasVizsgainditasClick();
        // Only the last message is compared; value() yields an empty string when no message was
        // shown, so the comparison then fails.
        QCOMPARE(w->dialogs.texts().value(w->dialogs.shown.size() - 1), uzenet);
        QCOMPARE(ertek("SELECT VZS_ALL_PK_FK FROM VIZSGAZOK WHERE VZS_PK=1").toInt(), allapot);
    }

    void deletionPastRetentionAsksFirst()
    {
        // The first answer, 2, declines the confirmation, so the deletion stops with the
        // cancellation message.
        w->dialogs.answers = {2};
        frm->VizsgaadattorlesClick();
        QCOMPARE(w->dialogs.texts(),
                 (QStringList{"Valóban törli a Gyakorlók MINDEN adatát, amely kívül esik az előírt tárolási időn??? - "
                              "(Jegyzőkönyvek, Tesztlapok és Személyes adatok egyaránt VÉGLEGESEN elvesznek!)",
                              "Sikertelen adattörlési kísérlet! - Felhasználói megszakításra félbeszakadt!"}));
        w->dialogs.clear();
        // Answer 1 confirms; the second message is then text 57.
        w->dialogs.answers = {1};
        frm->VizsgaadattorlesClick();
        QCOMPARE(w->dialogs.shown.size(), 2);
        QCOMPARE(w->dialogs.shown[1].text, Konstansok->Szoveg(57));
    }
};

// Creates the application object and runs every private slot, with init and cleanup around each
// test and each data row.
QTEST_MAIN(TestGyakorlasInditas)
#include "tst_gyakorlas_inditas.moc"
