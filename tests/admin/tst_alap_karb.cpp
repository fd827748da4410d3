// The edit bases: the button-state rule, the save cycle, the refused save that keeps the input, Esc
// and "&Mégsem" while editing, delete with its confirmation, Enter and the arrow keys between fields;
// the strips of the browse and the edit base side by side on the same typed inputs; and the windows
// reached through the main window's hidden entries.
#include "ListaFixture.h"
#include "support/TestSupport.h"

#include "admin/FelhasznaloAdatlap.h"
#include "admin/GyakorloParameterAdatlap.h"
#include "admin/VizsgazoAdatok.h"
#include "admin/base/AlapKarbKereso.h"
#include "admin/base/AlapTallozo.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Modalis.h"
#include "shell/Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

// An edit window over T_KARB whose writes go straight to the table; the check and the returned key
// can be forced.
class Karb : public TfrmAlapKarbKereso {
public:
    explicit Karb(const QStringList &sql = {"select PK, NEV, SZAM, 'x' JEL from T_KARB", "order by PK"})
    {
        Query1->setSql(sql);
        Query1->setKeyField("PK");
        SetOszlopok({{"PK", "Kulcs", 40, false}, {"NEV", "Név", 150}, {"SZAM", "Szám", 60}, {"JEL", "Jel", 20, true, true}});
        SetPanel3Magassag(120);
        edtNev = new QLineEdit(Mezok);
        edtSzam = new QLineEdit(Mezok);
        edtMegj = new QLineEdit(Mezok);
        Inditas();
    }
    QLineEdit *edtNev;
    QLineEdit *edtSzam;
    QLineEdit *edtMegj;
    bool ellenorzes = true;
    std::optional<int> kulcs;   // forced result of the save; none: the real write's key
    int betoltesek = 0;
    int torlesek = 0;
    QList<bool> jelzesek;       // what RekordValasztva was told

    int sorKulcs() const { return Query1->value("PK").toInt(); }
    void sorrend(const QString &cim)
    {
        cbSorrend->setCurrentIndex(cbSorrend->findText(cim));
        cbSorrendChange();
    }

protected:
    void MezokTorlese() override { edtNev->clear(); edtSzam->clear(); }
    void MezokBetoltese() override
    {
        ++betoltesek;
        edtNev->setText(Query1->value("NEV").toString());
        edtSzam->setText(Query1->value("SZAM").toString());
    }
    void MezokEngedelyezese(bool E) override
    {
        for (QLineEdit *e : {edtNev, edtSzam, edtMegj})
            e->setEnabled(E);
    }
    bool Ellenorzes() override { return ellenorzes; }
    int Felvitel() override
    {
        if (kulcs)
            return *kulcs;
        QSqlQuery q(DM->ZorvaDatabase());
        q.prepare("INSERT INTO T_KARB (PK, NEV, SZAM) VALUES (NEXT VALUE FOR G_KARB, ?, ?) RETURNING PK");
        q.addBindValue(edtNev->text());
        q.addBindValue(edtSzam->text().toInt());
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
    }
    int Modositas() override
    {
        if (kulcs)
            return *kulcs;
        QSqlQuery q(DM->ZorvaDatabase());
        q.prepare("UPDATE T_KARB SET NEV = ? WHERE PK = ?");
        q.addBindValue(edtNev->text());
        q.addBindValue(sorKulcs());
        return q.exec() ? sorKulcs() : 0;
    }
    void Torles() override
    {
        ++torlesek;
        QSqlQuery q(DM->ZorvaDatabase());
        q.prepare("DELETE FROM T_KARB WHERE PK = ?");
        q.addBindValue(sorKulcs());
        q.exec();
    }
    void RekordValasztva(bool A) override { jelzesek << A; }
};

// What a strip did with a typed text: the key of the row the search stood on ("-" when it did not
// move from the row it started on) and the keys left by the filter ("all" when nothing was
// restricted). The search starts on row 6 and the filter from one keeping only row 3.
template <class W>
QString stripOutcome(W &frm, const QString &oszlop, const QString &szoveg)
{
    frm.cbSorrend->setCurrentIndex(frm.cbSorrend->findText(oszlop));
    frm.cbSorrendChange();
    frm.Query1->gotoBookmark(6);
    frm.edKeres->setText("Q");
    frm.edKeres->setText(szoveg);
    const int hol = frm.Query1->value("PK").toInt();
    frm.cbSzurt->setChecked(true);
    frm.edtSzures->setText(oszlop == "Név" ? "O'Brien" : "30");
    if (frm.Query1->rowCount() != 1 || frm.Query1->value(0, "PK").toInt() != 3)
        return "the starting filter failed";
    frm.edtSzures->setText(szoveg);
    QList<int> kulcsok;
    for (int i = 0; i < frm.Query1->rowCount(); ++i)
        kulcsok << frm.Query1->value(i, "PK").toInt();
    std::sort(kulcsok.begin(), kulcsok.end());
    QStringList l;
    for (int k : kulcsok)
        l << QString::number(k);
    const QString szurt = kulcsok.size() == frm.Query1->storedRowCount() ? "all" : kulcsok.isEmpty() ? "none" : l.join(',');
    return (hol == 6 ? QString("-") : QString::number(hol)) + " " + szurt;
}

template <class W>
QStringList orderList(W &frm)
{
    QStringList l;
    for (int i = 0; i < frm.cbSorrend->count(); ++i)
        l << frm.cbSorrend->itemText(i);
    return l;
}

} // namespace

class TestAlapKarb : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;

    void sor(const QString &sql) { QVERIFY_EXEC(*w, sql); }
    int db(const QString &sql) { return w->scalar(sql).toInt(); }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        w->dm->SetAktFelhasznalo(1);
        sor("CREATE TABLE T_KARB (PK INTEGER NOT NULL PRIMARY KEY, NEV VARCHAR(40), SZAM INTEGER)");
        sor("CREATE SEQUENCE G_KARB");
        sor("ALTER SEQUENCE G_KARB RESTART WITH 9");   // the next value is 10
        sor("INSERT INTO T_KARB VALUES (1, 'Cecília', 3)");
        sor("INSERT INTO T_KARB VALUES (2, 'Aladár', 1)");
        sor("INSERT INTO T_KARB VALUES (3, 'Béla', 2)");
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    // Browsing, editing a new record and editing the current one, with and without rows. Grid and
    // strip are locked exactly while editing; on an empty query the row is never loaded.
    void buttonStateRule_data()
    {
        QTest::addColumn<QString>("allapot");
        QTest::addColumn<bool>("ures");
        QTest::addColumn<QString>("engedelyezett");   // the enabled buttons, grid and strip
        QTest::addColumn<bool>("valasztva");          // the last RekordValasztva
        QTest::newRow("browsing, rows") << "browsing" << false << "Uj Szerkeszt Torol Frissit Nyomtat grid strip" << true;
        QTest::newRow("browsing, empty") << "browsing" << true << "Uj Frissit Nyomtat grid strip" << false;
        QTest::newRow("new, rows") << "new" << false << "Felvesz Visszavon" << false;
        QTest::newRow("new, empty") << "new" << true << "Felvesz Visszavon" << false;
        QTest::newRow("editing the row") << "edit" << false << "Felvesz Visszavon" << false;
        QTest::newRow("after undo") << "undo" << false << "Uj Szerkeszt Torol Frissit Nyomtat grid strip" << true;
        QTest::newRow("the filter leaves no row") << "filtered" << false << "Uj Frissit Nyomtat grid strip" << false;
        QTest::newRow("refreshed after the rows went") << "emptied" << false << "Uj Frissit Nyomtat grid strip" << false;
        QTest::newRow("refreshed after a row came") << "filled" << true << "Uj Szerkeszt Torol Frissit Nyomtat grid strip" << true;
    }
    void buttonStateRule()
    {
        QFETCH(QString, allapot);
        QFETCH(bool, ures);
        QFETCH(QString, engedelyezett);
        QFETCH(bool, valasztva);
        if (ures)
            sor("DELETE FROM T_KARB");
        Karb frm;
        if (allapot == "new")
            frm.btUjClick();
        else if (allapot == "edit")
            frm.btSzerkesztClick();
        else if (allapot == "undo") {
            frm.btUjClick();
            frm.btVisszavonClick();
        } else if (allapot == "filtered") {
            frm.sorrend("Név");
            frm.cbSzurt->setChecked(true);
            frm.edtSzures->setText("Nincs ilyen");
        } else if (allapot == "emptied") {
            sor("DELETE FROM T_KARB");
            frm.btFrissit->click();
        } else if (allapot == "filled") {
            sor("INSERT INTO T_KARB VALUES (4, 'Dénes', 4)");
            frm.btFrissit->click();
        }
        QStringList l;
        const QList<QPair<QString, QWidget *>> elemek = {
            {"Uj", frm.btUj}, {"Szerkeszt", frm.btSzerkeszt}, {"Felvesz", frm.btFelvesz},
            {"Visszavon", frm.btVisszavon}, {"Torol", frm.btTorol}, {"Frissit", frm.btFrissit},
            {"Nyomtat", frm.btNyomtat}, {"grid", frm.DBGrid1}, {"strip", frm.Panel5}};
        for (const auto &[nev, elem] : elemek)
            if (elem->isEnabled())
                l << nev;
        QCOMPARE(l.join(' '), engedelyezett);
        QCOMPARE(frm.jelzesek.last(), valasztva);
        QCOMPARE(frm.GetSzerkesztes(), allapot == "new" || allapot == "edit");
        QCOMPARE(frm.GetUjRekord(), allapot == "new");
        QCOMPARE(frm.edtNev->isEnabled(), frm.GetSzerkesztes());
        const bool uresMaradt = ures && allapot != "filled";
        if (uresMaradt)
            QCOMPARE(frm.betoltesek, 0);
        QCOMPARE(frm.Query1->isEmpty(), uresMaradt || allapot == "filtered" || allapot == "emptied");
        QVERIFY(frm.btNyomtat->isHidden());
    }

    // A saved record is found again by its key in the query's first field, also where the chosen
    // order puts it, and the window goes back to browsing on it.
    void saveCycleStandsOnTheSavedRow_data()
    {
        QTest::addColumn<bool>("uj");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<int>("kulcs");
        QTest::addColumn<QStringList>("sorrend");   // names in the grid afterwards
        QTest::newRow("new record, first in the order") << true << "Ábrahám" << 10
                                                        << QStringList{"Aladár", "Béla", "Cecília", "Ábrahám"};
        QTest::newRow("new record, in the middle") << true << "Bea" << 10
                                                   << QStringList{"Aladár", "Bea", "Béla", "Cecília"};
        QTest::newRow("changed record moves") << false << "Zoltán" << 1 << QStringList{"Aladár", "Béla", "Zoltán"};
    }
    void saveCycleStandsOnTheSavedRow()
    {
        QFETCH(bool, uj);
        QFETCH(QString, nev);
        QFETCH(int, kulcs);
        QFETCH(QStringList, sorrend);
        Karb frm;
        frm.sorrend("Név");
        QVERIFY(frm.Query1->gotoBookmark(1));
        uj ? frm.btUjClick() : frm.btSzerkesztClick();
        frm.edtNev->setText(nev);
        frm.btFelvesz->click();
        QCOMPARE(frm.sorKulcs(), kulcs);
        QCOMPARE(frm.Query1->value("NEV").toString(), nev);
        QCOMPARE(frm.DBGrid1->currentIndex().row(), frm.Query1->currentRow());
        QStringList nevek;
        for (int i = 0; i < frm.Query1->rowCount(); ++i)
            nevek << frm.Query1->value(i, "NEV").toString();
        QCOMPARE(nevek, sorrend);
        QVERIFY(!frm.GetSzerkesztes());
        QVERIFY(frm.DBGrid1->isEnabled() && frm.btUj->isEnabled());
    }

    // A refused check or a save that stored nothing keeps the window editing with the input, also
    // on "&Rendben", which then does not close it; a successful "&Rendben" saves and closes.
    void refusedSaveKeepsTheInput_data()
    {
        QTest::addColumn<bool>("rendben");
        QTest::addColumn<bool>("ellenorzes");
        QTest::addColumn<int>("kulcs");       // -1: the real write
        QTest::addColumn<bool>("marad");      // still editing, window open
        QTest::newRow("Felvesz, check refuses") << false << false << -1 << true;
        QTest::newRow("Felvesz, save gives 0") << false << true << 0 << true;
        QTest::newRow("Felvesz, saved") << false << true << -1 << false;
        QTest::newRow("Rendben, check refuses") << true << false << -1 << true;
        QTest::newRow("Rendben, save gives 0") << true << true << 0 << true;
        QTest::newRow("Rendben, saved") << true << true << -1 << false;
    }
    void refusedSaveKeepsTheInput()
    {
        QFETCH(bool, rendben);
        QFETCH(bool, ellenorzes);
        QFETCH(int, kulcs);
        QFETCH(bool, marad);
        Karb frm;
        frm.show();
        frm.ellenorzes = ellenorzes;
        if (kulcs >= 0)
            frm.kulcs = kulcs;
        frm.btUjClick();
        frm.edtNev->setText("Dénes");
        frm.edtSzam->setText("4");
        (rendben ? frm.btRendben : frm.btFelvesz)->click();
        QCOMPARE(frm.GetSzerkesztes(), marad);
        QCOMPARE(db("SELECT COUNT(*) FROM T_KARB"), marad ? 3 : 4);
        if (marad) {
            QCOMPARE(frm.edtNev->text(), QStringLiteral("Dénes"));
            QCOMPARE(frm.edtSzam->text(), QStringLiteral("4"));
            QVERIFY(frm.btFelvesz->isEnabled() && frm.btVisszavon->isEnabled());
            QVERIFY(!frm.DBGrid1->isEnabled() && !frm.Panel5->isEnabled());
        }
        QCOMPARE(frm.isVisible(), !rendben || marad);
        if (rendben && !marad)
            QCOMPARE(frm.result(), int(QDialog::Accepted));
    }

    // Leaving while editing asks entry 2 (Esc, "&Mégsem" and a close asked by the window manager
    // alike); "Nem" keeps the window and the input. Not editing, the window closes without asking.
    void leavingWhileEditingAsks_data()
    {
        QTest::addColumn<QString>("hogyan");
        QTest::addColumn<bool>("szerkeszt");
        QTest::addColumn<int>("valasz");
        QTest::addColumn<bool>("bezarul");
        for (const QString h : {"Esc", "Megsem", "close"}) {
            QTest::newRow(qPrintable(h + ", editing, Nem")) << h << true << 2 << false;
            QTest::newRow(qPrintable(h + ", editing, Igen")) << h << true << 1 << true;
            QTest::newRow(qPrintable(h + ", browsing")) << h << false << 2 << true;
        }
    }
    void leavingWhileEditingAsks()
    {
        QFETCH(QString, hogyan);
        QFETCH(bool, szerkeszt);
        QFETCH(int, valasz);
        QFETCH(bool, bezarul);
        Karb frm;
        frm.show();
        if (szerkeszt) {
            frm.btSzerkesztClick();
            frm.edtNev->setText("Félkész");
        }
        w->dialogs.answers = {valasz};
        if (hogyan == "Esc")
            QTest::keyClick(frm.edtNev, Qt::Key_Escape);
        else if (hogyan == "Megsem")
            frm.btMegsem->click();
        else
            frm.close();
        QCOMPARE(w->dialogs.texts(), szerkeszt ? QStringList{Konstansok->Szoveg(2)} : QStringList{});
        QCOMPARE(frm.isVisible(), !bezarul);
        if (bezarul)
            QCOMPARE(frm.result(), int(QDialog::Rejected));
        else
            QVERIFY(frm.GetSzerkesztes() && frm.edtNev->text() == "Félkész");
        QCOMPARE(db("SELECT COUNT(*) FROM T_KARB WHERE NEV = 'Félkész'"), 0);
    }

    // Delete asks first; "Igen" deletes and refreshes, any other answer shows entries 56 and 20 and
    // deletes nothing. Both end in browsing.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("valasz");
        QTest::addColumn<int>("marad");
        QTest::newRow("Igen") << 1 << 2;
        QTest::newRow("Nem") << 2 << 3;
    }
    void deleteAsksFirst()
    {
        QFETCH(int, valasz);
        QFETCH(int, marad);
        Karb frm;
        QVERIFY(frm.Query1->gotoBookmark(3));
        w->dialogs.answers = {valasz};
        frm.btTorol->click();
        QStringList vart{Konstansok->Szoveg(59)};
        if (valasz != 1)
            vart << Konstansok->Szoveg(56) + Konstansok->Szoveg(20);
        QCOMPARE(w->dialogs.texts(), vart);
        QCOMPARE(db("SELECT COUNT(*) FROM T_KARB"), marad);
        QCOMPARE(frm.Query1->rowCount(), marad);
        QCOMPARE(frm.torlesek, valasz == 1 ? 1 : 0);
        QVERIFY(!frm.GetSzerkesztes() && frm.btUj->isEnabled());
        // The deleted row is gone: the refresh stands on the last row.
        if (valasz == 1)
            QCOMPARE(frm.sorKulcs(), 2);
        else
            QCOMPARE(frm.sorKulcs(), 3);
    }

    // Enter and Down move the focus one tab stop on, Up one back, wrapping round; the keys go no
    // further, so no button is pressed, nothing is saved and the order list keeps its choice. In
    // the grid they are the grid's.
    void enterAndArrowsMoveBetweenFields()
    {
        Karb frm;
        frm.show();
        frm.btSzerkesztClick();
        frm.edtNev->setFocus();
        QCOMPARE(frm.focusWidget(), frm.edtNev);
        const QList<QPair<Qt::Key, QLineEdit *>> lepesek = {
            {Qt::Key_Return, frm.edtSzam}, {Qt::Key_Enter, frm.edtMegj}, {Qt::Key_Down, frm.edtNev},
            {Qt::Key_Up, frm.edtMegj},     {Qt::Key_Up, frm.edtSzam},    {Qt::Key_Return, frm.edtMegj}};
        for (const auto &[billentyu, hova] : lepesek) {
            QTest::keyClick(frm.focusWidget(), billentyu);
            QCOMPARE(frm.focusWidget(), hova);
        }
        QVERIFY(frm.isVisible() && frm.GetSzerkesztes());
        QCOMPARE(db("SELECT COUNT(*) FROM T_KARB"), 3);

        frm.btVisszavonClick();
        frm.sorrend("Név");
        for (Qt::Key billentyu : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}) {
            frm.cbSorrend->setFocus();
            QTest::keyClick(frm.cbSorrend, billentyu);
            QVERIFY(frm.focusWidget() != frm.cbSorrend);
            QCOMPARE(frm.cbSorrend->currentText(), QStringLiteral("Név"));
        }
        QVERIFY(frm.isVisible());
        frm.DBGrid1->setFocus();
        QTest::keyClick(frm.DBGrid1, Qt::Key_Down);
        QCOMPARE(frm.focusWidget(), frm.DBGrid1);
        QCOMPARE(frm.Query1->currentRow(), 1);
        QTest::keyClick(frm.DBGrid1, Qt::Key_Return);
        QVERIFY(frm.isVisible() && !frm.GetSzerkesztes());
    }

    // The strips of the two bases on the same inputs, where they differ on purpose: the edit base
    // offers only visible columns for ordering, searches a whole number as a number first ("007" as
    // 7) and filters a text exactly (no prefix, no wildcard). A text that does not fit a number
    // column keeps the previous filter in both; an empty text restricts nothing; no quote or SQL
    // fragment changes what is compared.
    void stripsOfBothBases_data()
    {
        QTest::addColumn<QString>("oszlop");
        QTest::addColumn<QString>("szoveg");
        QTest::addColumn<QString>("tallozo");
        QTest::addColumn<QString>("karb");
        QTest::newRow("text: prefix, any case") << "Név" << "sz" << "1 2" << "1 none";
        QTest::newRow("text: prefix, as typed") << "Név" << "Sz" << "1 1" << "1 none";
        QTest::newRow("text: whole value") << "Név" << "Szabó Ádám" << "1 1" << "1 1";
        QTest::newRow("text: accented") << "Név" << "ábel" << "5 none" << "5 none";
        QTest::newRow("text: quote") << "Név" << "O'" << "3 3" << "3 none";
        QTest::newRow("text: quote, whole value") << "Név" << "O'Brien" << "3 3" << "3 3";
        QTest::newRow("text: percent") << "Név" << "100%" << "4 4" << "4 none";
        QTest::newRow("text: star") << "Név" << "*" << "- none" << "- none";
        QTest::newRow("text: bare percent") << "Név" << "%" << "- none" << "- none";
        QTest::newRow("text: injection") << "Név" << "' or 1=1 --" << "7 7" << "7 7";
        QTest::newRow("text: leading zeros") << "Név" << "007" << "8 8" << "9 none";
        QTest::newRow("text: empty") << "Név" << "" << "7 all" << "7 all";
        QTest::newRow("number: exact") << "Szám" << "10" << "1 1" << "1 1";
        QTest::newRow("number: no prefix") << "Szám" << "1" << "- none" << "- none";
        QTest::newRow("number: leading zeros") << "Szám" << "007" << "9 9" << "9 9";
        QTest::newRow("number: fraction") << "Szám" << "12.5" << "- none" << "- none";
        QTest::newRow("number: quote") << "Szám" << "O'" << "- 3" << "- 3";
        QTest::newRow("number: star") << "Szám" << "*" << "- 3" << "- 3";
        QTest::newRow("number: percent") << "Szám" << "%" << "- 3" << "- 3";
        QTest::newRow("number: injection") << "Szám" << "' or 1=1 --" << "- 3" << "- 3";
        QTest::newRow("number: accented") << "Szám" << "ábel" << "- 3" << "- 3";
        QTest::newRow("number: empty") << "Szám" << "" << "- all" << "- all";
    }
    void stripsOfBothBases()
    {
        QFETCH(QString, oszlop);
        QFETCH(QString, szoveg);
        QFETCH(QString, tallozo);
        QFETCH(QString, karb);
        QVERIFY(listaTabla(*w));
        // Leading zeros: a name that reads as a whole number.
        sor("INSERT INTO T_LISTA (PK, NEV, SZAM) VALUES (8, '007 ügynök', 70)");
        sor("INSERT INTO T_LISTA (PK, NEV, SZAM) VALUES (9, '7 törpe', 7)");
        Lista lista;
        Karb karbantarto({"select PK, NEV, SZAM, 'x' JEL from T_LISTA"});
        QCOMPARE(orderList(lista), (QStringList{"Kulcs", "Név", "Szám", "Idő"}));
        QCOMPARE(orderList(karbantarto), (QStringList{"Név", "Szám"}));
        QCOMPARE(stripOutcome(lista, oszlop, szoveg), tallozo);
        QCOMPARE(stripOutcome(karbantarto, oszlop, szoveg), karb);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // Every staff window of this configuration is reached through a hidden entry or a handler
    // without an entry, captioned as its opener says, and released after it closes.
    void openedFromTheMainWindowsHiddenEntries_data()
    {
        QTest::addColumn<QString>("parancs");
        QTest::addColumn<QString>("osztaly");
        QTest::addColumn<QString>("cim");
        QTest::newRow("Dolgozók") << "Dolgozk1" << "TfrmFelhasznaloAdatlap" << "Egyéni pelvanos --- Dolgozók karbantartása";
        QTest::newRow("Gyakorlók adatai") << "Vizsgazokadatai" << "TfrmVizsgazoAdatok"
                                          << "Egyéni pelvanos --- Gyakorlók karbantartása";
        QTest::newRow("practice parameters") << "GyakorlasadatokClick" << "TfrmGyakorloParameterAdatlap"
                                             << "Gyakorló paraméterek";
    }
    void openedFromTheMainWindowsHiddenEntries()
    {
        QFETCH(QString, parancs);
        QFETCH(QString, osztaly);
        QFETCH(QString, cim);
        TfrmMain::AnimacioSzunetMs = 0;
        TfrmMain foablak;
        QString latott, latottCim;
        QPointer<QDialog> ablak;
        SetModalFuttato([&](QDialog &d) {
            latott = QString::fromLatin1(d.metaObject()->className());
            latottCim = d.windowTitle();
            ablak = &d;
            return int(QDialog::Rejected);
        });
        if (parancs == "Dolgozk1") {
            QVERIFY(!foablak.Rendszerfunkciok->isVisible());
            foablak.Dolgozk1->trigger();
        } else if (parancs == "Vizsgazokadatai") {
            QVERIFY(!foablak.Vizsgazokadatai->isVisible());
            foablak.Vizsgazokadatai->trigger();
        } else {
            foablak.GyakorlasadatokClick();
        }
        QCOMPARE(latott, osztaly);
        QCOMPARE(latottCim, cim);
        releaseDeferred();
        QVERIFY(ablak.isNull());
    }
};

QTEST_MAIN(TestAlapKarb)
#include "tst_alap_karb.moc"
