// The subject and question-group tree chooser and the two chooser routines over it: what the tree
// lists at each level, which nodes open, what "&Rendben" accepts, and the records the routines return.
#include "data/TreeFixture.h"
#include "support/TestSupport.h"

#include "data/KerdescsoportTallozo.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Modalis.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Delivers the deleteLater deletions already posted, so a chooser released that way is gone before
// the next step checks for it or before the world is dropped.
void torolFeldolgozas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}   // namespace

class TestKerdescsoportTallozo : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;

    // On failure, the message shows the statement itself.
    void sor(const QString &sql) { QVERIFY2(w->exec(sql), qPrintable(sql)); }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        // Two active qualifications (listed in name order) and an inactive one.
        sor("INSERT INTO KEPESITESEK (KEP_PK, KEP_NEV, KEP_AKTIV) VALUES (1, 'B képesítés', 'I')");
        // Key 2 is inserted after key 1 but has the name that sorts first, so the tree's order
        // shows whether it sorts by name or by key.
        sor("INSERT INTO KEPESITESEK (KEP_PK, KEP_NEV, KEP_AKTIV) VALUES (2, 'A képesítés', 'I')");
        // Qualification 3 is inactive and must never be listed.
        sor("INSERT INTO KEPESITESEK (KEP_PK, KEP_NEV, KEP_AKTIV) VALUES (3, 'C rejtett', 'N')");
        sor("INSERT INTO KATEGORIAK (KAT_PK, KAT_KEP_PK_FK, KAT_NEV, KAT_AKTIV) VALUES (10, 1, 'B kategória', 'I')");
        // Category 11 is inactive, so "B képesítés" opens to a single category. Category 12 hangs
        // under "A képesítés".
        sor("INSERT INTO KATEGORIAK (KAT_PK, KAT_KEP_PK_FK, KAT_NEV, KAT_AKTIV) VALUES (11, 1, 'Régi kategória', 'N')");
        sor("INSERT INTO KATEGORIAK (KAT_PK, KAT_KEP_PK_FK, KAT_NEV, KAT_AKTIV) VALUES (12, 2, 'C kategória', 'I')");
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_AKTIV) VALUES (100, 10, 'Közlekedési ismeretek', 'I')");
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_AKTIV) VALUES (101, 10, 'Járművezetés elmélete', 'I')");
        // Subject 102 is inactive. Subject 103 is active, but its one group (1004) has only an
        // inactive question.
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_AKTIV) VALUES (102, 10, 'Kivezetett tárgy', 'N')");
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_AKTIV) VALUES (103, 10, 'Üres tárgy', 'I')");
        // Groups of subject 100, listed by their position; only groups with an active question.
        sor("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_AKTIV) VALUES (1000, 100, 'Táblák', 5, 'I')");
        // KRC_HELY_ELEJE sets the list order: Elsőbbség (1) comes before Táblák (5), although its
        // key is higher.
        sor("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_AKTIV) VALUES (1001, 100, 'Elsőbbség', 1, 'I')");
        sor("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_AKTIV) VALUES (1002, 100, 'Csak passzív kérdés', 2, 'I')");
        sor("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_AKTIV) VALUES (1003, 100, 'Passzív csoport', 3, 'N')");
        sor("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_AKTIV) VALUES (1004, 103, 'Kérdés nélkül', 1, 'I')");
        sor("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_AKTIV) VALUES (1, 1000, 'I')");
        sor("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_AKTIV) VALUES (2, 1001, 'I')");
        // Group 1002 is active but has only inactive question 3. Group 1003 has active question 4
        // but is itself inactive. Neither group may be listed.
        sor("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_AKTIV) VALUES (3, 1002, 'N')");
        sor("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_AKTIV) VALUES (4, 1003, 'I')");
        // Question 5 is inactive, which leaves 1004, the only group of subject 103, hidden.
        sor("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_AKTIV) VALUES (5, 1004, 'N')");
    }

    void cleanup()
    {
        // Replaces any hook a test installed with an empty one. Then it lets deferred deletions
        // run while the world still exists, and only after that drops the world.
        SetModalFuttato({});
        torolFeldolgozas();
        w.reset();
        TApplication::resetTerminating();
    }

    // Creation lists the active qualifications under the closed root; each opening lists the active
    // rows of the next level, and a question group only when it has an active question.
    void listsActiveRowsLevelByLevel()
    {
        TfrmKerdescsoportTallozo frm;
        // Level 4 selects question groups, so every level above the groups can open.
        frm.SetMod(4);
        QTreeWidgetItem *root = frm.tvFa->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Képesítések"));
        QVERIFY(!root->isExpanded());
        // Name order, not key order: key 2, "A képesítés", comes first.
        QCOMPARE(gyermekek(root), (QStringList{"A képesítés", "B képesítés"}));

        QTreeWidgetItem *kep = ut(frm, {"B képesítés"});
        frm.tvFa->expandItem(kep);
        QCOMPARE(gyermekek(kep), QStringList{"B kategória"});
        QTreeWidgetItem *kat = gyermek(kep, "B kategória");
        frm.tvFa->expandItem(kat);
        QCOMPARE(gyermekek(kat), (QStringList{"Járművezetés elmélete", "Közlekedési ismeretek", "Üres tárgy"}));
        QTreeWidgetItem *viz = gyermek(kat, "Közlekedési ismeretek");
        frm.tvFa->expandItem(viz);
        QCOMPARE(gyermekek(viz), (QStringList{"Elsőbbség", "Táblák"}));
        // Kulcs reads the group's primary key back from its node.
        QCOMPARE(TfrmKerdescsoportTallozo::Kulcs(gyermek(viz, "Táblák")), 1000);

        // A subject whose groups have no active question opens to nothing.
        QTreeWidgetItem *ures = gyermek(kat, "Üres tárgy");
        frm.tvFa->expandItem(ures);
        QCOMPARE(ures->childCount(), 0);
    }

    // Which nodes carry an expand button and which open, at each selection level.
    void opensOnlyAboveTheSelectionLevel_data()
    {
        QTest::addColumn<int>("szint");
        QTest::addColumn<QStringList>("utvonal");
        QTest::addColumn<bool>("gomb");     // has an expand button (a placeholder child)
        QTest::addColumn<bool>("nyilik");
        // At level n, only nodes above that level may open. A category carries a button even at
        // level 2, but opening it is refused there. At levels 3 and 4, nodes of the selectable
        // kind have no placeholder child.
        QTest::newRow("level 2, category: button but refused") << 2 << QStringList{"B képesítés", "B kategória"} << true << false;
        QTest::newRow("level 3, category") << 3 << QStringList{"B képesítés", "B kategória"} << true << true;
        QTest::newRow("level 3, subject") << 3 << QStringList{"B képesítés", "B kategória", "Közlekedési ismeretek"} << false << false;
        QTest::newRow("level 4, subject") << 4 << QStringList{"B képesítés", "B kategória", "Közlekedési ismeretek"} << true << true;
        QTest::newRow("level 4, group") << 4 << QStringList{"B képesítés", "B kategória", "Közlekedési ismeretek", "Táblák"} << false << false;
    }
    void opensOnlyAboveTheSelectionLevel()
    {
        QFETCH(int, szint);
        QFETCH(QStringList, utvonal);
        QFETCH(bool, gomb);
        QFETCH(bool, nyilik);
        TfrmKerdescsoportTallozo frm;
        frm.SetMod(szint);
        QTreeWidgetItem *node = ut(frm, utvonal);
        QVERIFY(node);
        QCOMPARE(node->childCount() > 0, gomb);
        // A press on the item's text and the expand button follow the same rule.
        frm.tvFaMouseDown(node);
        QCOMPARE(node->isExpanded(), nyilik);
        frm.tvFa->expandItem(node);
        QCOMPARE(node->isExpanded(), nyilik);
    }

    void reopeningReadsTheDatabaseAgain()
    {
        TfrmKerdescsoportTallozo frm;
        // At level 3, subjects are the selectable kind and categories open.
        frm.SetMod(3);
        QTreeWidgetItem *kat = ut(frm, {"B képesítés", "B kategória"});
        frm.tvFa->expandItem(kat);
        // Three active subjects are listed: 100, 101 and 103.
        QCOMPARE(kat->childCount(), 3);
        // The rows are changed behind the open tree: a new subject whose name sorts first is
        // added, and subject 103 is made inactive.
        sor("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_AKTIV) VALUES (104, 10, 'Aa új tárgy', 'I')");
        sor("UPDATE VIZSGATARGYAK SET VIZ_AKTIV='N' WHERE VIZ_PK=103");
        frm.tvFa->collapseItem(kat);
        // Collapsing and expanding again reads the rows anew instead of keeping the old children.
        // The count stays 3, but the names change.
        frm.tvFa->expandItem(kat);
        QCOMPARE(gyermekek(kat), (QStringList{"Aa új tárgy", "Járművezetés elmélete", "Közlekedési ismeretek"}));
    }

    // "&Rendben" on a node of the wrong kind shows the failure and the level's reason; the window stays.
    void refusesANodeOfTheWrongKind_data()
    {
        QTest::addColumn<int>("szint");
        QTest::addColumn<QStringList>("utvonal");   // empty: nothing selected
        QTest::addColumn<QString>("ok");
        // With nothing selected, the refusal carries the reason of the level: level 3 gives the
        // subject reason.
        QTest::newRow("nothing selected") << 3 << QStringList() << "(A kijelölt ág nem Vizsgatárgy!)";
        // "ROOT" stands for the top item, which is picked directly instead of through a path of
        // names.
        QTest::newRow("root") << 4 << QStringList{"ROOT"} << "(A kijelölt ág nem Kérdéscsoport!)";
        QTest::newRow("category at level 3") << 3 << QStringList{"B képesítés", "B kategória"} << "(A kijelölt ág nem Vizsgatárgy!)";
        QTest::newRow("subject at level 4") << 4 << QStringList{"B képesítés", "B kategória", "Közlekedési ismeretek"}
                                            << "(A kijelölt ág nem Kérdéscsoport!)";
        QTest::newRow("qualification at level 2") << 2 << QStringList{"B képesítés"} << "(A kijelölt ág nem Kategória!)";
    }
    void refusesANodeOfTheWrongKind()
    {
        QFETCH(int, szint);
        QFETCH(QStringList, utvonal);
        QFETCH(QString, ok);
        TfrmKerdescsoportTallozo frm;
        frm.SetMod(szint);
        if (utvonal == QStringList{"ROOT"})
            frm.tvFa->setCurrentItem(frm.tvFa->topLevelItem(0));
        else if (!utvonal.isEmpty())
            frm.tvFa->setCurrentItem(ut(frm, utvonal));
        // -5 is a result that neither acceptance nor cancel would set, so if it is still there
        // afterwards, the window did not close.
        frm.setResult(-5);
        frm.btRendben->click();
        // The message is entry 71 and the level's reason (72, 73 or 74) joined by a carriage
        // return, and it is shown as an error.
        QCOMPARE(w->dialogs.texts(), QStringList{"Sikertelen kijelölési kísérlet!\r" + ok});
        QCOMPARE(w->dialogs.shown.value(0).kind, QStringLiteral("hiba"));
        QCOMPARE(frm.result(), -5);   // not closed
    }

    void captionAndQuestionCountByLevel_data()
    {
        QTest::addColumn<int>("szint");
        QTest::addColumn<QString>("cim");
        QTest::addColumn<bool>("kerdesszam");
        // The titles are entries 43, 42 and 41 for levels 2, 3 and 4. The question-count box shows
        // only at level 4.
        QTest::newRow("2") << 2 << "Kategória kiválasztása (Tallózó)" << false;
        QTest::newRow("3") << 3 << "Vizsgatárgy kiválasztása (Tallózó)" << false;
        QTest::newRow("4") << 4 << "Kérdéscsoport kiválasztása (Tallózó)" << true;
    }
    void captionAndQuestionCountByLevel()
    {
        QFETCH(int, szint);
        QFETCH(QString, cim);
        QFETCH(bool, kerdesszam);
        TfrmKerdescsoportTallozo frm;
        frm.SetMod(szint);
        QCOMPARE(frm.windowTitle(), cim);
        QCOMPARE(frm.gbKerdesekszama->isVisibleTo(&frm), kerdesszam);
    }

    // A database error while a node opens goes to the hook; the node stays as it was.
    void databaseErrorWhileOpeningLeavesTheNode()
    {
        TfrmKerdescsoportTallozo frm;
        frm.SetMod(3);
        QTreeWidgetItem *kep = ut(frm, {"B képesítés"});
        // Closing the connection and moving the file away makes the next database read fail when
        // the node opens.
        w->dm->Close();
        const QString fajl = w->db.path();
        QVERIFY(QFile::rename(fajl, fajl + ".el"));
        frm.tvFa->expandItem(kep);
        QVERIFY(QFile::rename(fajl + ".el", fajl));
        QCOMPARE(w->dialogs.shown.size(), 1);
        // The error reaches the dialog hook as exactly one confirmation dialog.
        QCOMPARE(w->dialogs.shown[0].kind, QStringLiteral("megerosites"));
        QCOMPARE(gyermekek(kep), QStringList{QString()});   // still the placeholder
        // After "Igen" the next opening reads the database again.
        frm.tvFa->collapseItem(kep);
        frm.tvFa->expandItem(kep);
        QCOMPARE(gyermekek(kep), QStringList{"B kategória"});
    }

    // ---- The chooser routines ----------------------------------------------------------------------

    void subjectChoiceReturnsTheRecord()
    {
        // Counts the chooser's runs, so that only the first run changes the options.
        int hivas = 0;
        // The hook runs in place of the modal dialog: it receives the dialog and returns the
        // result the routine then uses.
        SetModalFuttato([&](QDialog &d) {
            auto *frm = qobject_cast<TfrmKerdescsoportTallozo *>(&d);
            if (!frm)
                return int(QDialog::Rejected);
            ++hivas;
            // Each call starts from a fresh chooser with the default parameters.
            if (!frm->rbMagyarazo->isChecked() || !frm->rbHangIgen->isChecked()
                || frm->tvFa->topLevelItem(0)->isExpanded() || frm->windowTitle() != "Vizsgatárgy kiválasztása (Tallózó)")
                return -99;
            frm->tvFa->setCurrentItem(ut(*frm, {"B képesítés", "B kategória", "Járművezetés elmélete"}));
            if (hivas == 1) {
                // Strict mode and no sound on the first run give Magyarazo and Hang as false. The
                // second run keeps the defaults, which come back as true and true.
                frm->rbVizsgaszigoru->setChecked(true);
                frm->rbHangNem->setChecked(true);
            }
            frm->btRendben->click();
            return frm->result();
        });
        // VizPK 101 and all three names come from the chosen node and its ancestors.
        const TVizsgatargyParameterek elso = VizsgatargyValasztas();
        QCOMPARE(elso.VizPK, 101);
        QCOMPARE(elso.VizsgatargyNev, QStringLiteral("Járművezetés elmélete"));
        QCOMPARE(elso.KategoriaNev, QStringLiteral("B kategória"));
        QCOMPARE(elso.KepesitesNev, QStringLiteral("B képesítés"));
        QCOMPARE(elso.Magyarazo, false);
        QCOMPARE(elso.Hang, false);
        const TVizsgatargyParameterek masodik = VizsgatargyValasztas();
        QCOMPARE(masodik.VizPK, 101);
        QCOMPARE(masodik.Magyarazo, true);
        QCOMPARE(masodik.Hang, true);
        // A successful choice shows no message.
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    void groupChoiceReturnsTheRecordAndCount_data()
    {
        QTest::addColumn<int>("darab");
        // With 0, the spin box is left as it starts, and KerdesSzam comes back as 0.
        QTest::newRow("count left at 0: every question") << 0;
        QTest::newRow("count 7") << 7;
        QTest::newRow("largest count") << 9999999;
    }
    void groupChoiceReturnsTheRecordAndCount()
    {
        QFETCH(int, darab);
        SetModalFuttato([&](QDialog &d) {
            auto *frm = qobject_cast<TfrmKerdescsoportTallozo *>(&d);
            // A hidden count box means the chooser was not opened at group level, which this
            // routine must use.
            if (!frm || !frm->gbKerdesekszama->isVisibleTo(frm))
                return int(QDialog::Rejected);
            frm->tvFa->setCurrentItem(ut(*frm, {"B képesítés", "B kategória", "Közlekedési ismeretek", "Elsőbbség"}));
            // The largest value, 9999999, must come back whole in KerdesSzam.
            if (darab)
                frm->speKerdesSzam->setValue(darab);
            frm->rbHangNem->setChecked(true);
            frm->btRendben->click();
            return frm->result();
        });
        const TKerdescsoportParameterek r = KerdescsoportValasztas();
        QCOMPARE(r.KrcPK, 1001);
        QCOMPARE(r.KerdescsoportNev, QStringLiteral("Elsőbbség"));
        QCOMPARE(r.VizsgatargyNev, QStringLiteral("Közlekedési ismeretek"));
        QCOMPARE(r.KategoriaNev, QStringLiteral("B kategória"));
        QCOMPARE(r.KepesitesNev, QStringLiteral("B képesítés"));
        QCOMPARE(r.KerdesSzam, darab);
        // Magyarazo keeps its default, true; only sound is switched off.
        QCOMPARE(r.Magyarazo, true);
        QCOMPARE(r.Hang, false);
    }

    // Cancelling gives -1 with empty names; a failure inside the chooser gives 0 and no message.
    void cancelAndFailure_data()
    {
        QTest::addColumn<bool>("hiba");
        QTest::addColumn<int>("kulcs");
        QTest::newRow("Mégsem") << false << -1;
        QTest::newRow("failure") << true << 0;
    }
    void cancelAndFailure()
    {
        QFETCH(bool, hiba);
        QFETCH(int, kulcs);
        SetModalFuttato([&](QDialog &d) {
            auto *frm = qobject_cast<TfrmKerdescsoportTallozo *>(&d);
            // A node is chosen first: the result must not depend on it.
            frm->tvFa->setCurrentItem(ut(*frm, {"B képesítés", "B kategória", "Közlekedési ismeretek", "Táblák"}));
            if (hiba)
                throw std::runtime_error("chooser failed");
            // Cancel gives key -1 with empty names.
            frm->btMegsem->click();
            return frm->result();
        });
        // One hook serves both routines: KerdescsoportValasztas, then VizsgatargyValasztas, each
        // running it once.
        const TKerdescsoportParameterek k = KerdescsoportValasztas();
        QCOMPARE(k.KrcPK, kulcs);
        QVERIFY(k.KerdescsoportNev.isEmpty() && k.VizsgatargyNev.isEmpty() && k.KepesitesNev.isEmpty());
        const TVizsgatargyParameterek v = VizsgatargyValasztas();
        QCOMPARE(v.VizPK, kulcs);
        QVERIFY(v.VizsgatargyNev.isEmpty());
        QVERIFY(w->dialogs.shown.isEmpty());
        // The chooser is released either way.
        torolFeldolgozas();
        // After the deferred deletions, the global chooser pointer is null again, both after
        // cancel and after failure.
        QCOMPARE(frmKerdescsoportTallozo, nullptr);
    }
};

QTEST_MAIN(TestKerdescsoportTallozo)
#include "tst_kerdescsoport_tallozo.moc"
