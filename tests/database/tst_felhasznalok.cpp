// Users in the database: login with its refusals, a second login refused only while the first one's
// connection is alive, logout, the banned check, staff-user maintenance with its right checks, and
// the import's check that nobody else uses the database.
#include "support/TestSupport.h"
#include "NaploFixture.h"

#include "data/KonstansUnit.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// A second attachment to the same database file, as another program instance would hold.
class MasikKapcsolat {
public:
    explicit MasikKapcsolat(const QString &path) : m_nev(QStringLiteral("masik%1").arg(++s_szam))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", m_nev);
        db.setDatabaseName(path);
        db.setUserName("SYSDBA");
        db.setPassword(AdatbazisJelszo());
        m_ok = db.open();
        if (!m_ok)
            qWarning() << db.lastError().text();
    }
    ~MasikKapcsolat() { bezar(); }
    bool ok() const { return m_ok; }
    // Runs a procedure in its own committed transaction and returns its first output.
    QVariant futtat(const QString &sql)
    {
        QSqlDatabase db = QSqlDatabase::database(m_nev);
        db.transaction();
        QVariant v;
        {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
            else
                qWarning() << q.lastError().text();
        }
        db.commit();
        return v;
    }
    void bezar()
    {
        if (!QSqlDatabase::contains(m_nev))
            return;
        QSqlDatabase::database(m_nev, false).close();
        QSqlDatabase::removeDatabase(m_nev);
    }
private:
    static inline int s_szam = 0;
    QString m_nev;
    bool m_ok = false;
};

QString belepve(TestWorld &w, int flh = 1)
{
    return w.scalar("SELECT FLH_BELEPVE FROM FELHASZNALOK WHERE FLH_PK = ?", {flh}).toString().trimmed();
}

} // namespace

class TestFelhasznalok : public QObject {
    Q_OBJECT
private slots:
    void belepes_data();
    void belepes();
    void masodikBelepesCsakElokapcsolatig();
    void kilepesUtanUjraBelephet();
    void tiltott_data();
    void tiltott();
    void felhasznaloKarbantartas();
    void importEngedely();
};

void TestFelhasznalok::belepes_data()
{
    QTest::addColumn<QString>("elokeszites");
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<int>("eredmeny");
    QTest::addColumn<QString>("uzenet");   // entries of the message table, joined
    QTest::newRow("helyes") << "" << AdatbazisJelszo() << 1 << "";
    QTest::newRow("rossz jelszó") << "" << "plumtweeD" << 0 << "5+7";
    QTest::newRow("tiltott") << "UPDATE FELHASZNALOK SET FLH_TILTOTT = 'I' WHERE FLH_PK = 1" << AdatbazisJelszo() << 0 << "5+ - +6";
    QTest::newRow("törölt") << "UPDATE FELHASZNALOK SET FLH_AKTIV = 'N' WHERE FLH_PK = 1" << AdatbazisJelszo() << 0 << "5+7";
    // A mark left by a crash names an attachment that no longer exists: it is taken over.
    QTest::newRow("bennragadt jelölés")
        << "UPDATE FELHASZNALOK SET FLH_BELEPVE = 'I', FLH_KAPCSOLAT = 2000000000 WHERE FLH_PK = 1" << AdatbazisJelszo() << 1 << "";
    QTest::newRow("jelölés kapcsolat nélkül")
        << "UPDATE FELHASZNALOK SET FLH_BELEPVE = 'I', FLH_KAPCSOLAT = NULL WHERE FLH_PK = 1" << AdatbazisJelszo() << 1 << "";
}

void TestFelhasznalok::belepes()
{
    QFETCH(QString, elokeszites);
    QFETCH(QString, jelszo);
    QFETCH(int, eredmeny);
    QFETCH(QString, uzenet);
    TestWorld w;
    if (!elokeszites.isEmpty())
        QVERIFY(w.exec(elokeszites));
    QCOMPARE(DM->Authentikacio("SYSDBA", jelszo), eredmeny);
    QCOMPARE(w.dialogs.texts().join('|'), fixture::uzenet(uzenet));
    QCOMPARE(belepve(w), QString(eredmeny > 0 || elokeszites.contains("FLH_BELEPVE") ? "I" : "N"));
    if (eredmeny > 0) {
        QCOMPARE(w.scalar("SELECT IIF(FLH_KAPCSOLAT = CURRENT_CONNECTION, 1, 0) FROM FELHASZNALOK WHERE FLH_PK = 1").toInt(), 1);
    }
}

void TestFelhasznalok::masodikBelepesCsakElokapcsolatig()
{
    TestWorld w;
    MasikKapcsolat masik(w.db.path());
    QVERIFY(masik.ok());
    QCOMPARE(masik.futtat("EXECUTE PROCEDURE P_AUTHENTIKACIO('SYSDBA', 'plumtweed')").toInt(), 1);

    // While the other attachment lives, this one is refused with entry 8.
    QCOMPARE(DM->Authentikacio("SYSDBA", AdatbazisJelszo()), 0);
    QCOMPARE(w.dialogs.texts(), QStringList{Konstansok->Szoveg(8)});
    // The other side cannot log in twice either.
    QCOMPARE(masik.futtat("EXECUTE PROCEDURE P_AUTHENTIKACIO('SYSDBA', 'plumtweed')").toInt(), -4);

    // Once it is gone (a crash, a lost connection), its mark no longer blocks.
    masik.bezar();
    w.dialogs.clear();
    QCOMPARE(DM->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);
    QVERIFY(w.dialogs.shown.isEmpty());
    // Now this connection holds the login: logging in again on it is refused as well.
    QCOMPARE(DM->Authentikacio("SYSDBA", AdatbazisJelszo()), 0);
}

void TestFelhasznalok::kilepesUtanUjraBelephet()
{
    TestWorld w;
    QCOMPARE(DM->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);
    QVERIFY(DM->FelhasznaloKilep(1));
    QCOMPARE(belepve(w), QString("N"));
    QVERIFY(w.scalar("SELECT FLH_KAPCSOLAT FROM FELHASZNALOK WHERE FLH_PK = 1").isNull());
    QCOMPARE(DM->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);
    // Logging out a user that does not exist is no success.
    QVERIFY(!DM->FelhasznaloKilep(77));
}

void TestFelhasznalok::tiltott_data()
{
    QTest::addColumn<int>("flh");
    QTest::addColumn<QString>("tiltott");
    QTest::addColumn<bool>("eredmeny");
    QTest::newRow("nem tiltott") << 1 << "N" << false;
    QTest::newRow("tiltott") << 1 << "I" << true;
    QTest::newRow("nincs ilyen") << 99 << "N" << true;
}

void TestFelhasznalok::tiltott()
{
    QFETCH(int, flh);
    QFETCH(QString, tiltott);
    QFETCH(bool, eredmeny);
    TestWorld w;
    QVERIFY(w.exec("UPDATE FELHASZNALOK SET FLH_TILTOTT = '" + tiltott + "' WHERE FLH_PK = 1"));
    QCOMPARE(DM->FelhasznaloTiltott(flh), eredmeny);
}

void TestFelhasznalok::felhasznaloKarbantartas()
{
    TestWorld w;
    auto uzenet = [&](int a, int b) { return Konstansok->Szoveg(a) + Konstansok->Szoveg(b); };

    // A manager (the fixed user 1) adds a practice supervisor (right 5); the key comes back.
    const int kati = DM->UjFelhasznalo(5, "kati", "titok", "Kovács Kató", 1);
    QCOMPARE(kati, 2);
    QCOMPARE(DM->Authentikacio("kati", "titok"), kati);
    // The same login again is refused; so is any change made by a user without the manager right.
    QCOMPARE(DM->UjFelhasznalo(4, "kati", "más", "Másik Kató", 1), 0);
    QCOMPARE(DM->UjFelhasznalo(4, "pisti", "x", "Pista", kati), 0);
    QVERIFY(!DM->ModositFelhasznalo(1, 1, "SYSDBA", "Rendszergazda", "", kati));
    QVERIFY(!DM->TorolFelhasznalo(1, kati));
    QCOMPARE(w.dialogs.texts(), (QStringList{uzenet(54, 29), uzenet(54, 22), uzenet(55, 22), uzenet(56, 22)}));
    w.dialogs.clear();

    // A change with an empty password keeps the old one; a login taken by another user is refused.
    QVERIFY(DM->ModositFelhasznalo(kati, 4, "kata", "Kovács Katalin", "", 1));
    QCOMPARE(w.scalar("SELECT FLH_JELSZO || '/' || FLH_LOGIN || '/' || FLH_JOG_PK_FK FROM FELHASZNALOK WHERE FLH_PK = ?",
                      {kati}).toString(), QString("titok/kata/4"));
    QVERIFY(!DM->ModositFelhasznalo(kati, 4, "SYSDBA", "Kovács Katalin", "", 1));
    QVERIFY(DM->ModositFelhasznalo(kati, 4, "kata", "Kovács Katalin", "új", 1));
    QCOMPARE(w.scalar("SELECT FLH_JELSZO FROM FELHASZNALOK WHERE FLH_PK = ?", {kati}).toString(), QString("új"));

    // Nobody deletes himself; a deleted user can no longer log in, and its login is free again.
    QVERIFY(!DM->TorolFelhasznalo(1, 1));
    QCOMPARE(w.dialogs.texts(), (QStringList{uzenet(55, 29), uzenet(56, 58)}));
    QVERIFY(DM->TorolFelhasznalo(kati, 1));
    QVERIFY(DM->FelhasznaloKilep(kati));
    QCOMPARE(DM->Authentikacio("kata", "új"), 0);
    QVERIFY(DM->UjFelhasznalo(4, "kata", "másik", "Kata", 1) > kati);
}

void TestFelhasznalok::importEngedely()
{
    TestWorld w;
    auto engedely = [](int flh) {
        QSqlQuery q = DM->EljarasFuttat("P_LEKERDEZ_FELHASZNALOK", {flh});
        return q.value("SIKER").toInt();
    };
    QCOMPARE(DM->Authentikacio("SYSDBA", AdatbazisJelszo()), 1);
    QCOMPARE(engedely(1), 1);
    const int oktato = DM->UjFelhasznalo(6, "oktato", "x", "Oktató", 1);
    QVERIFY(oktato > 0);
    QCOMPARE(engedely(oktato), -1);
    {
        MasikKapcsolat masik(w.db.path());
        QVERIFY(masik.ok());
        QCOMPARE(engedely(1), -2);
    }
    QCOMPARE(engedely(1), 1);
}

QTEST_MAIN(TestFelhasznalok)
#include "tst_felhasznalok.moc"
