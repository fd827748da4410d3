// The message table: entries by number in both wordings, exactly as written.
#include "data/KonstansUnit.h"

#include <QTest>

class TestKonstansok : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void pauseIsANumber();
    void everyEntryFilled_data();
    void everyEntryFilled();
    void outsideTheTable();
};

void TestKonstansok::entries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QString>("exam");

    // Two carriage returns put a blank line between the refusal sentence and this reason.
    const QString e7 = QStringLiteral("\r\rA megadott Név/Jelszó Hibás! - Nincs ilyen Felhasználó-Jelszó pár az adatbázisban!");
    QTest::newRow("7 starts with two CRs") << 7 << e7 << e7;
    QTest::newRow("9 keeps its typo") << 9 << QStringLiteral("Sikertelen engedlyezési kísérlet!")
                                      << QStringLiteral("Sikertelen engedlyezési kísérlet!");
    QTest::newRow("18 tripled marks") << 18 << QStringLiteral("RendszerHiba a végrehajtás során!!!")
                                      << QStringLiteral("RendszerHiba a végrehajtás során!!!");
    QTest::newRow("22 leading blank") << 22
        << QStringLiteral(" - Nem elegendő jogosultsági szint! - (Vezetői jog kötelező!)")
        << QStringLiteral(" - Nem elegendő jogosultsági szint! - (Vezetői jog kötelező!)");
    const QString e27 = QStringLiteral("Adatbázis kapcsolat hiba!\rPróbálkozik újra csatlakozni?");
    QTest::newRow("27 no blank after the CR") << 27 << e27 << e27;
    QTest::newRow("28 names the supervisor")
        << 28 << QStringLiteral("Adatbázis kapcsolat hiba! Szóljon a Gyakorlatvezetőnek!\rPróbálkozik újra csatlakozni?")
        << QStringLiteral("Adatbázis kapcsolat hiba! Szóljon a vizsgabiztosnak!\rPróbálkozik újra csatlakozni?");
    QTest::newRow("36 caption suffix") << 36 << QStringLiteral(" --- Eredménylapok megtekintése")
                                       << QStringLiteral(" --- Eredménylapok megtekintése és nyomtatása");
    QTest::newRow("46 keeps its typo") << 46 << QStringLiteral(" --- Értékelés - Jelölések magyrázata")
                                       << QStringLiteral(" --- Értékelés - Jelölések magyrázata");
    QTest::newRow("52 slash fragment") << 52 << QStringLiteral(" / Nem módosultak az adatok!")
                                       << QStringLiteral(" / Nem módosultak az adatok!");
    QTest::newRow("77 empty") << 77 << QString() << QString();
    QTest::newRow("78 empty") << 78 << QString() << QString();
    QTest::newRow("79 empty") << 79 << QString() << QString();
    QTest::newRow("80 first worded entry") << 80 << QStringLiteral(" - Már van ilyen aktív Gyakorló az adatbázisban!")
                                           << QStringLiteral(" - Már van ilyen aktív Vizsgázó az adatbázisban!");
    QTest::newRow("90 three question marks in practice only")
        << 90 << QStringLiteral("Valóban törli a Gyakorlók MINDEN adatát, amely kívül esik az előírt tárolási időn???")
        << QStringLiteral("Valóban törli a Vizsgázók MINDEN adatát, amely kívül esik az előírt tárolási időn?");
    const QString e91 = QStringLiteral(" - (Jegyzőkönyvek, Tesztlapok és Személyes adatok egyaránt VÉGLEGESEN elvesznek!)");
    QTest::newRow("91 same in both") << 91 << e91 << e91;
    QTest::newRow("97 last of the worded block") << 97 << QStringLiteral("Sikertelen Gyakorló állapotváltási kísérlet!")
                                                 << QStringLiteral("Sikertelen Vizsgázó állapotváltási kísérlet!");
    QTest::newRow("105 Zelk") << 105 << QStringLiteral("Érvénytelen fájlnév, a Vizsgázó adatai nem az Zelk-ből érkeztek!")
                              << QStringLiteral("Érvénytelen fájlnév, a Vizsgázó adatai nem az Zelk-ből érkeztek!");
    QTest::newRow("106 chooser button") << 106 << QStringLiteral("Gyakorlás") << QStringLiteral("Vizsgázás");
    QTest::newRow("108 menu") << 108 << QStringLiteral("Gyakorlás") << QStringLiteral("Vizsga");
    QTest::newRow("115 same in both") << 115 << QStringLiteral(" --- Üdvözlés") << QStringLiteral(" --- Üdvözlés");
    QTest::newRow("117 same in both") << 117 << QStringLiteral(" --- Programkezelési próba")
                                      << QStringLiteral(" --- Programkezelési próba");
    QTest::newRow("121 title") << 121 << QStringLiteral("Zorva Egyéni Pelvanos v2.81") << QStringLiteral("Zorva Tamrix");
    QTest::newRow("122 common after the worded block") << 122
        << QStringLiteral("Biztosan beragadt Felhasználót jelölt ki?") << QStringLiteral("Biztosan beragadt Felhasználót jelölt ki?");
    QTest::newRow("124 review question, none in the exam")
        << 124 << QStringLiteral("Visszanézi hibás válaszait, illetve megválaszolatlan kérdéseit?") << QString();
}

void TestKonstansok::entries()
{
    QFETCH(int, entry);
    QFETCH(QString, practice);
    QFETCH(QString, exam);
    const TKonstansok gyakorlo(false);
    const TKonstansok vizsga(true);
    QCOMPARE(gyakorlo.Szoveg(entry), practice);
    QCOMPARE(vizsga.Szoveg(entry), exam);
}

void TestKonstansok::pauseIsANumber()
{
    for (bool exam : {false, true}) {
        const TKonstansok k(exam);
        QCOMPARE(k.Szam(1), 1000);
        QCOMPARE(k.Szam(), 1000);
        QVERIFY(k.Szoveg(1).isEmpty());
    }
}

void TestKonstansok::everyEntryFilled_data()
{
    QTest::addColumn<bool>("exam");
    QTest::newRow("practice") << false;
    QTest::newRow("exam") << true;
}

// 124 entries: 1 is the number, 77-79 are empty, and every other text is there (124 only in practice).
void TestKonstansok::everyEntryFilled()
{
    QFETCH(bool, exam);
    QCOMPARE(TKonstansok::Darab, 124);
    const TKonstansok k(exam);
    QList<int> empty;
    for (int n = 2; n <= TKonstansok::Darab; ++n)
        if (k.Szoveg(n).isEmpty())
            empty << n;
    const QList<int> expected = exam ? QList<int>{77, 78, 79, 124} : QList<int>{77, 78, 79};
    QCOMPARE(empty, expected);
}

void TestKonstansok::outsideTheTable()
{
    const TKonstansok k(false);
    for (int n : {-1, 0, 125, 1000})
        QVERIFY2(k.Szoveg(n).isEmpty(), qPrintable(QString::number(n)));
    QCOMPARE(k.Szam(2), 0);
}

QTEST_APPLESS_MAIN(TestKonstansok)
#include "tst_konstansok.moc"
