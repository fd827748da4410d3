// The narrowed question-bank list: the banks it lists, their colour-scheme names, its order list,
// and its import button running the main window's import with the list locked, then refreshing.
#include "support/TestSupport.h"

#include "data/KonstansUnit.h"
#include "import/BankFixture.h"
#include "import/SzukitettKerdesbankAdatlap.h"
#include "platform/Application.h"
#include "platform/Modalis.h"
#include "shell/Main.h"

#include <QAction>
#include <QComboBox>

class TestBankLista : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    TfrmMain *fo = nullptr;

    void bank(int pk, const QString &nev, const QString &betu, const QString &aktiv)
    {
        QVERIFY_EXEC(*w, QString("INSERT INTO SZUKITETT_KERDESBANKOK (SZKB_PK, SZKB_NEV, SZKB_IMPORT_IDOPONT, "
                                 "SZKB_SZIN_BETU, SZKB_AKTIV) VALUES (%1, '%2', '2024-03-0%1 10:00:00', '%3', '%4')")
                             .arg(pk).arg(nev, betu, aktiv));
    }
    static QStringList nevek(const TfrmSzukitettKerdesbankAdatlap &frm)
    {
        QStringList l;
        for (int i = 0; i < frm.Query1->rowCount(); ++i)
            l << frm.Query1->value(i, "SZKB_NEV").toString();
        return l;
    }
    // Whether the list's button row and grid with its strip can be used, as the import sees them.
    static bool hasznalhato(const TfrmSzukitettKerdesbankAdatlap &frm)
    {
        return frm.Panel1->isEnabled() && frm.Panel2->isEnabled();
    }

    // The main window's import, as the main window gives it to the list.
    std::function<void()> importalas()
    {
        return [this] { fo->KerdesbankfrissiteseClick(); };
    }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        w->dm->SetAktFelhasznalo(1);
        TfrmMain::AnimacioSzunetMs = 0;
        fo = new TfrmMain;
    }
    void cleanup()
    {
        SetModalFuttato({});
        delete fo;
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    // Active banks only; the scheme name follows the bank's colour letter.
    void listsActiveBanksWithSchemeNames()
    {
        const QStringList betuk = {"0", "1", "2", "3", "7", "x"};
        for (int i = 0; i < betuk.size(); ++i)
            bank(i + 1, QString("Bank %1").arg(i + 1), betuk[i], "I");
        bank(9, "Kivezetett bank", "1", "N");
        TfrmSzukitettKerdesbankAdatlap frm;
        QCOMPARE(nevek(frm), (QStringList{"Bank 1", "Bank 2", "Bank 3", "Bank 4", "Bank 5", "Bank 6"}));
        QStringList semak;
        for (int i = 0; i < frm.Query1->rowCount(); ++i)
            semak << frm.Query1->value(i, "SZINSEMA").toString();
        QCOMPARE(semak, (QStringList{"Kék", "Sárga", "Piros", "Zöld", "", ""}));
        QCOMPARE(frm.Panel5->listSorrend, (QStringList{"SZKB_IMPORT_IDOPONT", "SZKB_NEV"}));
        QCOMPARE(frm.cbSorrend->itemText(0), QStringLiteral("Import időpontja"));
        QCOMPARE(frm.cbSorrend->itemText(1), QStringLiteral("Kérdésbank neve"));
    }

    // A bank imported from the list shows in it as soon as the success text has been closed; the
    // list cannot be used while the import runs.
    void importFromTheListShowsTheNewBank()
    {
        bank(1, "Régi bank", "1", "I");
        TfrmSzukitettKerdesbankAdatlap frm(importalas());
        QTemporaryDir mappa;
        BankFixture b;
        b.header("[SZUKITETT_KERDESBANKOK]").record({"5", "Új bank", "p", "v", "g", "5", "30", "2", "$00C8F0F0", "a@b.hu"});
        const QString fajl = b.write(mappa.path());
        QList<bool> kozben;
        fo->FajlValaszto = [&](QWidget *) {
            kozben << hasznalhato(frm);
            return fajl;
        };
        w->dialogs.onShow = [&](const FakeDialogs::Shown &) { kozben << hasznalhato(frm) << (frm.Query1->rowCount() == 2); };
        frm.btnImport->click();
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(64)});
        QCOMPARE(kozben, (QList<bool>{false, false, false}));
        QVERIFY(hasznalhato(frm));
        QCOMPARE(nevek(frm), (QStringList{"Régi bank", "Új bank"}));
        QCOMPARE(frm.Query1->value("SZKB_NEV").toString(), QStringLiteral("Régi bank"));
    }

    // A cancelled file choice, or a user without the right, still unlocks and refreshes the list.
    void refusedImportStillRefreshes_data()
    {
        QTest::addColumn<int>("jog");
        QTest::addColumn<QList<int>>("uzenet");
        QTest::newRow("cancelled") << 1 << QList<int>{61, 20};
        QTest::newRow("no right") << 2 << QList<int>{61, 22};
    }
    void refusedImportStillRefreshes()
    {
        QFETCH(int, jog);
        QFETCH(QList<int>, uzenet);
        QVERIFY_EXEC(*w, QString("UPDATE FELHASZNALOK SET FLH_JOG_PK_FK=%1 WHERE FLH_PK=1").arg(jog));
        TfrmSzukitettKerdesbankAdatlap frm(importalas());
        bank(1, "Közben jött bank", "1", "I");
        fo->FajlValaszto = [](QWidget *) { return QString(); };
        frm.btnImport->click();
        QString vart;
        for (int n : uzenet)
            vart += Konstansok->Szoveg(n);
        QCOMPARE(w->dialogs.texts(), QStringList{vart});
        QVERIFY(hasznalhato(frm));
        QCOMPARE(nevek(frm), QStringList{"Közben jött bank"});
    }

    // An error in the import unlocks the list and goes on to the application's hook; the list is
    // not refreshed then.
    void errorInTheImportUnlocksAndReachesTheHook()
    {
        TfrmSzukitettKerdesbankAdatlap frm(importalas());
        bank(1, "Közben jött bank", "1", "I");
        fo->FajlValaszto = [](QWidget *) -> QString { throw DbError(QStringLiteral("broken")); };
        QStringList hibak;
        TApplication::setExceptionHandler([&](QObject *, const std::exception &e) { hibak << e.what(); });
        frm.btnImport->click();
        QCOMPARE(hibak, QStringList{"broken"});
        QVERIFY(hasznalhato(frm));
        QCOMPARE(frm.Query1->rowCount(), 0);
    }

    // The menu command opens the list with its caption, modally, with the main window's import, and
    // releases it.
    void openedFromTheMenu()
    {
        QString cim;
        bool modalis = false;
        SetModalFuttato([&](QDialog &d) {
            modalis = qobject_cast<TfrmSzukitettKerdesbankAdatlap *>(&d) == frmSzukitettKerdesbankAdatlap;
            cim = d.windowTitle();
            // The list runs the main window's import: a cancelled file choice says so.
            static_cast<TfrmSzukitettKerdesbankAdatlap &>(d).btnImport->click();
            return int(QDialog::Rejected);
        });
        fo->FajlValaszto = [](QWidget *) { return QString(); };
        fo->Szktettkrdsbank1->trigger();
        QVERIFY(modalis);
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(61) + Konstansok->Szoveg(20)});
        QCOMPARE(cim, QStringLiteral("Egyéni pelvanos --- Szűkített kérdésbankok listája"));
        releaseDeferred();
        QVERIFY(!frmSzukitettKerdesbankAdatlap);
    }
};

QTEST_MAIN(TestBankLista)
#include "tst_bank_lista.moc"
