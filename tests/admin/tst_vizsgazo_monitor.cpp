// The candidate monitor: which machines and headers its query lists, with the progress counts, the
// ordering on the counted columns, the commands offered by the current row's state, the multi-row
// suspend and continue with their question, no row selected at opening and after every refresh,
// "Letiltás" on
// the one selected row, and "Újraindítás" on the current row.
#include "support/TestSupport.h"
#include "GepekFixture.h"

#include "admin/VizsgazoMonitor.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"

#include <QComboBox>
#include <QHeaderView>

using fixture::uzenet;

namespace {
// Dialog texts written as message-table entries ("85+\rNév"); "egy" is the one-candidate message.
QStringList szovegek(const QStringList &kodok)
{
    QStringList l;
    for (const QString &k : kodok)
        l << (k == "egy" ? QStringLiteral("Ez a funkció egyszerre csak egy felhasználóra működik!") : uzenet(k));
    return l;
}
} // namespace

class TestVizsgazoMonitor : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    QMap<QString, int> vzs;   // candidates by letter
    QMap<QString, int> vfej;  // the first open header of the listed candidates

    // Listed: A runs on GÉP-2 (subject run with 2 of 3 questions final, a group run after it), B is
    // suspended on GÉP-3 (an ended header, then an open run on group 101 in explanation mode), C
    // runs on GÉP-4. Not listed: D on GÉP-5 has only ended headers, E sits on the inactive GÉP-6,
    // F is on no machine.
    void hatGyakorlo()
    {
        QVERIFY(fixture::bank());
        const QStringList nevek{"Antal Anna", "Bíró Béla", "Cser Cecília", "Dénes Dóra", "Erdős Emil", "Fodor Ferenc"};
        for (int i = 0; i < nevek.size(); ++i) {
            vzs[QString(QChar('A' + i))] = gepek::gyakorlo(nevek[i]);
            QVERIFY(vzs[QString(QChar('A' + i))] > 0);
        }
        const fixture::Naplo a = fixture::naplo(*w, 0, "V", vzs["A"]);
        QCOMPARE(a.tetelek.size(), 3);
        QVERIFY(fixture::valaszol(a.tetelek[0], {2}) && fixture::valaszol(a.tetelek[1], {1, 3}));
        QVERIFY(fixture::valaszol(a.tetelek[2], {1}, false));
        vfej["A"] = a.vfej;
        QVERIFY(gepek::fej(*w, vzs["A"], "nyitott", 100, "M"));
        QVERIFY(gepek::fej(*w, vzs["B"], "lezart"));
        vfej["B"] = gepek::fej(*w, vzs["B"], "nyitott", 101, "M");
        vfej["C"] = gepek::fej(*w, vzs["C"]);
        QVERIFY(gepek::fej(*w, vzs["D"], "lezart"));
        QVERIFY(gepek::fej(*w, vzs["E"]));
        QVERIFY(gepek::fej(*w, vzs["F"]));
        for (int i = 0; i < 5; ++i) {
            const QString b(QChar('A' + i));
            QVERIFY(gepek::gep(2 + i, QString("GÉP-%1").arg(2 + i), i != 4, vzs[b], QString("10.0.0.%1").arg(2 + i)));
        }
        const QMap<QString, int> allapotok{{"A", 7}, {"B", 12}, {"C", 7}, {"D", 5}, {"E", 7}, {"F", 1}};
        for (auto it = allapotok.begin(); it != allapotok.end(); ++it)
            QVERIFY(gepek::allapot(*w, vzs[it.key()], it.value()));
    }
    // The states of A, B and C as "A:7,B:12,C:7".
    QString allapotok() const
    {
        QStringList l;
        for (const char *b : {"A", "B", "C"})
            l << QString(b) + ":" + QString::number(DM->GetVizsgazoAllapot(vzs[b]));
        return l.join(',');
    }
    static void sorrend(TfrmVizsgazoMonitor &frm, const QString &cim)
    {
        frm.cbSorrend->setCurrentIndex(frm.cbSorrend->findText(cim));
        frm.cbSorrendChange();
    }
    // Shown, ordered by name (A, B, C from the top).
    static void megnyit(TfrmVizsgazoMonitor &frm)
    {
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        sorrend(frm, "Gyakorló neve");
    }
    // Clicks on rows as a user does: "B" a plain click, "^B" a Ctrl+click.
    static void kattint(TfrmVizsgazoMonitor &frm, const QString &kattintasok)
    {
        for (const QString &k : kattintasok.split(' ', Qt::SkipEmptyParts)) {
            const bool ctrl = k.startsWith('^');
            const int sor = k.back().unicode() - 'A';
            const QRect r = frm.DBGrid1->visualRect(frm.DataSource1->index(sor, 1));
            QTest::mouseClick(frm.DBGrid1->viewport(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier,
                              r.center());
        }
    }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        DM->SetAktFelhasznalo(1);
        vzs.clear();
        vfej.clear();
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    // One row per active machine with a candidate who has an open header; the row shows that
    // candidate's first open header with its progress and how many open headers are left.
    void listsTheFirstOpenHeader()
    {
        hatGyakorlo();
        TfrmVizsgazoMonitor frm;
        sorrend(frm, "Gyakorló neve");
        QCOMPARE(frm.Query1->rowCount(), 3);
        const int kerdesek = w->scalar("SELECT VIZ_KERDESEKSZAMA FROM VIZSGATARGYAK WHERE VIZ_PK=10").toInt();
        struct Sor { QString nev, allapot, krc, mod, gep; int megvalaszolt, hatra; };
        const QList<Sor> vart{
            {"Antal Anna", "Fut", "", "Vizsgaszigorú gyakorlómód", "GÉP-2", 2, 2},
            {"Bíró Béla", "Felfüggesztve", "Táblák", "Gyakorló mód", "GÉP-3", 0, 1},
            {"Cser Cecília", "Fut", "", "Vizsgaszigorú gyakorlómód", "GÉP-4", 0, 1},
        };
        for (int i = 0; i < vart.size(); ++i) {
            const Sor &v = vart[i];
            auto ertek = [&](const char *mezo) { return frm.Query1->value(i, mezo); };
            QCOMPARE(ertek("VZS_NEV").toString(), v.nev);
            QCOMPARE(ertek("VFEJ_PK").toInt(), vfej[QString(QChar('A' + i))]);
            QCOMPARE(ertek("ALL_MEGNEVEZES").toString(), v.allapot);
            QCOMPARE(ertek("KAT_NEV").toString(), QString("B kategória"));
            QCOMPARE(ertek("VIZ_NEV").toString(), QString("Közlekedési ismeretek"));
            QCOMPARE(ertek("KRC_NEV").toString(), v.krc);
            QCOMPARE(ertek("Mod").toString(), v.mod);
            QCOMPARE(ertek("GEP_NEV").toString(), v.gep);
            QCOMPARE(ertek("VIZ_KERDESEKSZAMA").toInt(), kerdesek);
            QCOMPARE(ertek("MEGVALASZOLT").toInt(), v.megvalaszolt);
            QCOMPARE(ertek("VIZ_HATRA").toInt(), v.hatra);
        }
        // The name is the first shown column; the key and the mode stay hidden.
        QCOMPARE(frm.DataSource1->headerData(1, Qt::Horizontal).toString(), QString("Gyakorló neve"));
        QVERIFY(frm.DBGrid1->isColumnHidden(0) && frm.DBGrid1->isColumnHidden(2));
    }

    // Every column is offered for ordering except the calculated mode, hidden ones included; the
    // order line goes after the query's empty last line, and the counted columns order on their
    // aliases.
    void ordersOnEveryColumnButTheMode()
    {
        hatGyakorlo();
        TfrmVizsgazoMonitor frm;
        QVERIFY(!frm.Panel5->listSorrend.contains("Mod"));
        QCOMPARE(frm.Panel5->listSorrend.size(), frm.DataSource1->columnCount() - 1);
        QVERIFY(frm.cbSorrend->findText("Iktatószám") >= 0 && frm.cbSorrend->findText("VZS_PK") >= 0);
        for (int i = 0; i < frm.cbSorrend->count(); ++i) {
            frm.cbSorrend->setCurrentIndex(i);
            frm.cbSorrendChange();
            QCOMPARE(frm.Query1->rowCount(), 3);
        }
        sorrend(frm, "Megválaszolt");
        QCOMPARE(frm.Query1->sql().mid(frm.Query1->sql().size() - 2), (QStringList{"", "order by MEGVALASZOLT"}));
        QCOMPARE(frm.Query1->value(2, "VZS_NEV").toString(), QString("Antal Anna"));
        sorrend(frm, "Befejezetlen vizsgatárgyak");
        QCOMPARE(frm.Query1->sql().last(), QString("order by VIZ_HATRA"));
        QCOMPARE(frm.Query1->value(2, "VZS_NEV").toString(), QString("Antal Anna"));
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // The current row's state decides which commands show and which are enabled.
    void buttonRule_data()
    {
        QTest::addColumn<int>("allapot");       // 0: nobody on a machine
        QTest::addColumn<bool>("felfuggeszt");  // "Felfüggeszt" shown
        QTest::addColumn<bool>("felfEnabled");
        QTest::addColumn<bool>("tobbi");        // "Folytatás", "Letiltás", "Újraindítás" shown and enabled
        QTest::newRow("suspended") << 12 << false << false << true;
        QTest::newRow("running") << 7 << true << true << false;
        QTest::newRow("waiting") << 5 << true << false << false;
        QTest::newRow("stopped") << 13 << true << false << false;
        QTest::newRow("restart asked") << 14 << true << false << false;
        QTest::newRow("empty list") << 0 << true << false << false;
    }
    void buttonRule()
    {
        QFETCH(int, allapot);
        QFETCH(bool, felfuggeszt);
        QFETCH(bool, felfEnabled);
        QFETCH(bool, tobbi);
        hatGyakorlo();
        QVERIFY(w->exec("UPDATE GEPEK SET GEP_VZS_PK_FK=NULL WHERE GEP_PK<>2"));
        if (allapot)
            QVERIFY(gepek::allapot(*w, vzs["A"], allapot));
        else
            QVERIFY(w->exec("UPDATE GEPEK SET GEP_VZS_PK_FK=NULL"));
        TfrmVizsgazoMonitor frm;
        QCOMPARE(frm.Query1->rowCount(), allapot ? 1 : 0);
        QCOMPARE(!frm.btFelfuggesztes->isHidden(), felfuggeszt);
        QCOMPARE(frm.btFelfuggesztes->isEnabled(), felfEnabled);
        for (QPushButton *b : {frm.btFolytatas, frm.btLetiltas, frm.btUjrainditas}) {
            QCOMPARE(!b->isHidden(), tobbi);
            QCOMPARE(b->isEnabled(), tobbi);
        }
    }

    // Suspend and continue act on every selected row: the question names them in the list's
    // order, whatever order they were clicked in. Whatever the answer, the list is read again and
    // the selection is gone; a refusal for one candidate does not stop the others.
    void suspendAndContinue_data()
    {
        QTest::addColumn<QString>("gomb");
        QTest::addColumn<QString>("kattintasok");
        QTest::addColumn<int>("valasz");
        QTest::addColumn<QString>("kozben");   // run while the question is open
        QTest::addColumn<QStringList>("uzenetek");
        QTest::addColumn<QString>("utana");
        const QString nevek = "+\rAntal Anna, Bíró Béla, Cser Cecília";
        QTest::newRow("suspend three, bottom first")
            << "Felfüggeszt" << "C ^B ^A" << 1 << "" << QStringList{"85" + nevek} << "A:12,B:12,C:12";
        QTest::newRow("suspend declined")
            << "Felfüggeszt" << "B ^C ^A" << 2 << "" << QStringList{"85" + nevek} << "A:7,B:12,C:7";
        QTest::newRow("continue three")
            << "Folytatás" << "C ^A ^B" << 1 << "" << QStringList{"86" + nevek} << "A:7,B:7,C:7";
        QTest::newRow("continue, one refused")
            << "Folytatás" << "C ^A ^B" << 1 << "UPDATE VIZSGAZOK SET VZS_AKTIV='N' WHERE VZS_NEV='Antal Anna'"
            << QStringList{"86" + nevek, "97+81"} << "A:7,B:7,C:7";
        QTest::newRow("suspend one")
            << "Felfüggeszt" << "A" << 1 << "" << QStringList{"85+\rAntal Anna"} << "A:12,B:12,C:7";
    }
    void suspendAndContinue()
    {
        QFETCH(QString, gomb);
        QFETCH(QString, kattintasok);
        QFETCH(int, valasz);
        QFETCH(QString, kozben);
        QFETCH(QStringList, uzenetek);
        QFETCH(QString, utana);
        hatGyakorlo();
        TfrmVizsgazoMonitor frm;
        megnyit(frm);
        kattint(frm, kattintasok);
        QCOMPARE(frm.KivalasztottSorok().size(), kattintasok.count(' ') + 1);
        w->dialogs.answers = {valasz};
        w->dialogs.onShow = [&](const FakeDialogs::Shown &s) {
            if (s.kind == "megerosites") {
                QVERIFY(w->exec("INSERT INTO GEPEK (GEP_PK, GEP_NEV, GEP_AKTIV, GEP_VZS_PK_FK) "
                                "SELECT 9, 'GÉP-9', 'I', VZS_PK FROM VIZSGAZOK WHERE VZS_NEV='Fodor Ferenc'"));
                if (!kozben.isEmpty())
                    QVERIFY(w->exec(kozben));
            }
        };
        QPushButton *b = gomb == "Felfüggeszt" ? frm.btFelfuggesztes : frm.btFolytatas;
        QVERIFY(b->isVisible() && b->isEnabled());
        b->click();
        w->dialogs.onShow = {};
        QCOMPARE(w->dialogs.texts(), szovegek(uzenetek));
        QCOMPARE(allapotok(), utana);
        // Read again: the machine added meanwhile shows; the selection is gone, so pressing again
        // asks nothing and changes nothing.
        QCOMPARE(frm.Query1->rowCount(), 4);
        QVERIFY(frm.KivalasztottSorok().isEmpty());
        QVERIFY(frm.Query1->currentRow() >= 0);
        w->dialogs.clear();
        frm.btFelfuggesztesClick();
        frm.btFolytatasClick();
        QVERIFY(w->dialogs.shown.isEmpty());
        QCOMPARE(allapotok(), utana);
    }

    // At opening the first row is current and no row is selected, also after a new order: the
    // commands that need a selection do nothing (or say that one row is needed) until the user
    // picks a row, and then they name only that row's candidate.
    void nothingSelectedAtOpening_data()
    {
        QTest::addColumn<int>("elsoAllapot");   // A's state; A is the first row
        QTest::addColumn<QString>("gomb");
        QTest::addColumn<QStringList>("elotte");   // the messages before a row is picked
        QTest::addColumn<QString>("kattintas");
        QTest::addColumn<QString>("kerdes");
        QTest::newRow("running") << 7 << "Felfüggeszt" << QStringList{} << "C" << "85+\rCser Cecília";
        QTest::newRow("suspended") << 12 << "Folytatás" << QStringList{"egy"} << "B" << "86+\rBíró Béla";
    }
    void nothingSelectedAtOpening()
    {
        QFETCH(int, elsoAllapot);
        QFETCH(QString, gomb);
        QFETCH(QStringList, elotte);
        QFETCH(QString, kattintas);
        QFETCH(QString, kerdes);
        hatGyakorlo();
        QVERIFY(gepek::allapot(*w, vzs["A"], elsoAllapot));
        const QString kezdet = allapotok();
        TfrmVizsgazoMonitor frm;
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QCOMPARE(frm.Query1->currentRow(), 0);
        QVERIFY(frm.KivalasztottSorok().isEmpty());
        sorrend(frm, "Gyakorló neve");
        QCOMPARE(frm.Query1->value("VZS_PK").toInt(), vzs["A"]);
        QVERIFY(frm.KivalasztottSorok().isEmpty());

        // The current row still decides the buttons.
        QPushButton *b = gomb == "Felfüggeszt" ? frm.btFelfuggesztes : frm.btFolytatas;
        QVERIFY(b->isVisible() && b->isEnabled());
        b->click();
        if (frm.btLetiltas->isVisible())
            frm.btLetiltas->click();
        QCOMPARE(w->dialogs.texts(), szovegek(elotte));
        QCOMPARE(allapotok(), kezdet);

        w->dialogs.clear();
        kattint(frm, kattintas);
        w->dialogs.answers = {2};
        b->click();
        QCOMPARE(w->dialogs.texts(), szovegek({kerdes}));
        QCOMPARE(allapotok(), kezdet);
    }

    // "Fr&issít" keeps the current row but not the selection: the commands that need a selection
    // find none until the user picks rows again.
    void refreshDropsTheSelection()
    {
        hatGyakorlo();
        QVERIFY(gepek::allapot(*w, vzs["C"], 12));
        TfrmVizsgazoMonitor frm;
        megnyit(frm);
        kattint(frm, "A ^C");
        QCOMPARE(frm.KivalasztottSorok(), (QList<int>{0, 2}));
        frm.btFrissit->click();
        QVERIFY(frm.KivalasztottSorok().isEmpty());
        QCOMPARE(frm.Query1->currentRow(), 2);
        // The current row still decides the buttons.
        QVERIFY(frm.btLetiltas->isVisible() && frm.btLetiltas->isEnabled());
        frm.btFelfuggesztesClick();
        frm.btFolytatasClick();
        frm.btLetiltas->click();
        QCOMPARE(w->dialogs.texts(), szovegek({"egy"}));
        QCOMPARE(allapotok(), QStringLiteral("A:7,B:12,C:12"));
        kattint(frm, "B");
        QCOMPARE(frm.KivalasztottSorok(), QList<int>{1});
    }

    // "Letiltás" needs exactly one selected row and acts on that row, also when a Ctrl+click left
    // the current row elsewhere; only a suspended row is declared finished, and the list is not
    // read again.
    void declareFinished_data()
    {
        QTest::addColumn<QString>("kattintasok");
        QTest::addColumn<int>("valasz");
        QTest::addColumn<QStringList>("uzenetek");
        QTest::addColumn<QString>("utana");
        const QStringList kerdes{"87"};
        QTest::newRow("two selected") << "B ^C" << 1 << QStringList{"egy"} << "A:7,B:12,C:12";
        QTest::newRow("none selected") << "B ^B" << 1 << QStringList{"egy"} << "A:7,B:12,C:12";
        QTest::newRow("one suspended") << "C" << 1 << kerdes << "A:7,B:12,C:13";
        QTest::newRow("the selected row, not the current one") << "C ^B ^B" << 1 << kerdes << "A:7,B:12,C:13";
        QTest::newRow("declined") << "C" << 2 << kerdes << "A:7,B:12,C:12";
        QTest::newRow("selected row not suspended") << "A ^B ^B" << 1 << QStringList{} << "A:7,B:12,C:12";
    }
    void declareFinished()
    {
        QFETCH(QString, kattintasok);
        QFETCH(int, valasz);
        QFETCH(QStringList, uzenetek);
        QFETCH(QString, utana);
        hatGyakorlo();
        QVERIFY(gepek::allapot(*w, vzs["C"], 12));
        TfrmVizsgazoMonitor frm;
        megnyit(frm);
        kattint(frm, kattintasok);
        QVERIFY(frm.btLetiltas->isVisible() && frm.btLetiltas->isEnabled());
        w->dialogs.answers = {valasz};
        frm.btLetiltas->click();
        QCOMPARE(w->dialogs.texts(), szovegek(uzenetek));
        QCOMPARE(allapotok(), utana);
        QCOMPARE(frm.Query1->value(2, "ALL_PK").toInt(), 12);
    }

    // "Újraindítás" asks for the current row while the list shows it suspended, and does not read
    // the list again.
    void restart_data()
    {
        QTest::addColumn<int>("sor");
        QTest::addColumn<int>("valasz");
        QTest::addColumn<QStringList>("uzenetek");
        QTest::addColumn<QString>("utana");
        QTest::newRow("suspended, yes") << 1 << 1 << QStringList{"88"} << "A:7,B:14,C:7";
        QTest::newRow("suspended, no") << 1 << 2 << QStringList{"88"} << "A:7,B:12,C:7";
        QTest::newRow("running row") << 0 << 1 << QStringList{} << "A:7,B:12,C:7";
    }
    void restart()
    {
        QFETCH(int, sor);
        QFETCH(int, valasz);
        QFETCH(QStringList, uzenetek);
        QFETCH(QString, utana);
        hatGyakorlo();
        TfrmVizsgazoMonitor frm;
        sorrend(frm, "Gyakorló neve");
        frm.Query1->setCurrentRow(sor);
        w->dialogs.answers = {valasz};
        frm.btUjrainditasClick();
        QCOMPARE(w->dialogs.texts(), szovegek(uzenetek));
        QCOMPARE(allapotok(), utana);
        QCOMPARE(frm.Query1->value(1, "ALL_PK").toInt(), 12);
    }

    // The main window's hidden entry opens the monitor with its caption and releases it afterwards.
    void openedFromTheMainWindow()
    {
        const gepek::Megnyitas m = gepek::fomenubol(&TfrmMain::Monitor);
        QCOMPARE(m.osztaly, QString("TfrmVizsgazoMonitor"));
        QCOMPARE(m.felirat, AlkalmazasCim() + Konstansok->Szoveg(112));
        QVERIFY(m.felszabadult);
    }
};

QTEST_MAIN(TestVizsgazoMonitor)
#include "tst_vizsgazo_monitor.moc"
