// The browse base and the right chooser: the ordering rule on the last SQL line, search and filter
// on the same table of typed inputs for a text and a number column, the strip's states, refresh
// keeping the row by its key, the grid following the dataset, and the right chooser's results.
#include "ListaFixture.h"
#include "support/TestSupport.h"

#include "admin/JogosultsagokTallozo.h"
#include "admin/base/AlapTallozo.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Modalis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

class TestAlapTallozo : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;

    void sor(const QString &sql) { QVERIFY_EXEC(*w, sql); }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        QVERIFY(listaTabla(*w));
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    // Only the last line is looked at: an order line there is replaced, anything else gets one
    // appended, which later choices then replace.
    void orderLineRule_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QStringList>("elso");      // after choosing NEV
        QTest::addColumn<QStringList>("masodik");   // after choosing SZAM next
        QTest::newRow("ends with order by ... DESC")
            << QStringList{"select * from t", "order by VFEJ_VIZSGAVEGE DESC"}
            << QStringList{"select * from t", "order by NEV"} << QStringList{"select * from t", "order by SZAM"};
        QTest::newRow("no order line")
            << QStringList{"select * from t"} << QStringList{"select * from t", "order by NEV"}
            << QStringList{"select * from t", "order by SZAM"};
        QTest::newRow("empty last line")
            << QStringList{"select * from t", "where a=1", ""}
            << QStringList{"select * from t", "where a=1", "", "order by NEV"}
            << QStringList{"select * from t", "where a=1", "", "order by SZAM"};
        QTest::newRow("order by inside the last line, any case")
            << QStringList{"select * from t", "where a=1 Order By b"} << QStringList{"select * from t", "order by NEV"}
            << QStringList{"select * from t", "order by SZAM"};
        QTest::newRow("order line not last")
            << QStringList{"select * from t", "order by b", "rows 10"}
            << QStringList{"select * from t", "order by b", "rows 10", "order by NEV"}
            << QStringList{"select * from t", "order by b", "rows 10", "order by SZAM"};
    }
    void orderLineRule()
    {
        QFETCH(QStringList, sql);
        QFETCH(QStringList, elso);
        QFETCH(QStringList, masodik);
        QCOMPARE(ReplaceOrderLine(sql, "NEV"), elso);
        QCOMPARE(ReplaceOrderLine(elso, "SZAM"), masodik);
    }

    // The order list offers the columns without the imOpen mark, hidden ones included; a choice
    // reopens the query in that order, ascending.
    void choosingAnOrderReopensSorted()
    {
        Lista frm;
        QCOMPARE(frm.Panel5->listSorrend, (QStringList{"PK", "NEV", "SZAM", "IDO"}));
        QStringList cimek;
        for (int i = 0; i < frm.cbSorrend->count(); ++i)
            cimek << frm.cbSorrend->itemText(i);
        QCOMPARE(cimek, (QStringList{"Kulcs", "Név", "Szám", "Idő"}));
        QCOMPARE(frm.cbSorrend->currentIndex(), -1);
        QVERIFY(!frm.edtSzures->isEnabled() && !frm.cbSzurt->isEnabled());

        frm.sorrend("Szám");
        QCOMPARE(frm.Query1->sql().last(), QStringLiteral("order by SZAM"));
        QCOMPARE(frm.SorrendMezo(), QStringLiteral("SZAM"));
        QList<int> szamok;
        for (int i = 0; i < frm.Query1->rowCount(); ++i)
            szamok << frm.Query1->value(i, "SZAM").toInt();
        QCOMPARE(szamok, (QList<int>{10, 11, 12, 20, 30, 40, 100}));
        QVERIFY(frm.edtSzures->isEnabled() && frm.cbSzurt->isEnabled());
        frm.sorrend("Név");
        QCOMPARE(frm.Query1->sql().size(), 2);
        QCOMPARE(frm.Query1->sql().last(), QStringLiteral("order by NEV"));
    }

    // The same typed inputs against a text and a number column. Search starts on the row with key
    // 6 (empty name, number 40); 0 means it did not move. The filter box held a text that keeps
    // only row 3 before; a text that does not fit the column keeps that filter.
    void searchAndFilter_data()
    {
        QTest::addColumn<QString>("oszlop");
        QTest::addColumn<QString>("szoveg");
        QTest::addColumn<int>("talalt");
        QTest::addColumn<QList<int>>("szurt");
        using L = QList<int>;
        const L mind{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("text: prefix, any case") << "Név" << "sz" << 1 << L{2};
        QTest::newRow("text: prefix, as typed") << "Név" << "Sz" << 1 << L{1};
        QTest::newRow("text: accented") << "Név" << "ábel" << 5 << L{};
        QTest::newRow("text: accented, as typed") << "Név" << "Ábel -- ;" << 5 << L{5};
        QTest::newRow("text: quote") << "Név" << "O'" << 3 << L{3};
        QTest::newRow("text: percent") << "Név" << "100%" << 4 << L{4};
        QTest::newRow("text: star") << "Név" << "*" << 0 << L{};
        QTest::newRow("text: bare percent") << "Név" << "%" << 0 << L{};
        QTest::newRow("text: injection") << "Név" << "' or 1=1 --" << 7 << L{7};
        QTest::newRow("text: empty") << "Név" << "" << 7 << mind;
        QTest::newRow("number: exact") << "Szám" << "10" << 1 << L{1};
        QTest::newRow("number: no prefix") << "Szám" << "1" << 0 << L{};
        QTest::newRow("number: fraction") << "Szám" << "12.5" << 0 << L{};
        QTest::newRow("number: quote") << "Szám" << "O'" << 0 << L{3};
        QTest::newRow("number: star") << "Szám" << "*" << 0 << L{3};
        QTest::newRow("number: percent") << "Szám" << "%" << 0 << L{3};
        QTest::newRow("number: injection") << "Szám" << "' or 1=1 --" << 0 << L{3};
        QTest::newRow("number: accented") << "Szám" << "ábel" << 0 << L{3};
        QTest::newRow("number: empty") << "Szám" << "" << 0 << mind;
    }
    void searchAndFilter()
    {
        QFETCH(QString, oszlop);
        QFETCH(QString, szoveg);
        QFETCH(int, talalt);
        QFETCH(QList<int>, szurt);
        Lista frm;
        frm.sorrend(oszlop);

        QVERIFY(frm.Query1->gotoBookmark(6));
        frm.edKeres->setText("Q");   // matches nothing in either column
        frm.edKeres->setText(szoveg);
        QCOMPARE(frm.kulcs(), talalt ? talalt : 6);

        frm.cbSzurt->setChecked(true);
        frm.edtSzures->setText(oszlop == "Név" ? "O" : "30");
        QCOMPARE(frm.lathatoKulcsok(), QList<int>{3});
        frm.edtSzures->setText(szoveg);
        QCOMPARE(frm.lathatoKulcsok(), szurt);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // A date-time column compares by the text the grid shows, as a prefix; a refresh compares the
    // new values, not the texts of the rows read before.
    void dateColumnComparesByShownText()
    {
        Lista frm;
        frm.sorrend("Idő");
        const QString feb1 = Dataset::displayText(QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
        frm.edKeres->setText(feb1);
        QCOMPARE(frm.kulcs(), 4);
        frm.cbSzurt->setChecked(true);
        frm.edtSzures->setText(feb1.left(feb1.size() - 3));
        QCOMPARE(frm.lathatoKulcsok(), QList<int>{4});

        sor("UPDATE T_LISTA SET IDO = TIMESTAMP '2024-02-01 10:00' WHERE PK = 6");
        sor("UPDATE T_LISTA SET IDO = TIMESTAMP '2023-05-05 10:00' WHERE PK = 4");
        frm.btFrissitClick();
        QCOMPARE(frm.lathatoKulcsok(), QList<int>{6});
    }

    // Without an order column every change of the search box says so, and nothing moves.
    void searchWithoutOrderSaysSo()
    {
        Lista frm;
        frm.Query1->last();
        const int kulcs = frm.kulcs();
        frm.edKeres->setText("S");
        frm.edKeres->setText("Sz");
        QCOMPARE(w->dialogs.texts(), QStringList(2, Konstansok->Szoveg(60)));
        QCOMPARE(frm.kulcs(), kulcs);
        QVERIFY(!frm.edtSzures->isEnabled() && !frm.cbSzurt->isEnabled());
    }

    // "Szűrt" switches the filter on and off; another order column empties the boxes, unticks
    // "Szűrt" and drops the old column's filter, so ticking again restricts nothing.
    void filterTickUntickAndOrderChange()
    {
        Lista frm;
        frm.sorrend("Név");
        frm.edtSzures->setText("Sz");
        QCOMPARE(frm.Query1->rowCount(), 7);
        frm.cbSzurt->setChecked(true);
        QCOMPARE(frm.lathatoKulcsok(), QList<int>{1});
        frm.cbSzurt->setChecked(false);
        QCOMPARE(frm.Query1->rowCount(), 7);
        frm.cbSzurt->setChecked(true);
        frm.edKeres->setText("x");

        frm.sorrend("Szám");
        QVERIFY(frm.edKeres->text().isEmpty() && frm.edtSzures->text().isEmpty());
        QVERIFY(!frm.cbSzurt->isChecked());
        QCOMPARE(frm.Query1->rowCount(), 7);
        frm.cbSzurt->setChecked(true);
        QCOMPARE(frm.Query1->rowCount(), 7);
        frm.edtSzures->setText("abc");   // not a number: still no restriction
        QCOMPARE(frm.Query1->rowCount(), 7);
    }

    // Refresh stands on the same row, found by its key, wherever it moved; when it is gone, on the
    // last row. The filter stays in force.
    void refreshKeepsTheRowByKey()
    {
        Lista frm;
        frm.sorrend("Név");
        QVERIFY(frm.Query1->gotoBookmark(3));
        sor("INSERT INTO T_LISTA VALUES (8, 'Aaron', 5, DATEADD(8 DAY TO TIMESTAMP '2024-01-28 10:00'))");
        frm.btFrissitClick();
        QCOMPARE(frm.kulcs(), 3);
        QCOMPARE(frm.Query1->rowCount(), 8);

        sor("DELETE FROM T_LISTA WHERE PK=3");
        frm.btFrissitClick();
        QCOMPARE(frm.Query1->currentRow(), frm.Query1->rowCount() - 1);
        QCOMPARE(frm.kulcs(), 5);   // "Ábel" sorts last

        frm.edtSzures->setText("Sz");
        frm.cbSzurt->setChecked(true);
        frm.btFrissitClick();
        QCOMPARE(frm.lathatoKulcsok(), QList<int>{1});
    }

    // The buttons move the dataset and the grid with it; a row chosen in the grid moves the dataset.
    // Every move, and every open, tells whether a row exists.
    void navigationAndGridFollow()
    {
        Lista frm;
        frm.sorrend("Szám");
        QCOMPARE(frm.DBGrid1->currentIndex().row(), 0);
        frm.btnVegere->click();
        QCOMPARE(frm.Query1->value("SZAM").toInt(), 100);
        QCOMPARE(frm.DBGrid1->currentIndex().row(), 6);
        frm.btnElozo->click();
        QCOMPARE(frm.Query1->value("SZAM").toInt(), 40);
        frm.btnElso->click();
        frm.btnElozo->click();
        QCOMPARE(frm.Query1->currentRow(), 0);
        frm.btnKovetkezo->click();
        QCOMPARE(frm.Query1->value("SZAM").toInt(), 11);
        frm.DBGrid1->setCurrentIndex(frm.DataSource1->index(4, 1));
        QCOMPARE(frm.Query1->value("SZAM").toInt(), 30);
        QCOMPARE(frm.DataSource1->headerData(4, Qt::Vertical).toString(), QStringLiteral("▶"));
        QVERIFY(frm.DataSource1->headerData(1, Qt::Vertical).toString().isEmpty());
        QVERIFY(!frm.jelzesek.contains(false));

        sor("DELETE FROM T_LISTA");
        frm.btFrissitClick();
        QCOMPARE(frm.jelzesek.last(), false);
        QCOMPARE(frm.Query1->currentRow(), -1);
    }

    // ---- The right chooser ----------------------------------------------------------------------

    void rightChooserResults_data()
    {
        QTest::addColumn<bool>("ures");
        QTest::addColumn<int>("gomb");         // 0 "&Rendben", 1 Enter in the list, 2 "&Mégsem", 3 Esc
        QTest::addColumn<int>("kulcs");
        QTest::addColumn<QString>("nev");
        QTest::newRow("Rendben on a row") << false << 0 << 3 << "Vezető";
        QTest::newRow("Enter on a row") << false << 1 << 3 << "Vezető";
        QTest::newRow("Mégsem") << false << 2 << -1 << "";
        QTest::newRow("Esc") << false << 3 << -1 << "";
        QTest::newRow("Rendben on an empty list") << true << 0 << 0 << "";
        QTest::newRow("Enter on an empty list") << true << 1 << 0 << "";
    }
    void rightChooserResults()
    {
        QFETCH(bool, ures);
        QFETCH(int, gomb);
        QFETCH(int, kulcs);
        QFETCH(QString, nev);
        if (ures) {
            sor("DELETE FROM FELHASZNALOK");
            sor("DELETE FROM JOGOSULTSAGOK");
        }
        QString cim;
        SetModalFuttato([&](QDialog &d) {
            auto &frm = static_cast<TfrmJogosultsagokTallozo &>(d);
            cim = frm.windowTitle();
            frm.show();
            frm.Query1->locate("JOG_NEV", "Vezető");
            switch (gomb) {
            case 0: frm.btRendben->click(); break;
            case 1: QTest::keyClick(frm.DBGrid1, Qt::Key_Return); break;
            case 2: frm.btMegsem->click(); break;
            default: QTest::keyClick(frm.DBGrid1, Qt::Key_Escape); break;
            }
            return frm.result();
        });
        const TKulcsRecord r = JogosultsagValasztas();
        QCOMPARE(r.Kulcs, kulcs);
        QCOMPARE(r.Nev, nev);
        QCOMPARE(cim, QStringLiteral("Egyéni pelvanos --- Jogosultság kiválasztása (Tallózó)"));
    }

    // The single column is offered; the one-line SQL gets its order line once, then it is replaced.
    void rightChooserOrder()
    {
        TfrmJogosultsagokTallozo frm;
        QCOMPARE(frm.cbSorrend->count(), 1);
        QCOMPARE(frm.cbSorrend->itemText(0), QStringLiteral("Jogosultság"));
        frm.cbSorrend->setCurrentIndex(0);
        frm.cbSorrendChange();
        frm.cbSorrendChange();
        QCOMPARE(frm.Query1->sql(), (QStringList{"select * from jogosultsagok", "order by JOG_NEV"}));
        QCOMPARE(frm.GetJogNev(), QStringLiteral("Adatrögzítő"));
        QCOMPARE(frm.GetJogPK(), 4);
    }
};

QTEST_MAIN(TestAlapTallozo)
#include "tst_alap_tallozo.moc"
