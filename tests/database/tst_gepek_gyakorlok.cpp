// Machines and candidates in the database: marking a machine active by name (machine 1 takes an
// unknown name), attaching and separating candidates, candidate states, the release and removal at
// the end of a run (candidate 1 and its history survive), and candidate maintenance.
#include "support/TestSupport.h"
#include "NaploFixture.h"

#include "data/KonstansUnit.h"

#include <QtTest>

namespace {

QString gep1Neve(TestWorld &w) { return fixture::szoveg(w, "SELECT GEP_NEV FROM GEPEK WHERE GEP_PK = 1"); }
int gyakorloGepe(TestWorld &w, int vzs) { return w.scalar("SELECT GEP_PK FROM GEPEK WHERE GEP_VZS_PK_FK = ?", {vzs}).toInt(); }
int allapot(int vzs) { return DM->GetVizsgazoAllapot(vzs); }
QString k(int a) { return Konstansok->Szoveg(a); }

} // namespace

class TestGepekGyakorlok : public QObject {
    Q_OBJECT
private slots:
    void gepAktivalas_data();
    void gepAktivalas();
    void kapcsolas();
    void allapotok_data();
    void allapotok();
    void levalasztasTorlesMegtartjaAzEgyest();
    void masikGyakorloLevalasztasa();
    void gyakorloKarbantartas();
};

void TestGepekGyakorlok::gepAktivalas_data()
{
    QTest::addColumn<QString>("nev");      // "@1": the name machine 1 was built with
    QTest::addColumn<bool>("aktival");
    QTest::addColumn<int>("eredmeny");
    QTest::addColumn<QString>("gep1Nev");  // machine 1's name afterwards
    QTest::addColumn<QString>("aktivak");  // keys of the active machines afterwards
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("saját név") << "@1" << true << 1 << "@1" << "1" << "";
    QTest::newRow("ismeretlen nevet az 1-es gép veszi át") << "MÁSIK-GÉP" << true << 1 << "MÁSIK-GÉP" << "1" << "";
    QTest::newRow("másik gép neve") << "TEREM-2" << true << 2 << "@1" << "2" << "";
    QTest::newRow("kikapcsolás") << "@1" << false << 1 << "@1" << "" << "";
    QTest::newRow("ismeretlen név kikapcsolása") << "SEHOL" << false << 0 << "@1" << "" << "15+19";
}

void TestGepekGyakorlok::gepAktivalas()
{
    QFETCH(QString, nev);
    QFETCH(bool, aktival);
    QFETCH(int, eredmeny);
    QFETCH(QString, gep1Nev);
    QFETCH(QString, aktivak);
    QFETCH(QString, uzenet);
    TestWorld w;
    const QString eredeti = gep1Neve(w);
    QVERIFY(w.exec("INSERT INTO GEPEK (GEP_PK, GEP_NEV) VALUES (2, 'TEREM-2')"));
    const QString n = nev == "@1" ? eredeti : nev;
    QCOMPARE(aktival ? DM->GepAktival(n) : DM->GepDeaktival(n), eredmeny);
    QCOMPARE(gep1Neve(w), gep1Nev == "@1" ? eredeti : gep1Nev);
    QCOMPARE(w.scalar("SELECT LIST(GEP_PK, ',') FROM GEPEK WHERE GEP_AKTIV = 'I'").toString(), aktivak);
    QCOMPARE(w.dialogs.texts().join('|'), uzenet.isEmpty() ? QString() : k(15) + k(19));
}

void TestGepekGyakorlok::kapcsolas()
{
    TestWorld w;
    DM->SetAktFelhasznalo(1);
    const int masik = DM->UjVizsgazo("Kiss Éva");
    QVERIFY(masik > 1);
    QVERIFY(w.exec("INSERT INTO GEPEK (GEP_PK, GEP_NEV, GEP_AKTIV) VALUES (2, 'TEREM-2', 'I')"));

    QVERIFY(DM->VizsgazoGepKapcsol(1, 1, 1));
    QCOMPARE(gyakorloGepe(w, 1), 1);
    QCOMPARE(allapot(1), 5);
    QVERIFY(DM->VizsgazoGepKapcsol(1, 1, 1));            // again: still attached, nothing refused
    QVERIFY(w.dialogs.shown.isEmpty());

    QVERIFY(!DM->VizsgazoGepKapcsol(masik, 1, 1));       // the machine is taken
    QVERIFY(!DM->VizsgazoGepSzetkapcsol(masik, 1, 1));   // that candidate is not on it
    QVERIFY(!DM->VizsgazoGepKapcsol(1, 9, 1));           // no such machine
    QCOMPARE(w.dialogs.texts(), (QStringList{k(65) + k(66) + k(68), k(65) + k(67) + k(68), k(65) + k(66) + k(68)}));
    QCOMPARE(allapot(masik), 1);

    // A candidate attached elsewhere moves over instead of sitting on two machines.
    QVERIFY(DM->VizsgazoGepKapcsol(1, 2, 1));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM GEPEK WHERE GEP_VZS_PK_FK = 1").toInt(), 1);
    QCOMPARE(gyakorloGepe(w, 1), 2);

    QVERIFY(DM->VizsgazoGepSzetkapcsol(1, 2, 1));
    QCOMPARE(gyakorloGepe(w, 1), 0);
    QCOMPARE(allapot(1), 4);
    QVERIFY(DM->VizsgazoGepKapcsol(masik, 1, 1));
    QCOMPARE(gyakorloGepe(w, masik), 1);
}

void TestGepekGyakorlok::allapotok_data()
{
    QTest::addColumn<int>("vzs");
    QTest::addColumn<int>("uj");
    QTest::addColumn<bool>("eredmeny");
    QTest::addColumn<int>("utana");
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("fut") << 1 << 7 << true << 7 << "";
    QTest::newRow("felfüggesztett") << 1 << 12 << true << 12 << "";
    QTest::newRow("befejezett") << 1 << 13 << true << 13 << "";
    QTest::newRow("újraindított") << 1 << 14 << true << 14 << "";
    QTest::newRow("ismeretlen állapot") << 1 << 9 << false << 1 << "18";
    QTest::newRow("nincs ilyen gyakorló") << 55 << 7 << false << 0 << "97+81";
}

void TestGepekGyakorlok::allapotok()
{
    QFETCH(int, vzs);
    QFETCH(int, uj);
    QFETCH(bool, eredmeny);
    QFETCH(int, utana);
    QFETCH(QString, uzenet);
    TestWorld w;
    QCOMPARE(DM->SetVizsgazoAllapot(vzs, uj, 0), eredmeny);
    QCOMPARE(allapot(vzs), utana);
    QCOMPARE(w.dialogs.texts().join('|'), fixture::uzenet(uzenet));
}

// The end of a practice run releases candidate 1 and "removes" it: it stays, reset, with its result
// kept, and the next practice start attaches it again.
void TestGepekGyakorlok::levalasztasTorlesMegtartjaAzEgyest()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    const fixture::Naplo n = fixture::naplo(w);
    QCOMPARE(n.tetelek.size(), 3);
    QVERIFY(DM->VizsgazoGepKapcsol(1, 1, 1));
    QVERIFY(DM->SetAllapotFut(1, 0));
    QVERIFY(DM->VizsganaplofejKezdete(n.vfej));
    QVERIFY(fixture::valaszol(n.tetelek[0], {2}));
    QVERIFY(DM->VizsganaplofejVege(n.vfej));

    QVERIFY(DM->VizsgazoGepLevalasztTorol(1));
    QVERIFY(w.dialogs.shown.isEmpty());
    QCOMPARE(fixture::szoveg(w, "SELECT VZS_AKTIV FROM VIZSGAZOK WHERE VZS_PK = 1"), QString("I"));
    QCOMPARE(allapot(1), 1);
    QCOMPARE(gyakorloGepe(w, 1), 0);
    // The result stays for the result-sheet browser, but no longer counts as the candidate's open work.
    QCOMPARE(w.scalar("SELECT VFEJ_V_OSSZPONTSZAM FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ? AND VFEJ_VIZSGAVEGE IS NOT NULL",
                      {n.vfej}).toInt(), 3);
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ?", {n.vfej}).toInt(), 3);
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK WHERE VFEJ_VZS_PK_FK = 1 AND VFEJ_AKTIV = 'I'").toInt(), 0);

    // Without a machine there is nothing to release.
    QVERIFY(!DM->VizsgazoGepLevalasztTorol(1));

    // The next start works as the first one did.
    const fixture::Naplo masodik = fixture::naplo(w);
    QCOMPARE(masodik.tetelek.size(), 3);
    QVERIFY(DM->VizsgazoGepKapcsol(1, 1, 1));
    QCOMPARE(allapot(1), 5);
    QVERIFY(w.dialogs.shown.isEmpty());
}

void TestGepekGyakorlok::masikGyakorloLevalasztasa()
{
    TestWorld w;
    DM->SetAktFelhasznalo(1);
    const int vzs = DM->UjVizsgazo("Nagy Ödön");
    QVERIFY(DM->VizsgazoGepKapcsol(vzs, 1, 1));
    QVERIFY(DM->VizsgazoGepLevalasztTorol(vzs));
    QCOMPARE(fixture::szoveg(w, "SELECT VZS_AKTIV || VZS_ALL_PK_FK FROM VIZSGAZOK WHERE VZS_PK = ?", {vzs}), QString("N8"));
    QCOMPARE(gyakorloGepe(w, vzs), 0);
}

void TestGepekGyakorlok::gyakorloKarbantartas()
{
    TestWorld w;
    DM->SetAktFelhasznalo(1);
    const int vzs = DM->UjVizsgazo("Őri Árpád");
    QCOMPARE(vzs, 2);
    QCOMPARE(allapot(vzs), 1);
    QCOMPARE(w.scalar("SELECT SUBSTRING(VZS_SZIDONEV_LOG FROM 17) FROM VIZSGAZOK WHERE VZS_PK = ?", {vzs}).toString(),
             QString("Őri Árpád"));

    QVERIFY(DM->ModositVizsgazo(vzs, "Őri Árpádné"));
    QCOMPARE(w.scalar("SELECT VZS_NEV FROM VIZSGAZOK WHERE VZS_PK = ?", {vzs}).toString(), QString("Őri Árpádné"));
    QVERIFY(!DM->ModositVizsgazo(77, "Senki"));
    QCOMPARE(w.dialogs.texts(), QStringList{k(55) + k(81) + " / " + k(52)});
    w.dialogs.clear();

    // The practising candidate cannot be removed; one on a machine neither.
    QVERIFY(!DM->TorolGyakorlo(1, 1));
    QVERIFY(DM->VizsgazoGepKapcsol(vzs, 1, 1));
    QVERIFY(!DM->ModositVizsgazo(vzs, "Más"));
    QVERIFY(!DM->TorolGyakorlo(vzs, 1));
    QCOMPARE(w.dialogs.texts(), (QStringList{k(18), k(55) + k(51), k(56) + k(51)}));
    QVERIFY(DM->VizsgazoGepSzetkapcsol(vzs, 1, 1));
    QVERIFY(DM->TorolGyakorlo(vzs, 1));
    QCOMPARE(fixture::szoveg(w, "SELECT VZS_AKTIV FROM VIZSGAZOK WHERE VZS_PK = ?", {vzs}), QString("N"));

    // A user without the data-entry right adds no candidate.
    const int oktato = DM->UjFelhasznalo(6, "oktato", "x", "Oktató", 1);
    DM->SetAktFelhasznalo(oktato);
    w.dialogs.clear();
    QCOMPARE(DM->UjVizsgazo("Senki"), 0);
    QCOMPARE(w.dialogs.texts(), QStringList{k(54) + k(21)});
}

QTEST_MAIN(TestGepekGyakorlok)
#include "tst_gepek_gyakorlok.moc"
