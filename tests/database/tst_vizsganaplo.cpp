// The run log in the database: a new header with its empty sheet, its items, a question's start,
// marks, seconds and end, scoring and the pass flag, closing and copying a header for a restart,
// events, test sheets, logs, and the deletion of old results.
#include "support/TestSupport.h"
#include "NaploFixture.h"

#include "data/KonstansUnit.h"

#include <QtTest>

using fixture::szoveg;

namespace {

QString k(int a) { return Konstansok->Szoveg(a); }

QString tetel(TestWorld &w, int vnt, const QString &oszlopok)
{
    return szoveg(w, "SELECT " + oszlopok + " FROM VIZSGANAPLOTETELEK WHERE VNT_PK = ?", {vnt});
}

QString jelolesek(TestWorld &w, int vnt)
{
    return tetel(w, vnt, "VNT_VALASZ1 || VNT_VALASZ2 || VNT_VALASZ3 || VNT_VALASZ4 || VNT_VALASZ5");
}

QString pontok(TestWorld &w, int vfej)
{
    // Lists the points of every item of a header in the sheet's question order, joined by commas;
    // LIST skips NULLs, so an item not yet scored shows as -1 and keeps its place. A header whose
    // first item scored 3 and whose other two are unscored reads "3,-1,-1".
    return w.scalar("SELECT LIST(COALESCE(VNT_KAPOTT_PONT, -1), ',') FROM (SELECT VNT_KAPOTT_PONT FROM VIZSGANAPLOTETELEK "
                    "JOIN KVAZITESZTLAP_KERDESEK ON KTK_PK = VNT_KTK_PK_FK WHERE VNT_VFEJ_PK_FK = ? "
                    "ORDER BY KTK_KERDES_SORSZAMA)", {vfej}).toString();
}

} // namespace

// Each slot builds its own TestWorld, so no header, sheet or user made in one slot is seen by
// another.
class TestVizsganaplo : public QObject {
    Q_OBJECT
private slots:
    void ujFejUresLappal();
    void ujFejElutasitasai_data();
    void ujFejElutasitasai();
    void tetelekLapSorrendben();
    void kerdesRogzitese();
    void pontozas_data();
    void pontozas();
    void leallitottFejLezarasa();
    void masolasUjrainditashoz();
    void esemenyek();
    void tesztlapok();
    void naplok();
    void eredmenylapTorlese();
    void fejVisszavonasa();
    void regiAdatokTorlese();
};

void TestVizsganaplo::ujFejUresLappal()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    // The arguments are the acting user, candidate, subject, group, question count, run mode,
    // sound flag and a flag that comes back as the sheet's printable column. The expected text
    // shows the header active, belonging to candidate 1, with group 100, 7 questions, mode M and
    // sound I, and not started yet.
    QVERIFY(DM->UjVizsganaplofej(1, 1, 10, 100, 7, "M", "I", false));
    QVERIFY(w.dialogs.shown.isEmpty());
    // Takes the newest key as the header just made; no other header exists in this fresh world.
    const int vfej = w.scalar("SELECT MAX(VFEJ_PK) FROM VIZSGANAPLOFEJEK").toInt();
    QCOMPARE(szoveg(w, "SELECT VFEJ_VZS_PK_FK || '/' || VFEJ_AKTIV || '/' || VFEJ_KRC_PK_FK || '/' || VFEJ_GY_HANYKERDEST "
                       "|| '/' || VFEJ_GY_FUTASMODJA || '/' || VFEJ_GY_HANG_HALLHATOE || '/' || COALESCE(VFEJ_VIZSGAELEJE, '-') "
                       "FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}),
             QString("1/I/100/7/M/I/-"));
    const int ktl = w.scalar("SELECT VFEJ_KTL_PK_FK FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).toInt();
    QVERIFY(ktl > 0);
    QCOMPARE(szoveg(w, "SELECT KTL_VIZ_PK_FK || KTL_NYOMTATHATO || KTL_AKTIV FROM KVAZITESZTLAPOK WHERE KTL_PK = ?", {ktl}),
             QString("10NI"));
    // The sheet is created together with the header but has no questions: items are added only
    // later.
    QVERIFY(DM->UresKvazitesztlap(ktl));
    // A subject run keeps 0 as its group.
    QVERIFY(DM->UjVizsganaplofej(1, 1, 10, 0, 0, "V", "N", true));
    // With the last flag true, the sheet is stored printable ('I'), against the 'N' of the first
    // call.
    QCOMPARE(szoveg(w, "SELECT VFEJ_KRC_PK_FK || KTL_NYOMTATHATO FROM VIZSGANAPLOFEJEK JOIN KVAZITESZTLAPOK "
                       "ON KTL_PK = VFEJ_KTL_PK_FK WHERE VFEJ_PK = (SELECT MAX(VFEJ_PK) FROM VIZSGANAPLOFEJEK)"),
             QString("0I"));
}

void TestVizsganaplo::ujFejElutasitasai_data()
{
    QTest::addColumn<int>("vzs");
    QTest::addColumn<int>("viz");
    QTest::addColumn<int>("krc");
    // 0 means the fixed user 1 acts; any other value creates a user with that right and lets it
    // act.
    QTest::addColumn<int>("flhJoga");   // right of the acting user (0: the fixed user 1)
    // Only "varakozo", a header that has never started, blocks a new identical one; a started or
    // finished one does not.
    QTest::addColumn<QString>("elozo");  // an earlier identical run: "", "varakozo", "elkezdett", "befejezett"
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("rendben") << 1 << 10 << 0 << 0 << "" << "";
    QTest::newRow("gyakorlatvezető") << 1 << 10 << 0 << 5 << "" << "";
    QTest::newRow("betekintő") << 1 << 10 << 0 << 2 << "" << "54+21";
    QTest::newRow("nincs ilyen vizsgatárgy") << 1 << 11 << 0 << 0 << "" << "54+19";
    QTest::newRow("nincs ilyen gyakorló") << 9 << 10 << 0 << 0 << "" << "54+19";
    QTest::newRow("másik tárgy csoportja") << 1 << 10 << 555 << 0 << "" << "54+19";
    QTest::newRow("ugyanez vár indításra") << 1 << 10 << 0 << 0 << "varakozo" << "54+83";
    QTest::newRow("korábbi elkezdett") << 1 << 10 << 0 << 0 << "elkezdett" << "";
    QTest::newRow("korábbi befejezett") << 1 << 10 << 0 << 0 << "befejezett" << "";
}

void TestVizsganaplo::ujFejElutasitasai()
{
    QFETCH(int, vzs);
    QFETCH(int, viz);
    QFETCH(int, krc);
    QFETCH(int, flhJoga);
    QFETCH(QString, elozo);
    QFETCH(QString, uzenet);
    TestWorld w;
    QVERIFY(fixture::bank());
    int flh = 1;
    // User 1 creates the acting user, and the new key stands for it in the call below.
    if (flhJoga)
        flh = DM->UjFelhasznalo(flhJoga, "valaki", "x", "Valaki", 1);
    if (!elozo.isEmpty()) {
        // Builds the earlier run for candidate 1 on subject 10 through the fixture, then starts it
        // and optionally ends it to reach the requested state.
        const fixture::Naplo n = fixture::naplo(w);
        if (elozo != "varakozo")
            QVERIFY(DM->VizsganaplofejKezdete(n.vfej));
        if (elozo == "befejezett")
            QVERIFY(DM->VizsganaplofejVege(n.vfej));
    }
    // Counted before the call, so a refusal must leave the count unchanged and a success must add
    // exactly one header.
    const int elotte = w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK").toInt();
    // The call is expected to succeed exactly when no message is expected.
    QCOMPARE(DM->UjVizsganaplofej(flh, vzs, viz, krc, 0, "V", "N", false), uzenet.isEmpty());
    QCOMPARE(w.dialogs.texts().join('|'), fixture::uzenet(uzenet));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK").toInt(), elotte + (uzenet.isEmpty() ? 1 : 0));
}

void TestVizsganaplo::tetelekLapSorrendben()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    const fixture::Naplo n = fixture::naplo(w);
    QCOMPARE(n.tetelek.size(), 3);
    // Every item starts blank: not final, no marks in any of the five slots, no start time and no
    // seconds.
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ? AND VNT_VEGLEGES = 'N' "
                      "AND VNT_VALASZ1 || VNT_VALASZ2 || VNT_VALASZ3 || VNT_VALASZ4 || VNT_VALASZ5 = 'NNNNN' "
                      "AND VNT_KERDESKEZDETE IS NULL AND VNT_FELHASZNALT_IDO IS NULL", {n.vfej}).toInt(), 3);
    // After the items are made, the sheet has questions, so it is no longer reported empty.
    QVERIFY(!DM->UresKvazitesztlap(n.ktl));
    // Creating them again adds nothing; an unknown header is a failure.
    QVERIFY(DM->UjVizsganaplotetelek(n.vfej));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ?", {n.vfej}).toInt(), 3);
    QVERIFY(!DM->UjVizsganaplotetelek(9999));
}

void TestVizsganaplo::kerdesRogzitese()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    const fixture::Naplo n = fixture::naplo(w);
    const int vnt = n.tetelek[1];   // question 1002: four answers, slots 1 and 3 correct

    // Records the item's first start time; the seconds calls below work relative to each showing.
    QVERIFY(DM->KerdesKezd(vnt));
    const QString kezdet = tetel(w, vnt, "VNT_KERDESKEZDETE");
    QVERIFY(!kezdet.isEmpty());
    // The arguments are the item, the seconds counted in this showing, and an answer slot 1-5,
    // where 0 means no mark; 4 seconds with slot 3 gives the marks "NNINN".
    QVERIFY(DM->ModositVizsganaplotetel(vnt, 4, 3));
    QCOMPARE(jelolesek(w, vnt), QString("NNINN"));
    QCOMPARE(tetel(w, vnt, "VNT_FELHASZNALT_IDO"), QString("4"));
    QVERIFY(DM->ModositVizsganaplotetel(vnt, 7, 0));          // skipped: the seconds only
    QCOMPARE(jelolesek(w, vnt), QString("NNINN"));
    // Within one showing the larger count replaces the smaller one instead of adding to it: 4 then
    // 7 leaves 7, not 11.
    QCOMPARE(tetel(w, vnt, "VNT_FELHASZNALT_IDO"), QString("7"));

    // The second showing adds its own seconds to those of the first; the first start stays.
    QVERIFY(DM->KerdesKezd(vnt));
    QCOMPARE(tetel(w, vnt, "VNT_KERDESKEZDETE"), kezdet);
    QVERIFY(DM->ModositVizsganaplotetel(vnt, 3, 1));
    // The second showing's count is added to the 7 of the first: 7 + 3 = 10.
    QCOMPARE(tetel(w, vnt, "VNT_FELHASZNALT_IDO"), QString("10"));
    QVERIFY(DM->ModositVizsganaplotetel(vnt, -86390, 0));      // across midnight: the total stays
    QCOMPARE(tetel(w, vnt, "VNT_FELHASZNALT_IDO"), QString("10"));
    QVERIFY(DM->ModositVizsganaplotetel(vnt, 1, 0));           // a restarted count neither goes back
    QCOMPARE(tetel(w, vnt, "VNT_FELHASZNALT_IDO"), QString("10"));
    QVERIFY(DM->ModositVizsganaplotetel(vnt, 5, 0));
    // Only a count above the showing's largest so far moves the total: -86390 and 1 are both under
    // 3 and change nothing, while 5 gives 7 + 5 = 12.
    QCOMPARE(tetel(w, vnt, "VNT_FELHASZNALT_IDO"), QString("12"));
    // A mark adds to the earlier ones, so slot 3 of the first showing and slot 1 of the second
    // give "ININN"; the item stays not final.
    QCOMPARE(jelolesek(w, vnt), QString("ININN"));
    QCOMPARE(tetel(w, vnt, "VNT_VEGLEGES"), QString("N"));

    // Refused: an answer number outside 1-5, an empty slot, an unknown item.
    QVERIFY(!DM->ModositVizsganaplotetel(vnt, 5, 6));
    QVERIFY(!DM->ModositVizsganaplotetel(n.tetelek[0], 1, 4));  // question 1001 has three answers
    QVERIFY(!DM->ModositVizsganaplotetel(4711, 1, 1));
    QVERIFY(!DM->KerdesKezd(4711));
    QVERIFY(!DM->KerdesBefejez(4711));

    // Makes the item final; after this, marks are refused but seconds are still counted.
    QVERIFY(DM->KerdesBefejez(vnt));
    QCOMPARE(tetel(w, vnt, "VNT_VEGLEGES"), QString("I"));
    // A final item takes no further mark, but still its seconds.
    QVERIFY(!DM->ModositVizsganaplotetel(vnt, 6, 2));
    QVERIFY(DM->ModositVizsganaplotetel(vnt, 6, 0));
    QCOMPARE(jelolesek(w, vnt), QString("ININN"));
    // The final item's total keeps growing the same way: 7 + 6 = 13.
    QCOMPARE(tetel(w, vnt, "VNT_FELHASZNALT_IDO"), QString("13"));
}

void TestVizsganaplo::pontozas_data()
{
    QTest::addColumn<int>("krc");          // 0: subject run
    QTest::addColumn<int>("szukseges");    // the subject's required points, -1 for none
    QTest::addColumn<QString>("valaszok"); // marks per item in sheet order ("|" between items)
    // Each item earns its full points only when the marks are exactly its correct slots; missing
    // or extra marks give 0.
    QTest::addColumn<QString>("pontok");
    QTest::addColumn<int>("osszes");
    // 'I' when the total reaches the subject's required points, and when there is no threshold
    // only the full sum of 6 passes.
    QTest::addColumn<QString>("megfelelt");
    // Items: 1001 (3 points, slot 2 correct), 1002 (2 points, slots 1 and 3), 1003 (1 point, slot 1).
    QTest::newRow("mind helyes, a küszöb pontosan") << 0 << 6 << "2|1,3|1" << "3,2,1" << 6 << "I";
    QTest::newRow("egy rossz jelölés, a küszöb pontosan") << 0 << 3 << "1|1,3|1" << "0,2,1" << 3 << "I";
    QTest::newRow("egy ponttal kevés") << 0 << 5 << "2|1,2|1" << "3,0,1" << 4 << "N";
    QTest::newRow("helyes, de hiányos jelölés") << 0 << 5 << "2|3|1" << "3,0,1" << 4 << "N";
    QTest::newRow("a helyesen túl is jelölt") << 0 << 5 << "2|1,3|1,2" << "3,2,0" << 5 << "I";
    QTest::newRow("megválaszolatlan") << 0 << 1 << "||" << "0,0,0" << 0 << "N";
    QTest::newRow("küszöb nélkül minden pont kell") << 0 << -1 << "2|1,3|" << "3,2,0" << 5 << "N";
    // A group run has the two items 1001 and 1002. Its pass flag ignores the subject threshold: 5
    // of 5 passes against 6 here, and 3 of 5 fails against 1 below.
    QTest::newRow("csoport minden ponttal") << 100 << 6 << "2|1,3" << "3,2" << 5 << "I";
    QTest::newRow("csoport egy hibával") << 100 << 1 << "2|3,1,2" << "3,0" << 3 << "N";
}

void TestVizsganaplo::pontozas()
{
    QFETCH(int, krc);
    QFETCH(int, szukseges);
    QFETCH(QString, valaszok);
    QFETCH(QString, pontok);
    QFETCH(int, osszes);
    QFETCH(QString, megfelelt);
    TestWorld w;
    QVERIFY(fixture::bank());
    // A negative column value clears the threshold to NULL instead of storing a number.
    QVERIFY(w.exec(szukseges < 0 ? QString("UPDATE VIZSGATARGYAK SET VIZ_SZUKSPONTSZAM = NULL")
                                 : QString("UPDATE VIZSGATARGYAK SET VIZ_SZUKSPONTSZAM = %1").arg(szukseges)));
    // The group decides how many items the header gets, and the next check ties the data row's
    // parts to that count.
    const fixture::Naplo n = fixture::naplo(w, krc);
    const QStringList reszek = valaszok.split('|');
    QCOMPARE(n.tetelek.size(), reszek.size());
    QVERIFY(DM->VizsganaplofejKezdete(n.vfej));
    for (int i = 0; i < reszek.size(); ++i) {
        QList<int> j;
        // SkipEmptyParts turns an empty part into an empty list, so that item gets no mark at all.
        for (const QString &s : reszek[i].split(',', Qt::SkipEmptyParts))
            j << s.toInt();
        // The third argument is true only when the item has marks to record.
        QVERIFY(fixture::valaszol(n.tetelek[i], j, !j.isEmpty()));
    }
    QVERIFY(DM->VizsganaplofejVege(n.vfej));
    // Qualified with :: because the local QString pontok fetched above hides the file's helper.
    QCOMPARE(::pontok(w, n.vfej), pontok);
    QCOMPARE(w.scalar("SELECT VFEJ_V_OSSZPONTSZAM FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}).toInt(), osszes);
    QCOMPARE(szoveg(w, "SELECT VFEJ_MEGFELELTE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}), megfelelt);
    // Ending the header records its end time, and the scoring and pass flag checked above are
    // already in place at that point.
    QVERIFY(!w.scalar("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}).isNull());
}

// A run stopped by the supervisor or by Alt+X: the header is scored and closed, then its end is
// recorded when the run process returns.
void TestVizsganaplo::leallitottFejLezarasa()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    const fixture::Naplo n = fixture::naplo(w);
    // The first start stamps VFEJ_VIZSGAELEJE, which the second start below must leave as it is.
    QVERIFY(DM->VizsganaplofejKezdete(n.vfej));
    const QString eleje = szoveg(w, "SELECT VFEJ_VIZSGAELEJE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej});
    QVERIFY(DM->VizsganaplofejKezdete(n.vfej));   // a resumed header keeps its first start
    QCOMPARE(szoveg(w, "SELECT VFEJ_VIZSGAELEJE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}), eleje);
    QVERIFY(fixture::valaszol(n.tetelek[0], {2}));
    QVERIFY(fixture::valaszol(n.tetelek[1], {1}, false));

    // Closing scores every item, even one never answered, and that one gets 0 rather than staying
    // unscored: "3,0,0", not "3,-1,-1".
    QVERIFY(DM->VizsganaplotBefejez(n.vfej));
    QCOMPARE(pontok(w, n.vfej), QString("3,0,0"));
    // The closed header is inactive, totals 3 points and is not passed.
    QCOMPARE(szoveg(w, "SELECT VFEJ_AKTIV || VFEJ_V_OSSZPONTSZAM || VFEJ_MEGFELELTE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?",
                    {n.vfej}), QString("N3N"));
    // The end time can still be recorded after closing, as when the run returns later.
    QVERIFY(DM->VizsganaplofejVege(n.vfej));
    QVERIFY(!w.scalar("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}).isNull());
    QVERIFY(!DM->VizsganaplotBefejez(9999));
    QVERIFY(!DM->VizsganaplofejVege(9999));
}

void TestVizsganaplo::masolasUjrainditashoz()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    // A mode "M" run for group 0, so the copy can be checked for the same mode and group.
    const fixture::Naplo n = fixture::naplo(w, 0, "M");
    QVERIFY(DM->VizsganaplofejKezdete(n.vfej));
    QVERIFY(fixture::valaszol(n.tetelek[0], {2}));
    // The header is scored and closed before the copy is made, as a restart needs.
    QVERIFY(DM->VizsganaplotBefejez(n.vfej));

    // The copy gets a newer key than the source, and the source is ended only after the copy
    // exists.
    const int uj = DM->VizsganaplotMasol(n.vfej);
    QVERIFY(uj > n.vfej);
    QVERIFY(DM->VizsganaplofejVege(n.vfej));
    // The copy is the newest open header, on the same sheet and with the same run parameters, not
    // started, with fresh items; the copied header is closed and keeps what was recorded.
    QCOMPARE(w.scalar("SELECT MAX(VFEJ_PK) FROM VIZSGANAPLOFEJEK WHERE VFEJ_VZS_PK_FK = 1 AND VFEJ_AKTIV = 'I' "
                      "AND VFEJ_VIZSGAVEGE IS NULL").toInt(), uj);
    QCOMPARE(szoveg(w, "SELECT VFEJ_KTL_PK_FK || VFEJ_GY_FUTASMODJA || VFEJ_KRC_PK_FK || COALESCE(VFEJ_VIZSGAELEJE, '-') "
                       "|| COALESCE(VFEJ_V_OSSZPONTSZAM, '-') FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {uj}),
             QString("%1M0--").arg(n.ktl));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ? AND VNT_VEGLEGES = 'N' "
                      "AND VNT_VALASZ1 || VNT_VALASZ2 || VNT_VALASZ3 || VNT_VALASZ4 || VNT_VALASZ5 = 'NNNNN' "
                      "AND VNT_FELHASZNALT_IDO IS NULL AND VNT_KERDESKEZDETE IS NULL", {uj}).toInt(), 3);
    QCOMPARE(szoveg(w, "SELECT VFEJ_AKTIV FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}), QString("N"));
    // The closed source keeps its recorded mark, slot 2 of question 1001.
    QCOMPARE(jelolesek(w, n.tetelek[0]), QString("NINNN"));
    // The sheet is not empty, so the generator leaves it; the run's first start adds no items.
    QVERIFY(!DM->UresKvazitesztlap(n.ktl));
    QVERIFY(DM->UjVizsganaplotetelek(uj));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ?", {uj}).toInt(), 3);
    // An unknown header is reported with -1, not 0.
    QCOMPARE(DM->VizsganaplotMasol(9999), -1);
}

void TestVizsganaplo::esemenyek()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    const fixture::Naplo n = fixture::naplo(w);
    QVERIFY(DM->VizsganaplofejEsemeny(n.vfej, "A vizsgát véglegesen felfüggesztette a vizsgabiztos."));
    QVERIFY(DM->VizsganaplofejEsemeny(n.vfej, "Újraindítva."));
    // Events are appended to the header's text with a single space between them.
    QCOMPARE(szoveg(w, "SELECT VFEJ_R_ESEMENYEK FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}),
             QString("A vizsgát véglegesen felfüggesztette a vizsgabiztos. Újraindítva."));
    QVERIFY(DM->VizsganaplofejEsemeny(n.vfej, QString(300, QChar(u'ő'))));
    // The event text is capped at 255 characters: the earlier text plus 300 more is cut to the
    // cap, and the call still succeeds.
    QCOMPARE(w.scalar("SELECT CHAR_LENGTH(VFEJ_R_ESEMENYEK) FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {n.vfej}).toInt(), 255);
    QVERIFY(!DM->VizsganaplofejEsemeny(9999, "x"));
}

void TestVizsganaplo::tesztlapok()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    DM->SetAktFelhasznalo(1);
    // Creates a sheet for subject 10 with the printable flag 'I'; the acting user set just above
    // is stored on it ("10I1"). An unknown subject gives -1.
    const int ktl = DM->UjKvazitesztlap(10, "I");
    QVERIFY(ktl > 0);
    QCOMPARE(szoveg(w, "SELECT KTL_VIZ_PK_FK || KTL_NYOMTATHATO || KTL_FLH_PK_FK FROM KVAZITESZTLAPOK WHERE KTL_PK = ?", {ktl}),
             QString("10I1"));
    QVERIFY(DM->UresKvazitesztlap(ktl));
    QCOMPARE(DM->UjKvazitesztlap(99, "I"), -1);
    QVERIFY(!DM->UresKvazitesztlap(9999));

    // A default QVariant is null and stands for an empty answer slot or an unused argument in the
    // calls below.
    const QVariant n;
    // The arguments are the sheet, question, position on the sheet, then the answers for slots
    // 1-5.
    QVERIFY(DM->UjKvazitesztlapKerdes(ktl, 1001, 1, 10, 30, 20, n, n));
    QVERIFY(!DM->UresKvazitesztlap(ktl));
    QVERIFY(!DM->UjKvazitesztlapKerdes(ktl, 1001, 2, 10, 30, 20, n, n));   // the question is on the sheet
    QVERIFY(!DM->UjKvazitesztlapKerdes(ktl, 1002, 1, 40, 41, n, n, n));    // the position is taken
    QVERIFY(!DM->UjKvazitesztlapKerdes(ktl, 1002, 2, 40, 50, n, n, n));    // 50 answers question 1003
    QVERIFY(!DM->UjKvazitesztlapKerdes(ktl, 1002, 2, 40, 4040, n, n, n));  // no such answer
    QVERIFY(!DM->UjKvazitesztlapKerdes(ktl, 4242, 2, n, n, n, n, n));      // no such question
    // Slots keep the order given, gaps included: 43, null, 41, null, 40 is stored as
    // "43,0,41,0,40".
    QVERIFY(DM->UjKvazitesztlapKerdes(ktl, 1002, 2, 43, n, 41, n, 40));
    QCOMPARE(szoveg(w, "SELECT COALESCE(KTK_VALASZ1_PK_FK, 0) || ',' || COALESCE(KTK_VALASZ2_PK_FK, 0) || ',' || "
                       "COALESCE(KTK_VALASZ3_PK_FK, 0) || ',' || COALESCE(KTK_VALASZ4_PK_FK, 0) || ',' || "
                       "COALESCE(KTK_VALASZ5_PK_FK, 0) FROM KVAZITESZTLAP_KERDESEK WHERE KTK_KTL_PK_FK = ? "
                       "AND KTK_KERDES_SORSZAMA = 2", {ktl}),
             QString("43,0,41,0,40"));
    // Only the two accepted calls added rows: each refused one left the sheet unchanged.
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM KVAZITESZTLAP_KERDESEK WHERE KTK_KTL_PK_FK = ?", {ktl}).toInt(), 2);
}

void TestVizsganaplo::naplok()
{
    TestWorld w;
    // A fixed timestamp lets both entries be found again by exact match.
    const QDateTime ido(QDate(2024, 3, 5), QTime(14, 30, 15));
    QVERIFY(DM->TevekenysegNaplozas(0, ido, "Tesztlap generálás"));
    QVERIFY(DM->TevekenysegNaplozas(1, ido, "Újraindítás"));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM TEVEKENYSEGNAPLO WHERE TVN_IDOPONT = ?", {ido}).toInt(), 2);
    // An entry for user 1 also becomes that user's last action; the entry for 0 is logged but sets
    // no user's field.
    QCOMPARE(w.scalar("SELECT FLH_UTOLSOMUVELET FROM FELHASZNALOK WHERE FLH_PK = 1").toString(), QString("Újraindítás"));
    const QString hosszu(10000, QChar(u'é'));
    // The error table keeps a 10000-character text whole, unlike the 255-character event field.
    QVERIFY(DM->ToltHibatabla(0, ido, "KVAZITESZTLAP_KERDESEK", "P_UJ_KVAZITESZTLAP_KERDESEK", hosszu));
    QCOMPARE(szoveg(w, "SELECT HIB_TNEVE || '|' || HIB_SPNEVE || '|' || CHAR_LENGTH(HIB_TXT) FROM HIBATABLA"),
             QString("KVAZITESZTLAP_KERDESEK|P_UJ_KVAZITESZTLAP_KERDESEK|10000"));
}

void TestVizsganaplo::eredmenylapTorlese()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    const fixture::Naplo nyitott = fixture::naplo(w);
    QVERIFY(DM->VizsganaplofejKezdete(nyitott.vfej));
    // Physical deletion is refused while the header runs, and for an unknown key; each refusal
    // shows entry 56.
    QVERIFY(!DM->TorolVfejFizikailag(nyitott.vfej));   // still running
    QVERIFY(!DM->TorolVfejFizikailag(9999));
    // Both refusals are said: nothing was deleted.
    QCOMPARE(w.dialogs.texts(), QStringList(2, Konstansok->Szoveg(56)));

    QVERIFY(DM->VizsganaplofejVege(nyitott.vfej));
    // Once ended, the header goes together with its items, its sheet and the sheet's questions;
    // nothing else exists in this world, so all four tables sum to 0.
    QVERIFY(DM->TorolVfejFizikailag(nyitott.vfej));
    QCOMPARE(w.scalar("SELECT (SELECT COUNT(*) FROM VIZSGANAPLOFEJEK) + (SELECT COUNT(*) FROM VIZSGANAPLOTETELEK) + "
                      "(SELECT COUNT(*) FROM KVAZITESZTLAPOK) + (SELECT COUNT(*) FROM KVAZITESZTLAP_KERDESEK) "
                      "FROM RDB$DATABASE").toInt(), 0);
}

void TestVizsganaplo::fejVisszavonasa()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    // Never started: gone with its sheet. Run already: closed, kept as history.
    const fixture::Naplo varakozo = fixture::naplo(w, 100);
    const fixture::Naplo futott = fixture::naplo(w, 101);
    QVERIFY(DM->VizsganaplofejKezdete(futott.vfej));
    QVERIFY(fixture::valaszol(futott.tetelek[0], {1}));
    // Withdrawing a header that never started removes both it and its sheet.
    QVERIFY(DM->TorolVizsganaplofej(varakozo.vfej, 1));
    // A header that already ran is only made inactive, and its item stays, as the checks below
    // show.
    QVERIFY(DM->TorolVizsganaplofej(futott.vfej, 1));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {varakozo.vfej}).toInt(), 0);
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM KVAZITESZTLAPOK WHERE KTL_PK = ?", {varakozo.ktl}).toInt(), 0);
    QCOMPARE(szoveg(w, "SELECT VFEJ_AKTIV FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {futott.vfej}), QString("N"));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ?", {futott.vfej}).toInt(), 1);
    // Without the data-entry right nothing is withdrawn.
    const int oktato = DM->UjFelhasznalo(6, "oktato", "x", "Oktató", 1);
    QVERIFY(!DM->TorolVizsganaplofej(futott.vfej, oktato));
    QCOMPARE(w.dialogs.texts(), QStringList{k(56) + k(21)});
}

// Results are kept for the days the latest bank names (30 in the fixture).
void TestVizsganaplo::regiAdatokTorlese()
{
    TestWorld w;
    QVERIFY(fixture::bank());
    const fixture::Naplo regi = fixture::naplo(w, 100);
    const fixture::Naplo friss = fixture::naplo(w, 101);
    const fixture::Naplo nyitott = fixture::naplo(w);
    for (const fixture::Naplo *n : {&regi, &friss}) {
        QVERIFY(DM->VizsganaplofejKezdete(n->vfej));
        QVERIFY(DM->VizsganaplofejVege(n->vfej));
    }
    // Pushes both of this header's dates beyond the 30-day limit.
    QVERIFY(w.exec(QString("UPDATE VIZSGANAPLOFEJEK SET VFEJ_VIZSGAVEGE = DATEADD(-31 DAY TO CURRENT_TIMESTAMP), "
                           "VFEJ_LETREHOZVA = DATEADD(-32 DAY TO CURRENT_TIMESTAMP) WHERE VFEJ_PK = %1").arg(regi.vfej)));
    // 29 days is within the limit, so this header must survive.
    QVERIFY(w.exec(QString("UPDATE VIZSGANAPLOFEJEK SET VFEJ_VIZSGAVEGE = DATEADD(-29 DAY TO CURRENT_TIMESTAMP) "
                           "WHERE VFEJ_PK = %1").arg(friss.vfej)));
    // An open header is kept however old it is.
    QVERIFY(w.exec(QString("UPDATE VIZSGANAPLOFEJEK SET VFEJ_LETREHOZVA = DATEADD(-100 DAY TO CURRENT_TIMESTAMP) "
                           "WHERE VFEJ_PK = %1").arg(nyitott.vfej)));
    const QDateTime most = QDateTime::currentDateTime();
    // Activity entries older than the limit are also cleared, while the current one stays.
    QVERIFY(DM->TevekenysegNaplozas(0, most.addDays(-40), "régi"));
    QVERIFY(DM->TevekenysegNaplozas(0, most, "új"));

    const int oktato = DM->UjFelhasznalo(6, "oktato", "x", "Oktató", 1);
    // A user with right 6 may not delete and gets entries 56 and 22; user 1 succeeds and gets
    // entry 57.
    QVERIFY(!DM->AutoTorolVizsgaAdatok(oktato));
    QCOMPARE(w.dialogs.texts(), QStringList{k(56) + k(22)});
    w.dialogs.clear();

    QVERIFY(DM->AutoTorolVizsgaAdatok(1));
    QCOMPARE(w.dialogs.texts(), QStringList{k(57)});
    // Only the header 31 days old is gone; the recent one and the open one remain, in key order.
    QCOMPARE(w.scalar("SELECT LIST(VFEJ_PK, ',') FROM (SELECT VFEJ_PK FROM VIZSGANAPLOFEJEK ORDER BY VFEJ_PK)").toString(),
             QString("%1,%2").arg(friss.vfej).arg(nyitott.vfej));
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGANAPLOTETELEK WHERE VNT_VFEJ_PK_FK = ?", {regi.vfej}).toInt(), 0);
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM KVAZITESZTLAPOK WHERE KTL_PK = ?", {regi.ktl}).toInt(), 0);
    // The CAST turns the LIST result into a plain string before it is compared.
    QCOMPARE(w.scalar("SELECT CAST(LIST(TVN_MUVELET) AS VARCHAR(100)) FROM TEVEKENYSEGNAPLO").toString(), QString("új"));
    // Candidate 1 is kept even though its old results were deleted.
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM VIZSGAZOK WHERE VZS_PK = 1").toInt(), 1);
}

QTEST_MAIN(TestVizsganaplo)
#include "tst_vizsganaplo.moc"
