// The message table: all entries by number in both wordings, exactly as written.
#include "data/KonstansUnit.h"

#include <QTest>

// Checks TKonstansok in both wordings, false for practice and true for exam: the texts by number,
// entry 1 as a number, which entries are empty, and numbers outside the table.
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

// Every entry in both wordings, exactly as written: leading blanks of the fragments, doubled
// punctuation, the typos of entries 9 and 46, the two carriage returns that open entry 7 and the one
// before "Próbálkozik" in 27 and 28 ("\r" is a carriage return). A worded entry gives its exam text
// second; the others read the same in both.
void TestKonstansok::entries_data()
{
    // One row per entry, with the text expected in each wording.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QString>("exam");
    // A null exam text means the entry reads the same in both wordings. An explicit "" (entry 124)
    // is a different exam text that happens to be empty.
    auto sor = [](int n, const char *practice, const char *exam = nullptr) {
        // Rows are named "entry N", so a failure names the entry.
        QTest::addRow("entry %d", n) << n << QString::fromUtf8(practice) << QString::fromUtf8(exam ? exam : practice);
    };

    // The rows start at 2, because entry 1 is a number, checked in pauseIsANumber.
    sor(2, "Biztos, hogy a változtatások mentése nélkül akar Kilépni?");
    sor(3, "Nem volt paraméter beállítva");
    sor(4, "Kérem, kérje el az aktuális adatbázis-jelszót / .INI file-t a Vezetőtől!");
    sor(5, "Sikertelen belépési kísérlet!");
    sor(6, "A Felhasználó ki lett tiltva!");
    sor(7, "\r\rA megadott Név/Jelszó Hibás! - Nincs ilyen Felhasználó-Jelszó pár az adatbázisban!");
    sor(8, "A megadott Felhasználó már be van lépve vagy hiba miatt bennragadt!");
    sor(9, "Sikertelen engedlyezési kísérlet!");
    sor(10, " - A megadott Felhasználó nem volt tiltva!");
    sor(11, " - Önmaga nem engedélyezhető!");
    sor(12, "Sikertelen kitiltási kísérlet!");
    sor(13, " - Önmaga nem tiltható!");
    sor(14, "Kliensgép aktiválása sikertelen!");
    sor(15, "Kliensgép deaktiválása sikertelen!");
    sor(16, "A megadott Gép nem aktív - Nincs ilyen Gép a Rendszerben!");
    sor(17, "Hibás(ak) a paraméter(ek)!");
    sor(18, "RendszerHiba a végrehajtás során!!!");
    sor(19, " - Azonosító-lekérdezési hiba történt!");
    sor(20, " - Felhasználói megszakításra félbeszakadt!");
    sor(21, " - Nem elegendő jogosultsági szint! - (Adatrögzítői jog kötelező!)");
    sor(22, " - Nem elegendő jogosultsági szint! - (Vezetői jog kötelező!)");
    sor(23, " - A Rendszer Beállításai maradtak a korábbiak!");
    sor(24, "A Rendszer Beállításainak módosítása sikeresen megtörtént!");
    sor(25, " - A Gyakorló paraméterek maradtak a korábbiak!");
    sor(26, "A Gyakorló paraméterek módosítása sikeresen megtörtént!");
    sor(27, "Adatbázis kapcsolat hiba!\rPróbálkozik újra csatlakozni?");
    sor(28, "Adatbázis kapcsolat hiba! Szóljon a Gyakorlatvezetőnek!\rPróbálkozik újra csatlakozni?",
        "Adatbázis kapcsolat hiba! Szóljon a vizsgabiztosnak!\rPróbálkozik újra csatlakozni?");
    sor(29, " - Már van ilyen aktív Felhasználó az adatbázisban!");
    sor(30, " - Nincs ilyen aktív Felhasználó az adatbázisban!");
    sor(31, "A rögzítéshez Belépési név megadása kötelező!");
    sor(32, "A rögzítéshez Felhasználói név megadása kötelező!");
    sor(33, "A rögzítéshez Jelszó megadása kötelező!");
    sor(34, " --- Dolgozók karbantartása");
    sor(35, " --- Szűkített kérdésbankok listája");
    sor(36, " --- Eredménylapok megtekintése", " --- Eredménylapok megtekintése és nyomtatása");
    sor(37, " --- Jogosultság kiválasztása (Tallózó)");
    sor(38, "Művelet megerősítése...");
    sor(39, "Hiba a művelet során!");
    sor(40, "Sikeres műveletvégrehajtás!");
    sor(41, "Kérdéscsoport kiválasztása (Tallózó)");
    sor(42, "Vizsgatárgy kiválasztása (Tallózó)");
    sor(43, "Kategória kiválasztása (Tallózó)");
    sor(44, " --- Használati útmutató");
    sor(45, " --- Gyakorló adatainak egyeztetése", " --- Vizsgázó adatainak egyeztetése");
    sor(46, " --- Értékelés - Jelölések magyrázata");
    sor(47, " --- Hibás és megválaszolatlan kérdések visszanézése");
    sor(48, "kérdések következnek!");
    sor(49, "Vizsgatárgy:");
    sor(50, "Vizsgatárgy / Kérdéscsoport:");
    sor(51, " - A Gyakorlási folyamat már fut!", " - A Vizsgafolyamat már fut!");
    sor(52, " / Nem módosultak az adatok!");
    sor(53, "A rögzítéshez a Gyakorló név megadása kötelező!");
    sor(54, "Sikertelen adatfelviteli kísérlet!");
    sor(55, "Sikertelen adatmódosítási kísérlet!");
    sor(56, "Sikertelen adattörlési kísérlet!");
    sor(57, "Az adatok Törlése sikeresen megtörtént!");
    sor(58, " - Önmaga nem törölhető!");
    sor(59, "Valóban Törölni akarja a kijelölt elemet az adatbázisból?");
    sor(60, "Nincs sorrend beállítva, ami alapján a Keresés/Szűrés elvégezhető lenne!");
    sor(61, "Sikertelen importálási kísérlet!");
    sor(62, " - Más Felhasználó (Dolgozó/Vizsgázó/Gyakorló) is használja aktuálisan az adatbázist!");
    sor(63, " - AdatHiba történt!");
    sor(64, "A kiválasztott Szűkített Kérdésbank importja sikeresen megtörtént!");
    sor(65, "Sikertelen Vizsgázó/Gyakorló -- Gép csatolási kísérlet!");
    sor(66, " - Összekapcsolás nem lehetséges!");
    sor(67, " - Szétválasztás nem lehetséges!");
    sor(68, " - Valamelyik fél hiányzik!");
    sor(69, "Biztosan össze szeretné rendelni a kiválasztottakat?");
    sor(70, "Biztosan szét szeretné választani a kiválasztott összerendelést?");
    sor(71, "Sikertelen kijelölési kísérlet!");
    sor(72, "(A kijelölt ág nem Kérdéscsoport!)");
    sor(73, "(A kijelölt ág nem Vizsgatárgy!)");
    sor(74, "(A kijelölt ág nem Kategória!)");
    sor(75, "Nem adta meg a kérdések számát!");
    sor(76, " - Nincs ilyen aktív Tesztlap az adatbázisban!");
    // Entries 77-79 are empty in both wordings; everyEntryFilled expects exactly these.
    sor(77, "");
    sor(78, "");
    sor(79, "");
    sor(80, " - Már van ilyen aktív Gyakorló az adatbázisban!", " - Már van ilyen aktív Vizsgázó az adatbázisban!");
    sor(81, " - Nincs ilyen aktív Gyakorló az adatbázisban!", " - Nincs ilyen aktív Vizsgázó az adatbázisban!");
    sor(82, " - Már van ilyen Iktatószámú aktív Gyakorló az adatbázisban!",
        " - Már van ilyen Iktatószámú aktív Vizsgázó az adatbázisban!");
    sor(83, " - Már van Tesztlapja a megadott Gyakorlónak!", " - Már van Tesztlapja a megadott Vizsgázónak!");
    sor(84, " (Gyakorlás már fut!)", " (Vizsga már fut!)");
    sor(85, "Biztosan fel akarja függeszteni a következő Gyakorlók gyakorlását?",
        "Biztosan fel akarja függeszteni a következő vizsgázók vizsgáját?");
    sor(86, "Biztosan engedélyezi a következő Gyakorlók gyakorlásának folytatását?",
        "Biztosan engedélyezi a következő vizsgázók vizsgájának folytatását?");
    sor(87, "Biztosan befejezetté akarja nyilvánítani a Gyakorló Gyakorlását?",
        "Biztosan befejezetté akarja nyilvánítani a Vizsgázó Vizsgáját?");
    sor(88, "Valóban újra akarja indítani a kiválasztott Gyakorló(k) gyakorlását?",
        "Valóban újra akarja indítani a kiválasztott Felhasználó(k) Vizsgáját?");
    sor(89, " - Valamelyik Gyakorló adatainak törlése (Belső eljárás) sikertelen!",
        " - Valamelyik Vizsgázó adatainak törlése (Belső eljárás) sikertelen!");
    sor(90, "Valóban törli a Gyakorlók MINDEN adatát, amely kívül esik az előírt tárolási időn???",
        "Valóban törli a Vizsgázók MINDEN adatát, amely kívül esik az előírt tárolási időn?");
    sor(91, " - (Jegyzőkönyvek, Tesztlapok és Személyes adatok egyaránt VÉGLEGESEN elvesznek!)");
    sor(92, "A gyakorlását leállította a Gyakorlatvezető!!!", "A vizsgáját leállította a Vizsgabiztos!!!");
    sor(93, "A gyakorlását újraindította a Gyakorlatvezető!!!", "A vizsgáját újraindította a Vizsgabiztos!!!");
    sor(94, "Egy vagy több Gyakorló indítása sikertelen!!!", "Egy vagy több Vizsgázó indítása sikertelen!!!");
    sor(95, "Minden várakozó Gyakorló indítása sikeresen megtörtént!",
        "Minden várakozó Vizsgázó indítása sikeresen megtörtént!");
    sor(96, "Nincs indításra várakozó Gyakorló!", "Nincs indításra várakozó Vizsgázó!");
    sor(97, "Sikertelen Gyakorló állapotváltási kísérlet!", "Sikertelen Vizsgázó állapotváltási kísérlet!");
    sor(98, "A Vizsgázók adatainak átvétele az Ügyviteli Interfészen sikeresen megtörtént.");
    sor(99, "A Vizsgázók személyes adatainak átvétele sikertelen az Ügyviteli Interfészen.");
    sor(100, "Az eredményeket tartalmazó Jegyzőkönyvek kivitele az Ügyviteli Interfészen sikeresen megtörtént.");
    sor(101, "Az eredményeket tartalmazó Jegyzőkönyvek kivitele sikertelen az Ügyviteli Interfészen.");
    sor(102, "A megadott Jegyzőkönyv-fájl neve nem megengedett!");
    sor(103, "Már van ilyen nevű Interfész-fájl! Valóban felül akarja írni?");
    sor(104, "A megadott Interfész-fájl már korábban be lett importálva!");
    sor(105, "Érvénytelen fájlnév, a Vizsgázó adatai nem az Zelk-ből érkeztek!");
    // Entries 106 and 108 have the same practice text but different exam texts, so each number is
    // checked on its own.
    sor(106, "Gyakorlás", "Vizsgázás");
    sor(107, "Gyakorlók adatai", "Vizsgázó adatai");
    sor(108, "Gyakorlás", "Vizsga");
    sor(109, "Gép-Gyakorló összerendelés", "Gép-vizsgázó összerendelés");
    sor(110, "Gyakorlás indítása", "Vizsga indítás");
    sor(111, "Eredménylapok megtekintése", "Vizsgajegyzőkönyv nyomtatás");
    sor(112, " --- Gyakorlók felügyelete (Monitor)", " --- Vizsgázók felügyelete (Monitor)");
    sor(113, " --- Gyakorlók karbantartása", " --- Vizsgázók karbantartása");
    sor(114, " --- Gépek és Gyakorlók összerendelése", " --- Gépek és Vizsgázók összerendelése");
    sor(115, " --- Üdvözlés");
    sor(116, " --- Gyakorlás befejezése", " --- Vizsga befejezése");
    sor(117, " --- Programkezelési próba");
    sor(118, " --- Gyakorlási folyamat", " --- Vizsgafolyamat");
    sor(119, " --- Gyakorláseredmények megtekintése", " --- Vizsgaeredmények megtekintése");
    sor(120, " --- Alaphelyzet - Várakozás gyakorlóra", " --- Alaphelyzet - Várakozás vizsgázóra");
    sor(121, "Zorva Egyéni Pelvanos v2.81", "Zorva Tamrix");
    sor(122, "Biztosan beragadt Felhasználót jelölt ki?");
    sor(123, "Biztos, hogy kilép a gyakorlásból?");
    // The practice text is given and the exam text is empty, so 124 is a fourth empty entry in the
    // exam table only.
    sor(124, "Visszanézi hibás válaszait, illetve megválaszolatlan kérdéseit?", "");
}

void TestKonstansok::entries()
{
    QFETCH(int, entry);
    QFETCH(QString, practice);
    QFETCH(QString, exam);
    // Builds one table of each wording, so every row checks both texts for its number.
    const TKonstansok gyakorlo(false);
    const TKonstansok vizsga(true);
    QCOMPARE(gyakorlo.Szoveg(entry), practice);
    QCOMPARE(vizsga.Szoveg(entry), exam);
}

void TestKonstansok::pauseIsANumber()
{
    // Entry 1 must behave the same in both wordings.
    for (bool exam : {false, true}) {
        const TKonstansok k(exam);
        // Entry 1 holds 1000 in both wordings, and Szam with no argument gives that same value.
        QCOMPARE(k.Szam(1), 1000);
        QCOMPARE(k.Szam(), 1000);
        // The numeric entry has no text.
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
    // Darab is the last entry number, so the loop below runs from 2 to 124 inclusive.
    QCOMPARE(TKonstansok::Darab, 124);
    const TKonstansok k(exam);
    QList<int> empty;
    // Starts at 2, because entry 1 is a number whose text is empty.
    for (int n = 2; n <= TKonstansok::Darab; ++n)
        if (k.Szoveg(n).isEmpty())
            empty << n;
    // The empty entries are collected in ascending order, so the lists are compared in that order.
    const QList<int> expected = exam ? QList<int>{77, 78, 79, 124} : QList<int>{77, 78, 79};
    QCOMPARE(empty, expected);
}

void TestKonstansok::outsideTheTable()
{
    const TKonstansok k(false);
    // Numbers below 1 or above Darab give an empty text, whether just outside the table (0 or 125)
    // or far outside it (-1 or 1000).
    for (int n : {-1, 0, 125, 1000})
        QVERIFY2(k.Szoveg(n).isEmpty(), qPrintable(QString::number(n)));
    // Szam on a text entry gives 0.
    QCOMPARE(k.Szam(2), 0);
}

// No application object is created: the tests need only TKonstansok and QTest.
QTEST_APPLESS_MAIN(TestKonstansok)
#include "tst_konstansok.moc"
