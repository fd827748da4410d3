// Refusals of the user, candidate and machine procedures as the wrappers show them: each message
// names the real cause (a fixed row, an empty text, a missing key), and a refusal changes nothing.
// Texts of blanks only count as empty where a text is required.
#include "support/TestSupport.h"
#include "NaploFixture.h"

#include "data/KonstansUnit.h"

#include <QtTest>

namespace {

// Users, candidates and machines, one row per key, in key order.
QString adatok(TestWorld &w)
{
    return w.scalar("SELECT LIST(s, ' | ') FROM (SELECT FLH_PK || ':' || FLH_LOGIN || ':' || FLH_JELSZO || ':'"
                    " || FLH_JOG_PK_FK || FLH_AKTIV || FLH_BELEPVE AS s FROM FELHASZNALOK ORDER BY FLH_PK)").toString()
           + " / "
           + w.scalar("SELECT LIST(s, ' | ') FROM (SELECT VZS_PK || ':' || VZS_NEV || ':' || COALESCE(VZS_IKTATOSZAM, '-')"
                      " || ':' || VZS_ALL_PK_FK || VZS_AKTIV AS s FROM VIZSGAZOK ORDER BY VZS_PK)").toString()
           + " / "
           + w.scalar("SELECT LIST(s, ' | ') FROM (SELECT GEP_PK || ':' || GEP_NEV || ':' || GEP_AKTIV || ':'"
                      " || COALESCE(GEP_VZS_PK_FK, 0) AS s FROM GEPEK ORDER BY GEP_PK)").toString();
}

// One wrapper call by name; a Boolean result reads as 1 or 0.
int hivas(const QString &nev, const QVariantList &a)
{
    if (nev == "Authentikacio")
        return DM->Authentikacio(a[0].toString(), a[1].toString());
    if (nev == "UjFelhasznalo")
        return DM->UjFelhasznalo(a[0].toInt(), a[1].toString(), a[2].toString(), a[3].toString(), a[4].toInt());
    if (nev == "ModositFelhasznalo")
        return DM->ModositFelhasznalo(a[0].toInt(), a[1].toInt(), a[2].toString(), a[3].toString(), a[4].toString(),
                                      a[5].toInt());
    if (nev == "TorolFelhasznalo")
        return DM->TorolFelhasznalo(a[0].toInt(), a[1].toInt());
    if (nev == "TorolGyakorlo")
        return DM->TorolGyakorlo(a[0].toInt(), a[1].toInt());
    if (nev == "GepAktival")
        return DM->GepAktival(a[0].toString());
    if (nev == "GepDeaktival")
        return DM->GepDeaktival(a[0].toString());
    if (nev == "VizsgazoGepKapcsol")
        return DM->VizsgazoGepKapcsol(a[0].toInt(), a[1].toInt(), a[2].toInt());
    if (nev == "VizsgazoGepSzetkapcsol")
        return DM->VizsgazoGepSzetkapcsol(a[0].toInt(), a[1].toInt(), a[2].toInt());
    qFatal("unknown call %s", qPrintable(nev));
}

} // namespace

class TestElutasitasok : public QObject {
    Q_OBJECT
private slots:
    void elutasitas_data();
    void elutasitas();
    void ureskentSzamitoIktatoszam();
    void ismeretlenIranyVagyAllapot();
};

// Every row starts from the fixed rows plus manager 2 ("vezeto") and candidate 2 on machine 2.
void TestElutasitasok::elutasitas_data()
{
    QTest::addColumn<QString>("elokeszites");   // extra SQL before the call
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QVariantList>("be");
    QTest::addColumn<QString>("uzenet");         // entries joined, as "56+81"
    using V = QVariantList;
    const QString jelszo = AdatbazisJelszo();
    const QString gep1 = "UPDATE GEPEK SET GEP_VZS_PK_FK = 1 WHERE GEP_PK = 1";

    // The fixed rows are never removed; no message of the delete wrappers names that cause, so the
    // refusal is the plain system refusal instead of a reason that is not true.
    QTest::newRow("candidate 1") << "" << "TorolGyakorlo" << V{1, 1} << "18";
    QTest::newRow("candidate 1 on its machine") << gep1 << "TorolGyakorlo" << V{1, 1} << "18";
    QTest::newRow("user 1 by another manager") << "" << "TorolFelhasznalo" << V{1, 2} << "18";
    // ... while the refusals whose message is true keep it.
    QTest::newRow("candidate removed meanwhile") << "UPDATE VIZSGAZOK SET VZS_AKTIV = 'N' WHERE VZS_PK = 2"
                                                 << "TorolGyakorlo" << V{2, 1} << "56+81";
    QTest::newRow("candidate on a machine") << "" << "TorolGyakorlo" << V{2, 1} << "56+51";
    QTest::newRow("user deletes himself") << "" << "TorolFelhasznalo" << V{2, 2} << "56+58";
    QTest::newRow("user 1 deletes himself") << "" << "TorolFelhasznalo" << V{1, 1} << "56+58";

    // An empty login, blanks included, is no key-lookup failure.
    QTest::newRow("new user, empty login") << "" << "UjFelhasznalo" << V{5, "", "x", "Új", 1} << "18";
    QTest::newRow("new user, login of blanks") << "" << "UjFelhasznalo" << V{5, "   ", "x", "Új", 1} << "18";
    QTest::newRow("new user, login of blanks, no such right")
        << "" << "UjFelhasznalo" << V{99, "   ", "x", "Új", 1} << "18";
    QTest::newRow("new user, no such right") << "" << "UjFelhasznalo" << V{99, "uj", "x", "Új", 1} << "54+19";
    QTest::newRow("new user, login of a user") << "" << "UjFelhasznalo" << V{5, "vezeto", "x", "Új", 1} << "54+29";
    QTest::newRow("user changed to a login of blanks")
        << "" << "ModositFelhasznalo" << V{2, 3, "  ", "Vezető", "", 1} << "18";
    // A login of blanks names no user: the wrong-name refusal, also when a row has an empty login.
    QTest::newRow("login of blanks") << "" << "Authentikacio" << V{"   ", jelszo} << "5+7";
    QTest::newRow("login of blanks, a row with an empty login")
        << "UPDATE FELHASZNALOK SET FLH_LOGIN = '' WHERE FLH_PK = 2" << "Authentikacio" << V{"  ", "x"} << "5+7";

    // A machine name of blanks names no machine; machine 1 does not take it.
    QTest::newRow("machine of blanks on") << "" << "GepAktival" << V{"   "} << "14+19";
    QTest::newRow("machine of blanks off") << "" << "GepDeaktival" << V{" "} << "15+19";

    // Connecting: a machine that holds someone else, or a pair that does not exist, lacks a party.
    QTest::newRow("attach to a taken machine") << "" << "VizsgazoGepKapcsol" << V{1, 2, 1} << "65+66+68";
    QTest::newRow("attach to no machine") << "" << "VizsgazoGepKapcsol" << V{1, 9, 1} << "65+66+68";
    QTest::newRow("detach from the wrong machine") << gep1 << "VizsgazoGepSzetkapcsol" << V{2, 1, 1} << "65+67+68";
}

void TestElutasitasok::elutasitas()
{
    QFETCH(QString, elokeszites);
    QFETCH(QString, nev);
    QFETCH(QVariantList, be);
    QFETCH(QString, uzenet);
    TestWorld w;
    QVERIFY_EXEC(w, "INSERT INTO FELHASZNALOK (FLH_PK, FLH_JOG_PK_FK, FLH_LOGIN, FLH_JELSZO, FLH_NEV, FLH_AKTIV,"
                    " FLH_BELEPVE, FLH_TILTOTT) VALUES (2, 3, 'vezeto', 'x', 'Vezető', 'I', 'N', 'N')");
    QVERIFY_EXEC(w, "INSERT INTO VIZSGAZOK (VZS_PK, VZS_ALL_PK_FK, VZS_NEV, VZS_AKTIV) VALUES (2, 5, 'Kiss Éva', 'I')");
    QVERIFY_EXEC(w, "INSERT INTO GEPEK (GEP_PK, GEP_NEV, GEP_AKTIV, GEP_VZS_PK_FK) VALUES (2, 'TEREM-2', 'I', 2)");
    if (!elokeszites.isEmpty())
        QVERIFY_EXEC(w, elokeszites);
    DM->SetAktFelhasznalo(1);
    const QString elotte = adatok(w);

    QCOMPARE(hivas(nev, be), 0);
    QCOMPARE(w.dialogs.shown.size(), 1);
    QCOMPARE(w.dialogs.shown[0].kind, QString("hiba"));
    QCOMPARE(w.dialogs.shown[0].text, fixture::uzenet(uzenet));
    QCOMPARE(adatok(w), elotte);
}

// A filing number of blanks is no filing number: it never clashes with another one. What was given
// is stored as it came.
void TestElutasitasok::ureskentSzamitoIktatoszam()
{
    TestWorld w;
    const QVariant n;
    auto uj = [&](const QVariant &iszam) {
        return fixture::eljaras("P_UJ_VIZSGAZOK", {1, n, iszam, n, "Név", n, n, 1});
    };
    QVERIFY(uj("   ") > 1);
    QVERIFY(uj(" ") > 1);
    QVERIFY(uj("") > 1);
    QVERIFY(uj("A-1") > 1);
    QCOMPARE(uj("A-1"), -2.0);
    QCOMPARE(w.scalar("SELECT LIST('[' || VZS_IKTATOSZAM || ']', '') FROM"
                      " (SELECT VZS_IKTATOSZAM FROM VIZSGAZOK WHERE VZS_PK > 1 ORDER BY VZS_PK)").toString(),
             QString("[   ][ ][][A-1]"));
}

// A direction or state that no caller sends is a system refusal, not a missing party.
void TestElutasitasok::ismeretlenIranyVagyAllapot()
{
    TestWorld w;
    QCOMPARE(fixture::eljaras("P_VZSGEP_KAPCSOL", {1, 1, 3, 1, 5}), 0.0);
    QCOMPARE(fixture::eljaras("P_VZSGEP_KAPCSOL", {1, 1, 1, 1, 99}), 0.0);
    QCOMPARE(fixture::eljaras("P_VZSGEP_KAPCSOL", {1, 9, 1, 1, 5}), -1.0);
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM GEPEK WHERE GEP_VZS_PK_FK IS NOT NULL").toInt(), 0);
}

QTEST_MAIN(TestElutasitasok)
#include "tst_elutasitasok.moc"
