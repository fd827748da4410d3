/*
 * Builds the message table from two constant arrays. kCommon holds texts with a single wording,
 * and kWorded holds texts with a practice wording and an exam wording. The constructor copies each
 * text into m_szovegek at its entry number, choosing between the two wordings by VizsgaValtozat. A
 * compile-time check proves that every number from 2 to Darab is defined exactly once across both
 * arrays, so no text slot is left unset. Szoveg reads a slot after a range check, and Szam serves
 * entry 1, the only numeric entry.
 */
#include "data/KonstansUnit.h"

TKonstansok *Konstansok = nullptr;

namespace {

// One text shared by both wordings. Its number is the slot it fills in m_szovegek.
struct Entry {
    // Must lie between 2 and TKonstansok::Darab, which the compile-time check below enforces.
    int number;
    // A UTF-8 literal, decoded by the constructor.
    const char *text;
};

// One text with two wordings under the same entry number. Only one of the two is stored, as chosen
// by the constructor's flag.
struct Worded {
    int number;
    // The wording stored when VizsgaValtozat is false.
    const char *practice;
    // The wording stored when VizsgaValtozat is true.
    const char *exam;
};

// The texts are kept exactly as the program has always shown them, typos, doubled punctuation and
// leading blanks included: callers append fragments to one another and other code compares them.
// "\r" is a carriage return, which the message dialogs show as a line break.

// Texts that read the same in both wordings.
constexpr Entry kCommon[] = {
    {2, "Biztos, hogy a változtatások mentése nélkül akar Kilépni?"},
    {3, "Nem volt paraméter beállítva"},
    {4, "Kérem, kérje el az aktuális adatbázis-jelszót / .INI file-t a Vezetőtől!"},
    {5, "Sikertelen belépési kísérlet!"},
    {6, "A Felhasználó ki lett tiltva!"},
    {7, "\r\rA megadott Név/Jelszó Hibás! - Nincs ilyen Felhasználó-Jelszó pár az adatbázisban!"},
    {8, "A megadott Felhasználó már be van lépve vagy hiba miatt bennragadt!"},
    {9, "Sikertelen engedlyezési kísérlet!"},
    {10, " - A megadott Felhasználó nem volt tiltva!"},
    {11, " - Önmaga nem engedélyezhető!"},
    {12, "Sikertelen kitiltási kísérlet!"},
    {13, " - Önmaga nem tiltható!"},
    {14, "Kliensgép aktiválása sikertelen!"},
    {15, "Kliensgép deaktiválása sikertelen!"},
    {16, "A megadott Gép nem aktív - Nincs ilyen Gép a Rendszerben!"},
    {17, "Hibás(ak) a paraméter(ek)!"},
    {18, "RendszerHiba a végrehajtás során!!!"},
    {19, " - Azonosító-lekérdezési hiba történt!"},
    {20, " - Felhasználói megszakításra félbeszakadt!"},
    {21, " - Nem elegendő jogosultsági szint! - (Adatrögzítői jog kötelező!)"},
    {22, " - Nem elegendő jogosultsági szint! - (Vezetői jog kötelező!)"},
    {23, " - A Rendszer Beállításai maradtak a korábbiak!"},
    {24, "A Rendszer Beállításainak módosítása sikeresen megtörtént!"},
    {25, " - A Gyakorló paraméterek maradtak a korábbiak!"},
    {26, "A Gyakorló paraméterek módosítása sikeresen megtörtént!"},
    {27, "Adatbázis kapcsolat hiba!\rPróbálkozik újra csatlakozni?"},
    {29, " - Már van ilyen aktív Felhasználó az adatbázisban!"},
    {30, " - Nincs ilyen aktív Felhasználó az adatbázisban!"},
    {31, "A rögzítéshez Belépési név megadása kötelező!"},
    {32, "A rögzítéshez Felhasználói név megadása kötelező!"},
    {33, "A rögzítéshez Jelszó megadása kötelező!"},
    {34, " --- Dolgozók karbantartása"},
    {35, " --- Szűkített kérdésbankok listája"},
    {37, " --- Jogosultság kiválasztása (Tallózó)"},
    {38, "Művelet megerősítése..."},
    {39, "Hiba a művelet során!"},
    {40, "Sikeres műveletvégrehajtás!"},
    {41, "Kérdéscsoport kiválasztása (Tallózó)"},
    {42, "Vizsgatárgy kiválasztása (Tallózó)"},
    {43, "Kategória kiválasztása (Tallózó)"},
    {44, " --- Használati útmutató"},
    {46, " --- Értékelés - Jelölések magyrázata"},
    {47, " --- Hibás és megválaszolatlan kérdések visszanézése"},
    {48, "kérdések következnek!"},
    {49, "Vizsgatárgy:"},
    {50, "Vizsgatárgy / Kérdéscsoport:"},
    {52, " / Nem módosultak az adatok!"},
    {53, "A rögzítéshez a Gyakorló név megadása kötelező!"},
    {54, "Sikertelen adatfelviteli kísérlet!"},
    {55, "Sikertelen adatmódosítási kísérlet!"},
    {56, "Sikertelen adattörlési kísérlet!"},
    {57, "Az adatok Törlése sikeresen megtörtént!"},
    {58, " - Önmaga nem törölhető!"},
    {59, "Valóban Törölni akarja a kijelölt elemet az adatbázisból?"},
    {60, "Nincs sorrend beállítva, ami alapján a Keresés/Szűrés elvégezhető lenne!"},
    {61, "Sikertelen importálási kísérlet!"},
    {62, " - Más Felhasználó (Dolgozó/Vizsgázó/Gyakorló) is használja aktuálisan az adatbázist!"},
    {63, " - AdatHiba történt!"},
    {64, "A kiválasztott Szűkített Kérdésbank importja sikeresen megtörtént!"},
    {65, "Sikertelen Vizsgázó/Gyakorló -- Gép csatolási kísérlet!"},
    {66, " - Összekapcsolás nem lehetséges!"},
    {67, " - Szétválasztás nem lehetséges!"},
    {68, " - Valamelyik fél hiányzik!"},
    {69, "Biztosan össze szeretné rendelni a kiválasztottakat?"},
    {70, "Biztosan szét szeretné választani a kiválasztott összerendelést?"},
    {71, "Sikertelen kijelölési kísérlet!"},
    {72, "(A kijelölt ág nem Kérdéscsoport!)"},
    {73, "(A kijelölt ág nem Vizsgatárgy!)"},
    {74, "(A kijelölt ág nem Kategória!)"},
    {75, "Nem adta meg a kérdések számát!"},
    {76, " - Nincs ilyen aktív Tesztlap az adatbázisban!"},
    {77, ""},
    {78, ""},
    {79, ""},
    {98, "A Vizsgázók adatainak átvétele az Ügyviteli Interfészen sikeresen megtörtént."},
    {99, "A Vizsgázók személyes adatainak átvétele sikertelen az Ügyviteli Interfészen."},
    {100, "Az eredményeket tartalmazó Jegyzőkönyvek kivitele az Ügyviteli Interfészen sikeresen megtörtént."},
    {101, "Az eredményeket tartalmazó Jegyzőkönyvek kivitele sikertelen az Ügyviteli Interfészen."},
    {102, "A megadott Jegyzőkönyv-fájl neve nem megengedett!"},
    {103, "Már van ilyen nevű Interfész-fájl! Valóban felül akarja írni?"},
    {104, "A megadott Interfész-fájl már korábban be lett importálva!"},
    {105, "Érvénytelen fájlnév, a Vizsgázó adatai nem az Zelk-ből érkeztek!"},
    {122, "Biztosan beragadt Felhasználót jelölt ki?"},
    {123, "Biztos, hogy kilép a gyakorlásból?"},
};

// Texts that name the candidate and the supervisor: practice wording, exam wording.
constexpr Worded kWorded[] = {
    {28, "Adatbázis kapcsolat hiba! Szóljon a Gyakorlatvezetőnek!\rPróbálkozik újra csatlakozni?",
         "Adatbázis kapcsolat hiba! Szóljon a vizsgabiztosnak!\rPróbálkozik újra csatlakozni?"},
    {36, " --- Eredménylapok megtekintése",
         " --- Eredménylapok megtekintése és nyomtatása"},
    {45, " --- Gyakorló adatainak egyeztetése",
         " --- Vizsgázó adatainak egyeztetése"},
    {51, " - A Gyakorlási folyamat már fut!",
         " - A Vizsgafolyamat már fut!"},
    {80, " - Már van ilyen aktív Gyakorló az adatbázisban!",
         " - Már van ilyen aktív Vizsgázó az adatbázisban!"},
    {81, " - Nincs ilyen aktív Gyakorló az adatbázisban!",
         " - Nincs ilyen aktív Vizsgázó az adatbázisban!"},
    {82, " - Már van ilyen Iktatószámú aktív Gyakorló az adatbázisban!",
         " - Már van ilyen Iktatószámú aktív Vizsgázó az adatbázisban!"},
    {83, " - Már van Tesztlapja a megadott Gyakorlónak!",
         " - Már van Tesztlapja a megadott Vizsgázónak!"},
    {84, " (Gyakorlás már fut!)",
         " (Vizsga már fut!)"},
    {85, "Biztosan fel akarja függeszteni a következő Gyakorlók gyakorlását?",
         "Biztosan fel akarja függeszteni a következő vizsgázók vizsgáját?"},
    {86, "Biztosan engedélyezi a következő Gyakorlók gyakorlásának folytatását?",
         "Biztosan engedélyezi a következő vizsgázók vizsgájának folytatását?"},
    {87, "Biztosan befejezetté akarja nyilvánítani a Gyakorló Gyakorlását?",
         "Biztosan befejezetté akarja nyilvánítani a Vizsgázó Vizsgáját?"},
    {88, "Valóban újra akarja indítani a kiválasztott Gyakorló(k) gyakorlását?",
         "Valóban újra akarja indítani a kiválasztott Felhasználó(k) Vizsgáját?"},
    {89, " - Valamelyik Gyakorló adatainak törlése (Belső eljárás) sikertelen!",
         " - Valamelyik Vizsgázó adatainak törlése (Belső eljárás) sikertelen!"},
    {90, "Valóban törli a Gyakorlók MINDEN adatát, amely kívül esik az előírt tárolási időn???",
         "Valóban törli a Vizsgázók MINDEN adatát, amely kívül esik az előírt tárolási időn?"},
    {91, " - (Jegyzőkönyvek, Tesztlapok és Személyes adatok egyaránt VÉGLEGESEN elvesznek!)",
         " - (Jegyzőkönyvek, Tesztlapok és Személyes adatok egyaránt VÉGLEGESEN elvesznek!)"},
    {92, "A gyakorlását leállította a Gyakorlatvezető!!!",
         "A vizsgáját leállította a Vizsgabiztos!!!"},
    {93, "A gyakorlását újraindította a Gyakorlatvezető!!!",
         "A vizsgáját újraindította a Vizsgabiztos!!!"},
    {94, "Egy vagy több Gyakorló indítása sikertelen!!!",
         "Egy vagy több Vizsgázó indítása sikertelen!!!"},
    {95, "Minden várakozó Gyakorló indítása sikeresen megtörtént!",
         "Minden várakozó Vizsgázó indítása sikeresen megtörtént!"},
    {96, "Nincs indításra várakozó Gyakorló!",
         "Nincs indításra várakozó Vizsgázó!"},
    {97, "Sikertelen Gyakorló állapotváltási kísérlet!",
         "Sikertelen Vizsgázó állapotváltási kísérlet!"},
    {106, "Gyakorlás",
         "Vizsgázás"},
    {107, "Gyakorlók adatai",
         "Vizsgázó adatai"},
    {108, "Gyakorlás",
         "Vizsga"},
    {109, "Gép-Gyakorló összerendelés",
         "Gép-vizsgázó összerendelés"},
    {110, "Gyakorlás indítása",
         "Vizsga indítás"},
    {111, "Eredménylapok megtekintése",
         "Vizsgajegyzőkönyv nyomtatás"},
    {112, " --- Gyakorlók felügyelete (Monitor)",
         " --- Vizsgázók felügyelete (Monitor)"},
    {113, " --- Gyakorlók karbantartása",
         " --- Vizsgázók karbantartása"},
    {114, " --- Gépek és Gyakorlók összerendelése",
         " --- Gépek és Vizsgázók összerendelése"},
    {115, " --- Üdvözlés",
         " --- Üdvözlés"},
    {116, " --- Gyakorlás befejezése",
         " --- Vizsga befejezése"},
    {117, " --- Programkezelési próba",
         " --- Programkezelési próba"},
    {118, " --- Gyakorlási folyamat",
         " --- Vizsgafolyamat"},
    {119, " --- Gyakorláseredmények megtekintése",
         " --- Vizsgaeredmények megtekintése"},
    {120, " --- Alaphelyzet - Várakozás gyakorlóra",
         " --- Alaphelyzet - Várakozás vizsgázóra"},
    {121, "Zorva Egyéni Pelvanos v2.81",
         "Zorva Tamrix"},
    {124, "Visszanézi hibás válaszait, illetve megválaszolatlan kérdéseit?",
         ""},
};

// Every entry from 2 to 124 is filled exactly once.
constexpr bool coversEveryEntryOnce()
{
    // Counts how often each number appears, and is sized Darab + 1 so that index 124 fits. A
    // number below 0 or above Darab would index outside this array. That is not allowed in a
    // constant expression, so the build stops.
    int seen[TKonstansok::Darab + 1] = {};
    for (const Entry &e : kCommon)
        ++seen[e.number];
    // Both arrays feed one set of counters, so a number defined in kCommon and again in kWorded is
    // caught just like a duplicate inside one array.
    for (const Worded &w : kWorded)
        ++seen[w.number];
    // Starts at 2 because slot 0 is unused and entry 1 is the numeric pause, not a text. For
    // example, a second entry 28 gives seen[28] == 2, and dropping entry 76 gives seen[76] == 0.
    // Either way the check returns false.
    for (int n = 2; n <= TKonstansok::Darab; ++n)
        if (seen[n] != 1)
            return false;
    return true;
}
// Evaluated while compiling, so a table that breaks the one-entry-per-number rule never builds.
static_assert(coversEveryEntryOnce());

} // namespace

// The two arrays cover disjoint numbers, as the check above proves, so the order of the two loops
// does not affect the result.
TKonstansok::TKonstansok(bool VizsgaValtozat)
{
    // Entry 1 is numeric, so it is kept apart from the text slots. Szam returns it.
    m_valaszSzunet = 1000;
    // The literals hold accented letters and are decoded as UTF-8. Decoding them as Latin-1 would
    // garble those letters.
    for (const Entry &e : kCommon)
        m_szovegek[e.number] = QString::fromUtf8(e.text);
    // The choice is made once, here, so every later Szoveg call returns the same wording. For
    // example, with false, entry 28 holds the text that asks the user to tell the Gyakorlatvezető.
    for (const Worded &w : kWorded)
        m_szovegek[w.number] = QString::fromUtf8(VizsgaValtozat ? w.exam : w.practice);
}

QString TKonstansok::Szoveg(int n) const
{
    // Numbers below 2 or above Darab give an empty text rather than an out-of-range read.
    // Szoveg(1) is empty too, because entry 1 is read through Szam.
    if (n < 2 || n > Darab)
        return QString();
    // After the check above, n is a valid index into m_szovegek.
    return m_szovegek[n];
}

int TKonstansok::Szam(int n) const
{
    // Only entry 1 has a numeric value, and every other n gives 0.
    return n == 1 ? m_valaszSzunet : 0;
}
