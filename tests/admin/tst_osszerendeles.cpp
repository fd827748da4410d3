// Machine assignment: which machines, candidates and pairs are listed, the commands' enabling, attach
// and detach with their questions and the detach state gate, the refresh keeping each list's row,
// and the keys of a command taken before its question while the refresh moves the lists.
#include "support/TestSupport.h"
#include "GepekFixture.h"

#include "admin/Osszerendeles.h"
#include "admin/base/DataGrid.h"
#include "admin/base/Dataset.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using fixture::uzenet;

class TestOsszerendeles : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    QMap<QString, int> vzs;   // candidates by letter

    // Candidates A and B wait for a machine (state 1, open header); C is suspended on machine 4 and
    // D runs on machine 5; machines 2 and 3 are free.
    void negyGyakorlo()
    {
        QVERIFY(fixture::bank());
        for (const char *b : {"A", "B", "C", "D"}) {
            vzs[b] = gepek::gyakorlo(QString("Gyakorló ") + b);
            QVERIFY(vzs[b] > 0);
            QVERIFY(gepek::fej(*w, vzs[b]) > 0);
        }
        QVERIFY(gepek::gep(2, "GÉP-2", true, 0, "10.0.0.2"));
        QVERIFY(gepek::gep(3, "GÉP-3", true, 0, "10.0.0.3"));
        QVERIFY(gepek::gep(4, "GÉP-4", true, vzs["C"]));
        QVERIFY(gepek::gep(5, "GÉP-5", true, vzs["D"]));
        QVERIFY(gepek::allapot(*w, vzs["C"], 12));
        QVERIFY(gepek::allapot(*w, vzs["D"], 7));
    }
    // "{A}" and the like stand for the candidates' keys.
    QString kulcsokkal(QString s) const
    {
        for (auto it = vzs.begin(); it != vzs.end(); ++it)
            s.replace("{" + it.key() + "}", QString::number(it.value()));
        return s;
    }
    QString betukkel(QString s) const
    {
        for (auto it = vzs.begin(); it != vzs.end(); ++it)
            s.replace(QRegularExpression(QString(":%1\\b").arg(it.value())), ":" + it.key());
        return s;
    }
    // Machines 2-5 with their candidates, and the states of A-D, as "2:-,3:A,... A:1,B:1,...".
    QString kep() const
    {
        QStringList allapotok;
        for (const char *b : {"A", "B", "C", "D"})
            allapotok << QString(b) + ":" + QString::number(DM->GetVizsgazoAllapot(vzs[b]));
        return betukkel(gepek::gepenKi(*w, {2, 3, 4, 5})) + " " + allapotok.join(',');
    }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        DM->SetAktFelhasznalo(1);
        vzs.clear();
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        w.reset();
        TApplication::resetTerminating();
    }

    // Candidates are listed while their state is at most 4, they are active and have an active
    // header without an end time.
    void candidatesListed_data()
    {
        QTest::addColumn<int>("allapot");
        QTest::addColumn<bool>("aktiv");
        QTest::addColumn<QStringList>("fejek");
        QTest::addColumn<bool>("listazva");
        const QStringList nyitott{"nyitott"};
        QTest::newRow("new, open header") << 1 << true << nyitott << true;
        QTest::newRow("detached, open header") << 4 << true << nyitott << true;
        QTest::newRow("waiting") << 5 << true << nyitott << false;
        QTest::newRow("running") << 7 << true << nyitott << false;
        QTest::newRow("suspended") << 12 << true << nyitott << false;
        QTest::newRow("inactive") << 1 << false << nyitott << false;
        QTest::newRow("no header") << 1 << true << QStringList{} << false;
        QTest::newRow("ended header only") << 1 << true << QStringList{"lezart"} << false;
        QTest::newRow("inactive header only") << 1 << true << QStringList{"inaktiv"} << false;
        QTest::newRow("ended and open") << 4 << true << QStringList{"lezart", "nyitott"} << true;
    }
    void candidatesListed()
    {
        QFETCH(int, allapot);
        QFETCH(bool, aktiv);
        QFETCH(QStringList, fejek);
        QFETCH(bool, listazva);
        QVERIFY(fixture::bank());
        const int v = gepek::gyakorlo("Próba Péter");
        for (const QString &f : fejek)
            QVERIFY(gepek::fej(*w, v, f) > 0);
        QVERIFY(gepek::allapot(*w, v, allapot, aktiv));
        TfrmOsszerendeles frm;
        // Candidate 1 of the practice has no header and is never listed here.
        QCOMPARE(gepek::kulcsok(*frm.qryVizsgazok, "VZS_PK"), listazva ? QList<int>{v} : QList<int>{});
    }

    // Machines are offered while active and free; the pairs list shows every machine with a
    // candidate, active or not. The commands follow what the lists hold, at every refresh.
    void machinesPairsAndCommands()
    {
        negyGyakorlo();
        QVERIFY(gepek::gep(6, "GÉP-6", false));
        QVERIFY(gepek::gep(7, "GÉP-7", false, vzs["A"]));
        TfrmOsszerendeles frm;
        QCOMPARE(gepek::kulcsok(*frm.qryGepek, "GEP_PK"), (QList<int>{2, 3}));
        QList<int> parok = gepek::kulcsok(*frm.qryOsszerendelesek, "GEP_PK");
        std::sort(parok.begin(), parok.end());
        QCOMPARE(parok, (QList<int>{4, 5, 7}));
        QVERIFY(frm.btOsszerendel->isEnabled() && frm.btSzetvalaszt->isEnabled());
        QCOMPARE(frm.Timer1->interval(), 3000);
        QVERIFY(frm.Timer1->isActive());

        QVERIFY(w->exec("UPDATE GEPEK SET GEP_AKTIV='N' WHERE GEP_PK IN (2, 3)"));
        frm.btFrissitClick();
        QVERIFY(!frm.btOsszerendel->isEnabled() && frm.btSzetvalaszt->isEnabled());
        QVERIFY(w->exec("UPDATE GEPEK SET GEP_AKTIV='I' WHERE GEP_PK=2"));
        QVERIFY(w->exec("UPDATE VIZSGANAPLOFEJEK SET VFEJ_AKTIV='N'"));
        frm.btFrissitClick();
        QVERIFY(!frm.btOsszerendel->isEnabled());
        QVERIFY(w->exec("UPDATE GEPEK SET GEP_VZS_PK_FK=NULL"));
        frm.btFrissitClick();
        QVERIFY(!frm.btSzetvalaszt->isEnabled());
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // Each list stays on its row, found by key, wherever the row moved; a row that is gone leaves
    // its list on the first row.
    void refreshKeepsEachListsRow()
    {
        negyGyakorlo();
        TfrmOsszerendeles frm;
        QVERIFY(frm.qryGepek->gotoBookmark(3));
        QVERIFY(frm.qryVizsgazok->gotoBookmark(vzs["B"]));
        QVERIFY(frm.qryOsszerendelesek->gotoBookmark(5));
        QVERIFY(gepek::gep(1000, "GÉP-0", true));
        frm.btFrissitClick();
        QCOMPARE(frm.qryGepek->value("GEP_PK").toInt(), 3);
        QCOMPARE(frm.qryVizsgazok->value("VZS_PK").toInt(), vzs["B"]);
        QCOMPARE(frm.qryOsszerendelesek->value("GEP_PK").toInt(), 5);
        QCOMPARE(frm.DBGridGepek->currentIndex().row(), frm.qryGepek->currentRow());

        QVERIFY(w->exec(kulcsokkal("UPDATE GEPEK SET GEP_VZS_PK_FK={B} WHERE GEP_PK=3")));
        QVERIFY(gepek::allapot(*w, vzs["B"], 5));
        frm.btFrissitClick();
        QCOMPARE(frm.qryGepek->currentRow(), 0);
        QCOMPARE(frm.qryVizsgazok->currentRow(), 0);
        QCOMPARE(frm.qryOsszerendelesek->value("GEP_PK").toInt(), 5);

        // The timer's tick is this refresh (run here at a short interval instead of 3000 ms).
        QVERIFY(gepek::gep(1001, "GÉP-1001", true));
        frm.Timer1->start(5);
        QTRY_VERIFY(gepek::kulcsok(*frm.qryGepek, "GEP_PK").contains(1001));
    }

    // A refresh that fails reaches the error hook, which asks to reconnect; the lists are empty and
    // both commands disabled until the next tick reads them again.
    void failedRefreshTriesAgainAtTheNextTick()
    {
        negyGyakorlo();
        TfrmOsszerendeles frm;
        const QString fajl = w->db.path();
        QVERIFY(QFile::rename(fajl, fajl + ".el"));
        frm.Timer1->start(5);
        QTRY_VERIFY(!w->dialogs.shown.isEmpty());
        frm.Timer1->stop();
        QCOMPARE(w->dialogs.texts().first(), Konstansok->Szoveg(27));
        QVERIFY(frm.qryGepek->isEmpty() && frm.qryOsszerendelesek->isEmpty());
        QVERIFY(!frm.btOsszerendel->isEnabled() && !frm.btSzetvalaszt->isEnabled());
        QVERIFY(QFile::rename(fajl + ".el", fajl));
        frm.Timer1->start(5);
        QTRY_VERIFY(frm.btOsszerendel->isEnabled() && frm.btSzetvalaszt->isEnabled());
        QCOMPARE(gepek::kulcsok(*frm.qryGepek, "GEP_PK"), (QList<int>{2, 3}));
    }

    // Attach asks first; "Igen" attaches the current candidate to the current machine in state 5,
    // and the candidate moves to the pairs list. Detach of that pair brings them back in state 4.
    void attachAndDetach()
    {
        negyGyakorlo();
        TfrmOsszerendeles frm;
        QVERIFY(frm.qryGepek->gotoBookmark(3));
        QVERIFY(frm.qryVizsgazok->gotoBookmark(vzs["B"]));
        const QString elotte = kep();

        w->dialogs.answers = {2};
        frm.btOsszerendel->click();
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(69)});
        QCOMPARE(kep(), elotte);

        w->dialogs.answers = {1};
        frm.btOsszerendel->click();
        QCOMPARE(kep(), QString("2:-,3:B,4:C,5:D A:1,B:5,C:12,D:7"));
        QCOMPARE(gepek::kulcsok(*frm.qryVizsgazok, "VZS_PK"), QList<int>{vzs["A"]});
        QCOMPARE(gepek::kulcsok(*frm.qryGepek, "GEP_PK"), QList<int>{2});

        QVERIFY(frm.qryOsszerendelesek->gotoBookmark(3));
        w->dialogs.clear();
        w->dialogs.answers = {2};
        frm.btSzetvalaszt->click();
        QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(70)});
        QCOMPARE(kep(), QString("2:-,3:B,4:C,5:D A:1,B:5,C:12,D:7"));
        w->dialogs.answers = {1};
        frm.btSzetvalaszt->click();
        QCOMPARE(kep(), QString("2:-,3:-,4:C,5:D A:1,B:4,C:12,D:7"));
        QVERIFY(gepek::kulcsok(*frm.qryVizsgazok, "VZS_PK").contains(vzs["B"]));
        QCOMPARE(w->dialogs.shown.size(), 2);
    }

    // Only a waiting or suspended candidate may leave the machine; any other state is refused
    // before the question and writes nothing.
    void detachStateGate_data()
    {
        QTest::addColumn<int>("allapot");
        QTest::addColumn<bool>("szabad");
        QTest::newRow("waiting") << 5 << true;
        QTest::newRow("suspended") << 12 << true;
        QTest::newRow("running") << 7 << false;
        QTest::newRow("stopped") << 13 << false;
        QTest::newRow("restart asked") << 14 << false;
        QTest::newRow("new") << 1 << false;
    }
    void detachStateGate()
    {
        QFETCH(int, allapot);
        QFETCH(bool, szabad);
        negyGyakorlo();
        QVERIFY(gepek::allapot(*w, vzs["C"], allapot));
        TfrmOsszerendeles frm;
        QVERIFY(frm.qryOsszerendelesek->gotoBookmark(4));
        frm.btSzetvalaszt->click();
        if (szabad) {
            QCOMPARE(w->dialogs.texts(), QStringList{Konstansok->Szoveg(70)});
            QCOMPARE(kep(), QString("2:-,3:-,4:-,5:D A:1,B:1,C:4,D:7"));
        } else {
            QCOMPARE(w->dialogs.texts(), QStringList{uzenet("65+67+84")});
            QCOMPARE(kep(), QString("2:-,3:-,4:C,5:D A:1,B:1,C:%1,D:7").arg(allapot));
        }
    }

    // While the question is open another window changes the tables and the 3000 ms refresh runs,
    // moving a list off the chosen row. The command still acts on the rows chosen before the
    // question: what no longer fits is refused with its message, and nobody else is attached or
    // detached.
    void keysTakenBeforeTheQuestion_data()
    {
        QTest::addColumn<QString>("parancs");
        QTest::addColumn<QStringList>("kozben");
        QTest::addColumn<QString>("uzenet");
        QTest::addColumn<QString>("utana");
        QTest::addColumn<bool>("elmozdul");   // the refresh moves the list off the chosen row
        QTest::newRow("attach: the chosen machine is taken")
            << "Összerendel"
            << QStringList{"UPDATE GEPEK SET GEP_VZS_PK_FK={A} WHERE GEP_PK=3",
                           "UPDATE VIZSGAZOK SET VZS_ALL_PK_FK=5 WHERE VZS_PK={A}"}
            << "65+66+68" << "2:-,3:A,4:C,5:D A:5,B:1,C:12,D:7" << true;
        QTest::newRow("detach: the chosen pair is gone")
            << "Szétválaszt"
            << QStringList{"UPDATE GEPEK SET GEP_VZS_PK_FK=NULL WHERE GEP_PK=4",
                           "UPDATE VIZSGAZOK SET VZS_ALL_PK_FK=4 WHERE VZS_PK={C}"}
            << "65+67+84" << "2:-,3:-,4:-,5:D A:1,B:1,C:4,D:7" << true;
        QTest::newRow("detach: the candidate moved to another machine")
            << "Szétválaszt"
            << QStringList{"UPDATE GEPEK SET GEP_VZS_PK_FK=NULL WHERE GEP_PK=4",
                           "UPDATE GEPEK SET GEP_VZS_PK_FK={C} WHERE GEP_PK=2"}
            << "65+67+68" << "2:C,3:-,4:-,5:D A:1,B:1,C:12,D:7" << true;
        QTest::newRow("detach: the run starts")
            << "Szétválaszt" << QStringList{"UPDATE VIZSGAZOK SET VZS_ALL_PK_FK=7 WHERE VZS_PK={C}"}
            << "65+67+84" << "2:-,3:-,4:C,5:D A:1,B:1,C:7,D:7" << false;
    }
    void keysTakenBeforeTheQuestion()
    {
        QFETCH(QString, parancs);
        QFETCH(QStringList, kozben);
        QFETCH(QString, uzenet);
        QFETCH(QString, utana);
        QFETCH(bool, elmozdul);
        negyGyakorlo();
        TfrmOsszerendeles frm;
        QVERIFY(frm.qryGepek->gotoBookmark(3));
        QVERIFY(frm.qryVizsgazok->gotoBookmark(vzs["B"]));
        QVERIFY(frm.qryOsszerendelesek->gotoBookmark(4));
        bool lepett = false;
        w->dialogs.onShow = [&](const FakeDialogs::Shown &s) {
            if (s.kind != "megerosites")
                return;
            for (const QString &sql : kozben)
                QVERIFY(w->exec(kulcsokkal(sql)));
            frm.btFrissitClick();   // the timer's tick
            lepett = frm.qryGepek->value("GEP_PK").toInt() != 3 || frm.qryOsszerendelesek->value("GEP_PK").toInt() != 4;
        };
        (parancs == "Összerendel" ? frm.btOsszerendel : frm.btSzetvalaszt)->click();
        w->dialogs.onShow = {};
        QCOMPARE(lepett, elmozdul);
        QCOMPARE(w->dialogs.texts().value(1), fixture::uzenet(uzenet));
        QCOMPARE(kep(), utana);
    }

    // The main window's hidden entry opens the window with its caption and releases it afterwards.
    void openedFromTheMainWindow()
    {
        const gepek::Megnyitas m = gepek::fomenubol(&TfrmMain::GpekVizsgzkGyakorlksszerendelse1);
        QCOMPARE(m.osztaly, QString("TfrmOsszerendeles"));
        QCOMPARE(m.felirat, AlkalmazasCim() + Konstansok->Szoveg(114));
        QVERIFY(m.felszabadult);
    }
};

QTEST_MAIN(TestOsszerendeles)
#include "tst_osszerendeles.moc"
