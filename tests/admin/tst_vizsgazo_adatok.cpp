// The candidates screen against the real procedures: the practice runs assigned through the tree
// chooser with their parameters, their removal with its confirmation, the assignment commands
// following the current candidate and the editing mode, the candidate's own save cycle, and every
// refusal that the screen can meet shown with its message while the data stay as they were. Also
// the practice-parameter form, which stores nothing.
#include "data/TreeFixture.h"
#include "support/TestSupport.h"

#include "admin/GyakorloParameterAdatlap.h"
#include "admin/VizsgazoAdatok.h"
#include "data/KerdescsoportTallozo.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Modalis.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QStringList TargyUt = {"Járművezetői képesítés", "B kategória", "Közlekedési ismeretek"};

} // namespace

class TestVizsgazoAdatok : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    Valasztas valasztas;
    int faMegnyitasok = 0;

    void sor(const QString &sql) { QVERIFY_EXEC(*w, sql); }
    QString szoveg(int n) { return Konstansok->Szoveg(n); }

    QStringList sorok(const QString &sql)
    {
        QStringList l;
        QSqlQuery q(w->dm->ZorvaDatabase());
        if (!q.exec(sql))
            qWarning() << q.lastError().text();
        while (q.next()) {
            QStringList mezok;
            for (int i = 0; i < q.record().count(); ++i)
                mezok << q.value(i).toString().trimmed();
            l << mezok.join('|');
        }
        return l;
    }
    // The candidates, their headers and sheets and the machines' candidates, for "nothing changed".
    QStringList allapot()
    {
        return sorok("SELECT VZS_PK, VZS_NEV, VZS_AKTIV, VZS_ALL_PK_FK FROM VIZSGAZOK ORDER BY VZS_PK")
               + sorok("SELECT VFEJ_PK, VFEJ_VZS_PK_FK, VFEJ_KRC_PK_FK, VFEJ_AKTIV, VFEJ_GY_FUTASMODJA FROM VIZSGANAPLOFEJEK "
                       "ORDER BY VFEJ_PK")
               + sorok("SELECT COUNT(*) FROM KVAZITESZTLAPOK") + sorok("SELECT GEP_PK, GEP_VZS_PK_FK FROM GEPEK");
    }
    QStringList fejek(int vzs)
    {
        return sorok(QString("SELECT KTL_VIZ_PK_FK, COALESCE(VFEJ_KRC_PK_FK, 0), VFEJ_GY_FUTASMODJA, VFEJ_GY_HANG_HALLHATOE, "
                             "COALESCE(VFEJ_GY_HANYKERDEST, 0), KTL_NYOMTATHATO, VFEJ_AKTIV FROM VIZSGANAPLOFEJEK "
                             "JOIN KVAZITESZTLAPOK ON KTL_PK = VFEJ_KTL_PK_FK WHERE VFEJ_VZS_PK_FK = %1 ORDER BY VFEJ_PK")
                         .arg(vzs));
    }
    static void alljon(TfrmVizsgazoAdatok &frm, int vzs) { QVERIFY(frm.Query1->gotoBookmark(vzs)); }
    static QStringList engedelyezett(TfrmVizsgazoAdatok &frm)
    {
        QStringList l;
        for (QPushButton *b : {frm.btVizsgatargyValasztas, frm.btKerdescsoportValasztas, frm.btVizsgaTargyTorol,
                               frm.btVizsgaTargyValasztNyomtathatora})
            if (b->isEnabled())
                l << b->objectName();
        return l;
    }
    // Assigns the chooser's current choice through the subject or the question-group command.
    static void hozzarendel(TfrmVizsgazoAdatok &frm, const Valasztas &v)
    {
        (v.utvonal.size() == 4 ? frm.btKerdescsoportValasztas : frm.btVizsgatargyValasztas)->click();
    }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        w->dm->SetAktFelhasznalo(1);
        sor("INSERT INTO KEPESITESEK (KEP_PK, KEP_NEV) VALUES (1, 'Járművezetői képesítés')");
        sor("INSERT INTO KATEGORIAK (KAT_PK, KAT_KEP_PK_FK, KAT_NEV) VALUES (1, 1, 'B kategória')");
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_KERDESEKSZAMA, VIZ_SZUKSPONTSZAM) "
            "VALUES (100, 1, 'Közlekedési ismeretek', 2, 1)");
        for (const auto &[krc, nev] : {std::pair{10, "Táblák"}, std::pair{11, "Elsőbbség"}}) {
            sor(QString("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_HELY_VEGE) "
                        "VALUES (%1, 100, '%2', %3, %3)").arg(krc).arg(QString::fromUtf8(nev)).arg(krc - 9));
            sor(QString("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_KRT_PK_FK, KRD_FRM_PK_FK, KRD_SZOVEG, "
                        "KRD_PERMUTALHATO_E, KRD_MAXPONT, KRD_IDOKORLAT, KRD_GYAKORISAG) "
                        "VALUES (%1, %1, 1, 1, 'Kérdés', 'I', 1, 30, 1)").arg(krc));
        }
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_NEV, VZS_AKTIV) VALUES (2, 1, 'Nagy Péter', 'I')");
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_NEV, VZS_AKTIV) VALUES (3, 5, 'Tóth Ede', 'I')");
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_NEV, VZS_AKTIV) VALUES (4, 1, 'Régi Rita', 'N')");
        sor("ALTER SEQUENCE G_VIZSGAZOK RESTART WITH 4");
        sor("UPDATE GEPEK SET GEP_VZS_PK_FK = 3 WHERE GEP_PK = 1");
        // Acting users with the rights 2 (viewer), 4 (data entry) and 5 (practice supervisor).
        for (int jog : {2, 4, 5})
            sor(QString("INSERT INTO FELHASZNALOK (FLH_PK, FLH_JOG_PK_FK, FLH_LOGIN, FLH_JELSZO, FLH_NEV, FLH_AKTIV, "
                        "FLH_BELEPVE, FLH_TILTOTT) VALUES (%1, %1, 'u%1', 'x', 'Jog %1', 'I', 'N', 'N')").arg(jog));
        valasztas = {};
        faMegnyitasok = 0;
        SetModalFuttato([this](QDialog &d) {
            ++faMegnyitasok;
            return valaszt(static_cast<TfrmKerdescsoportTallozo &>(d), valasztas);
        });
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    // A subject run and a question-group run with their parameters become log headers with an empty,
    // not printable sheet; the grid shows the group (empty for a subject run), the mode and the count.
    void assignmentParameters_data()
    {
        QTest::addColumn<QString>("csoport");   // empty: a subject run
        QTest::addColumn<bool>("magyarazo");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<int>("darab");
        QTest::addColumn<QString>("fej");       // subject|group|mode|sound|count|printable|active
        QTest::addColumn<QString>("racs");      // group|mode text|count as the grid shows them
        QTest::newRow("subject, explanation, sound") << "" << true << true << 7 << "100|0|M|I|0|N|I"
                                                     << "|Magyarázó mód|0";
        QTest::newRow("subject, strict, silent") << "" << false << false << 0 << "100|0|V|N|0|N|I"
                                                 << "|Vizsgaszigorú mód|0";
        QTest::newRow("group, every question") << "Táblák" << true << false << 0 << "100|10|M|N|0|N|I"
                                               << "Táblák|Magyarázó mód|0";
        QTest::newRow("group, five questions") << "Elsőbbség" << false << true << 5 << "100|11|V|I|5|N|I"
                                               << "Elsőbbség|Vizsgaszigorú mód|5";
    }
    void assignmentParameters()
    {
        QFETCH(QString, csoport);
        QFETCH(bool, magyarazo);
        QFETCH(bool, hang);
        QFETCH(int, darab);
        QFETCH(QString, fej);
        QFETCH(QString, racs);
        TfrmVizsgazoAdatok frm;
        alljon(frm, 2);
        valasztas = {TargyUt, magyarazo, hang, darab};
        if (!csoport.isEmpty())
            valasztas.utvonal << csoport;
        hozzarendel(frm, valasztas);
        QVERIFY2(w->dialogs.shown.isEmpty(), qPrintable(w->dialogs.texts().join(" | ")));
        QCOMPARE(fejek(2), QStringList{fej});
        QCOMPARE(frm.Query1->value("VZS_PK").toInt(), 2);
        QCOMPARE(frm.Query2->rowCount(), 1);
        QCOMPARE(frm.Query2->displayText(0, frm.Query2->fieldIndex("KRC_NEV")) + "|"
                     + frm.Query2->value(0, "GYAKORLASMOD").toString() + "|"
                     + frm.Query2->value(0, "VFEJ_GY_HANYKERDEST").toString(),
                 racs);
        QVERIFY(frm.btVizsgaTargyTorol->isEnabled());
    }

    // A cancelled chooser creates nothing and does not even refresh the lists.
    void cancelledChooserDoesNothing_data()
    {
        QTest::addColumn<bool>("csoport");
        QTest::newRow("subject") << false;
        QTest::newRow("question group") << true;
    }
    void cancelledChooserDoesNothing()
    {
        QFETCH(bool, csoport);
        TfrmVizsgazoAdatok frm;
        alljon(frm, 2);
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_NEV, VZS_AKTIV) VALUES (9, 1, 'Közben Kata', 'I')");
        (csoport ? frm.btKerdescsoportValasztas : frm.btVizsgatargyValasztas)->click();
        QCOMPARE(faMegnyitasok, 1);
        QVERIFY(fejek(2).isEmpty());
        QCOMPARE(frm.Query1->rowCount(), 3);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // Removing an assignment asks first; "Igen" removes it, any other answer shows entries 56 and
    // 20. The lists are refreshed either way.
    void removalAsksFirst_data()
    {
        QTest::addColumn<int>("valasz");
        QTest::addColumn<int>("marad");
        QTest::newRow("Igen") << 1 << 1;
        QTest::newRow("Nem") << 2 << 2;
    }
    void removalAsksFirst()
    {
        QFETCH(int, valasz);
        QFETCH(int, marad);
        QVERIFY(w->dm->UjVizsganaplofej(1, 2, 100, 0, 0, "V", "N", false));
        QVERIFY(w->dm->UjVizsganaplofej(1, 2, 100, 10, 0, "M", "I", false));
        TfrmVizsgazoAdatok frm;
        alljon(frm, 2);
        QVERIFY(frm.Query2->locate("KRC_NEV", "Táblák"));
        sor("INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_NEV, VZS_AKTIV) VALUES (9, 1, 'Közben Kata', 'I')");
        w->dialogs.answers = {valasz};
        frm.btVizsgaTargyTorol->click();
        QStringList vart{szoveg(59)};
        if (valasz != 1)
            vart << szoveg(56) + szoveg(20);
        QCOMPARE(w->dialogs.texts(), vart);
        QCOMPARE(fejek(2).size(), marad);
        // The group run was the one removed.
        QCOMPARE(fejek(2).first(), QStringLiteral("100|0|V|N|0|N|I"));
        QCOMPARE(frm.Query2->rowCount(), marad);
        QCOMPARE(frm.Query1->rowCount(), 4);
        QCOMPARE(frm.Query1->value("VZS_PK").toInt(), 2);
    }

    // The assignment commands act on the current candidate and only while browsing; removal needs an
    // assignment. Inactive candidates and inactive headers are not shown.
    void assignmentCommandsFollowTheCandidate()
    {
        QVERIFY(w->dm->UjVizsganaplofej(1, 2, 100, 0, 0, "V", "N", false));
        QVERIFY(w->dm->UjVizsganaplofej(1, 2, 100, 11, 0, "V", "N", false));
        sor("UPDATE VIZSGANAPLOFEJEK SET VFEJ_AKTIV = 'N' WHERE VFEJ_KRC_PK_FK = 11");
        TfrmVizsgazoAdatok frm;
        QStringList nevek;
        for (int i = 0; i < frm.Query1->rowCount(); ++i)
            nevek << frm.Query1->value(i, "VZS_NEV").toString();
        QCOMPARE(nevek, (QStringList{"Gyakorló", "Nagy Péter", "Tóth Ede"}));
        QCOMPARE(frm.Panel5->listSorrend, QStringList{"VZS_NEV"});

        const QStringList hozzarendelok{"btVizsgatargyValasztas", "btKerdescsoportValasztas",
                                        "btVizsgaTargyValasztNyomtathatora"};
        alljon(frm, 1);
        QCOMPARE(engedelyezett(frm), hozzarendelok);
        QCOMPARE(frm.Query2->rowCount(), 0);
        alljon(frm, 2);
        QCOMPARE(engedelyezett(frm), (QStringList{"btVizsgatargyValasztas", "btKerdescsoportValasztas", "btVizsgaTargyTorol",
                                                  "btVizsgaTargyValasztNyomtathatora"}));
        QCOMPARE(frm.Query2->rowCount(), 1);
        QVERIFY(frm.btVizsgaTargyValasztNyomtathatora->isHidden());
        frm.btSzerkeszt->click();
        QVERIFY(engedelyezett(frm).isEmpty());
        frm.btVisszavon->click();
        QCOMPARE(engedelyezett(frm).size(), 4);
        frm.btUj->click();
        QVERIFY(engedelyezett(frm).isEmpty());
        QCOMPARE(frm.Query2->rowCount(), 1);   // still the row the grid stands on

        frm.btVisszavon->click();
        sor("UPDATE VIZSGAZOK SET VZS_AKTIV = 'N'");
        frm.btFrissit->click();
        QCOMPARE(frm.Query1->rowCount(), 0);
        QVERIFY(engedelyezett(frm).isEmpty());
        QVERIFY(!frm.btSzerkeszt->isEnabled() && !frm.btTorol->isEnabled());
    }

    // A new candidate is saved by name and stood on; an empty name is refused with entries 17 and
    // 53; a changed name is saved; a deleted candidate leaves the list.
    void candidateRecord()
    {
        TfrmVizsgazoAdatok frm;
        frm.btUj->click();
        frm.btFelvesz->click();
        QCOMPARE(w->dialogs.texts(), QStringList{szoveg(17) + "\r\r" + szoveg(53)});
        QVERIFY(frm.GetSzerkesztes());
        frm.edtVZS_NEV->setText("Kovács 'Kata'");
        frm.btFelvesz->click();
        QCOMPARE(sorok("SELECT VZS_NEV, VZS_ALL_PK_FK FROM VIZSGAZOK WHERE VZS_PK = 5"), QStringList{"Kovács 'Kata'|1"});
        QCOMPARE(frm.Query1->value("VZS_PK").toInt(), 5);
        QCOMPARE(frm.Query2->rowCount(), 0);

        frm.btSzerkeszt->click();
        frm.edtVZS_NEV->setText("Kovács Katalin");
        frm.btFelvesz->click();
        QCOMPARE(w->scalar("SELECT VZS_NEV FROM VIZSGAZOK WHERE VZS_PK = 5").toString(), QStringLiteral("Kovács Katalin"));
        QCOMPARE(frm.edtVZS_NEV->text(), QStringLiteral("Kovács Katalin"));

        w->dialogs.clear();
        frm.btTorol->click();
        QCOMPARE(w->dialogs.texts(), QStringList{szoveg(59)});
        QCOMPARE(w->scalar("SELECT VZS_AKTIV FROM VIZSGAZOK WHERE VZS_PK = 5").toString().trimmed(), QStringLiteral("N"));
        QCOMPARE(frm.Query1->rowCount(), 3);
    }

    // A name that is empty or only blanks is no name, for a new candidate and an edited one: entries
    // 17 and 53, nothing written, and the input stays for correcting.
    void blankNameRefused_data()
    {
        QTest::addColumn<bool>("uj");
        QTest::addColumn<QString>("nev");
        QTest::newRow("new, empty") << true << "";
        QTest::newRow("new, blanks") << true << "   ";
        QTest::newRow("edit, empty") << false << "";
        QTest::newRow("edit, one blank") << false << " ";
    }
    void blankNameRefused()
    {
        QFETCH(bool, uj);
        QFETCH(QString, nev);
        TfrmVizsgazoAdatok frm;
        alljon(frm, 2);
        const QStringList elotte = allapot();
        (uj ? frm.btUj : frm.btSzerkeszt)->click();
        frm.edtVZS_NEV->setText(nev);
        frm.btRendben->click();
        QCOMPARE(w->dialogs.texts(), QStringList{szoveg(17) + "\r\r" + szoveg(53)});
        QCOMPARE(allapot(), elotte);
        QVERIFY(frm.GetSzerkesztes());
        QCOMPARE(frm.edtVZS_NEV->text(), nev);
    }

    // Every refusal of the candidate and log-header procedures that this screen can meet shows its
    // message and leaves the data as they were. A refused insert stays in editing; an update
    // attempt goes back to browsing.
    void refusalsShowTheirMessage_data()
    {
        QTest::addColumn<QString>("muvelet");
        QTest::addColumn<int>("vzs");          // the candidate it acts on
        QTest::addColumn<int>("akt");          // the acting user
        QTest::addColumn<QString>("kozben");   // SQL run behind the window's back
        QTest::addColumn<QList<int>>("uzenet");
        using L = QList<int>;
        const QString kivett = "UPDATE VIZSGAZOK SET VZS_AKTIV='N' WHERE VZS_PK=2";
        QTest::newRow("new, no data-entry right") << "new" << 2 << 2 << "" << L{54, 21};
        QTest::newRow("edit, no data-entry right") << "edit" << 2 << 5 << "" << L{55, 21};
        QTest::newRow("edit, on a machine") << "edit" << 3 << 1 << "" << L{55, 51};
        QTest::newRow("edit, removed meanwhile") << "edit" << 2 << 1 << kivett << L{55, 81, -1, 52};
        QTest::newRow("delete, no manager right") << "delete" << 2 << 4 << "" << L{56, 22};
        QTest::newRow("delete, the practising candidate") << "delete" << 1 << 1 << "" << L{18};
        QTest::newRow("delete, on a machine") << "delete" << 3 << 1 << "" << L{56, 51};
        QTest::newRow("assign, no right") << "assign" << 2 << 2 << "" << L{54, 21};
        QTest::newRow("assign, the same run waiting") << "assign" << 2 << 1 << "" << L{54, 83};
        QTest::newRow("assign, removed meanwhile") << "assign" << 2 << 1 << kivett << L{54, 19};
        QTest::newRow("remove, no data-entry right") << "remove" << 2 << 5 << "" << L{56, 21};
    }
    void refusalsShowTheirMessage()
    {
        QFETCH(QString, muvelet);
        QFETCH(int, vzs);
        QFETCH(int, akt);
        QFETCH(QString, kozben);
        QFETCH(QList<int>, uzenet);
        // One waiting subject run of candidate 2, strict and silent.
        QVERIFY(w->dm->UjVizsganaplofej(1, 2, 100, 0, 0, "V", "N", false));
        TfrmVizsgazoAdatok frm;
        alljon(frm, vzs);
        w->dm->SetAktFelhasznalo(akt);
        if (!kozben.isEmpty())
            sor(kozben);
        const QStringList elotte = allapot();
        QStringList vart;
        if (muvelet == "new" || muvelet == "edit") {
            (muvelet == "new" ? frm.btUj : frm.btSzerkeszt)->click();
            frm.edtVZS_NEV->setText("Új Név");
            frm.btFelvesz->click();
        } else if (muvelet == "delete") {
            vart << szoveg(59);
            frm.btTorol->click();
        } else if (muvelet == "assign") {
            valasztas = {TargyUt, false, false, 0};
            frm.btVizsgatargyValasztas->click();
        } else {
            vart << szoveg(59);
            frm.btVizsgaTargyTorol->click();
        }
        QString szovege;
        for (int n : uzenet)
            szovege += n < 0 ? QStringLiteral(" / ") : szoveg(n);
        vart << szovege;
        QCOMPARE(w->dialogs.texts(), vart);
        QCOMPARE(allapot(), elotte);
        QCOMPARE(frm.GetSzerkesztes(), muvelet == "new");
        if (muvelet == "new")
            QCOMPARE(frm.edtVZS_NEV->text(), QStringLiteral("Új Név"));
    }

    // The practice-parameter form stores nothing: new and delete are never available, "&Szerkeszt"
    // only when its query has a row, and a save leaves it editing; "&Rendben" then keeps it open.
    void parameterFormStoresNothing_data()
    {
        QTest::addColumn<bool>("ures");
        QTest::newRow("rows") << false;
        QTest::newRow("no rows") << true;
    }
    void parameterFormStoresNothing()
    {
        QFETCH(bool, ures);
        if (ures) {
            sor("UPDATE GEPEK SET GEP_VZS_PK_FK = NULL");
            sor("DELETE FROM FELHASZNALOK");
        }
        TfrmGyakorloParameterAdatlap frm;
        frm.show();
        QCOMPARE(frm.windowTitle(), QStringLiteral("Gyakorló paraméterek"));
        QVERIFY(!frm.btUj->isEnabled() && !frm.btTorol->isEnabled());
        QCOMPARE(frm.btSzerkeszt->isEnabled(), !ures);
        QVERIFY(!frm.edtTemakor->isEnabled());
        frm.btSzerkesztClick();
        QVERIFY(frm.edtTemakor->isEnabled() && frm.edtNehezsegi->isEnabled());
        QCOMPARE(frm.focusWidget(), frm.edtTemakor);
        QVERIFY(!frm.btUj->isEnabled() && !frm.btTorol->isEnabled());
        frm.edtTemakor->setText("Táblák");
        const QStringList elotte = allapot();
        frm.btFelvesz->click();
        QVERIFY(frm.GetSzerkesztes());
        frm.btRendben->click();
        QVERIFY(frm.GetSzerkesztes() && frm.isVisible());
        QCOMPARE(frm.edtTemakor->text(), QStringLiteral("Táblák"));
        frm.btVisszavon->click();
        QVERIFY(!frm.GetSzerkesztes());
        QVERIFY(!frm.btUj->isEnabled() && !frm.btTorol->isEnabled());
        QCOMPARE(allapot(), elotte);
        QVERIFY(w->dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TestVizsgazoAdatok)
#include "tst_vizsgazo_adatok.moc"
