// The empty practice database: every stored procedure the program calls, with its inputs in the
// declared order and its outputs; the fixed rows; and the queries of the program's windows, which
// must prepare against the tables as they stand.
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QtTest>

// QtTest case whose private slots run in declaration order. Each slot with a _data twin runs once
// per row that the twin adds, and every test body builds its own TestWorld before it touches the
// database.
class TestAdatbazisSzerkezet : public QObject {
    Q_OBJECT
private slots:
    // Rows are keyed by procedure name. The row tag itself is the name that eljarasok looks up, so
    // a tag must match the stored procedure name exactly as it appears in RDB$PROCEDURES.
    void eljarasok_data();
    void eljarasok();
    void csakAzIsmertEljarasok();
    void rogzitettSorok();
    // Each row holds one window query as text; lekerdezesek only prepares it against the schema.
    void lekerdezesek_data();
    void lekerdezesek();
};

// Expected signatures, one row per procedure. Inputs are a comma list of names in declared order,
// and outputs are NAME:kind in declared order. An empty string stands for no parameters in that
// direction.
void TestAdatbazisSzerkezet::eljarasok_data()
{
    // Input names carry no type; only their names and their order are compared.
    QTest::addColumn<QString>("bemenetek");
    QTest::addColumn<QString>("kimenetek");   // NAME:int, NAME:dbl or NAME:text
    // The strings are compared verbatim with the joined lists, so spacing matters: "LOGIN, JELSZO"
    // with a blank after the comma would never match the catalog text.
    auto sor = [](const char *nev, const char *be, const char *ki) { QTest::newRow(nev) << QString(be) << QString(ki); };
    sor("P_AUTHENTIKACIO", "LOGIN,JELSZO", "FLH_PK:int");
    sor("P_FELHASZNALO_KILEP", "FLH_PK", "SIKER:int");
    sor("P_FELHASZNALO_TILTOTT", "FLH_PK", "TILTOTT:int");
    sor("P_GEP_SETAKTIV", "GEPNEV,ALLAPOT", "SIKER:dbl");
    // With no inputs, be stays empty and joins to an empty string, which matches the empty first
    // column.
    sor("P_IMPORT_BEFEJEZ", "", "SIKER:dbl");
    // Several outputs are listed in parameter-number order, because the catalog query sorts by
    // that number within each direction.
    sor("P_IMPORT_HIVATKOZASOK", "", "SIKER:dbl,SOR:text");
    sor("P_KERDESTBEFEJEZ", "PVNT_PK", "SIKER:int");
    sor("P_KERDESTKEZD", "PVNT_PK", "SIKER:int");
    sor("P_LEKERDEZ_FELHASZNALOK", "FLH_ID", "SIKER:int");
    sor("P_MODOSIT_FELHASZNALOK_NOPASS", "FLH_PK,JOG,LOGIN,NEV,PASS,FLH_ID", "SIKER:int");
    sor("P_MODOSIT_VIZSGANAPLOFEJEK", "PVFEJ_PK,ELEJE", "SIKER:int");
    sor("P_MODOSIT_VIZSGANAPLOTETELEK", "PVNT_PK,PVNT_FELHASZNALT_IDO,PVALASZSORSZAM", "SIKER:int");
    sor("P_MODOSIT_VIZSGAZOK", "VZS_ID,UJNEV,UJSZIDO,UJZARADEK,UJVDAT,MODOSULT,FLH_ID", "SIKER:int");
    // No outputs: ki stays empty, so the expected text is empty too.
    sor("P_TEVEKENYSEG_NAPLOZAS", "FLH_PK,IDOPONT,MUVELET", "");
    sor("P_TOLT_HIBATABLA", "FLH_PK,IDOPONT,TNEVE,SPNEVE,TXT", "");
    sor("P_TOROL_ADATOK_AUTOMAT", "FLH_ID", "SIKER:int");
    sor("P_TOROL_FELHASZNALOK", "FLH_PK,FLH_ID", "SIKER:int");
    sor("P_TOROL_GYAKORLOK", "VZS_ID,FLH_ID", "SIKER:int");
    sor("P_TOROL_VIZSGANAPLOFEJ", "VFEJ_PK,FLH_PK", "SIKER:dbl");
    sor("P_TOROL_VIZSGAZOK", "VZS_ID,FLH_ID", "SIKER:dbl");
    sor("P_TOROL_VNF_FIZIKAILAG", "VFEJPK", "SIKER:int");
    sor("P_UJ_CSATOLASOK", "CSA_PK,CSA_KRD_PK_FK", "SIKER:dbl");
    sor("P_UJ_FELHASZNALOK", "JOG,LOGIN,JELSZO,NEV,FLH_ID", "SIKER:int");
    sor("P_UJ_KATEGORIAK", "KAT_PK,KEP_PK,NEV", "SIKER:dbl");
    sor("P_UJ_KAT_OSSZERENDELES", "ZELK_NEV,KAT_PK_FK,HOSSZU_MEGNEVEZES", "SIKER:dbl");
    sor("P_UJ_KEPESITESEK", "KEP_PK,KEP_NEV", "SIKER:dbl");
    sor("P_UJ_KERDESCSOPORTOK", "KRC_PK,VIZ_PK_FK,NEV,HELY_ELEJE,HELY_VEGE,PONTSZAM", "SIKER:dbl");
    // Adjacent literals join with nothing between them, so each break must keep its comma at the
    // end of the piece before it.
    sor("P_UJ_KERDESEK", "KRD_PK,KRD_KRC_PK_FK,KRD_MGY_PK_FK,KRD_KRT_PK_FK,KRD_FRM_PK_FK,SZOVEG,PERMUTALHATO_E,"
                         "LEJATSZ_DB,MAXPONT,MINPONT,IDOKORLAT,VEMZAZONOSITO,GYAKORISAG", "SIKER:dbl");
    sor("P_UJ_KVAZITESZTLAPOK", "VIZ_PK,FLH_PK,NYOMTATHATO", "SIKER:int");
    sor("P_UJ_KVAZITESZTLAP_KERDESEK", "KTL_PK,KRD_PK,KERDES_SORSZAMA,VALASZ1_PK,VALASZ2_PK,VALASZ3_PK,VALASZ4_PK,"
                                       "VALASZ5_PK", "SIKER:int");
    sor("P_UJ_MAGYARAZATOK", "MGY_PK,MGY_SZOVEG1,MGY_SZOVEG2", "SIKER:dbl");
    sor("P_UJ_SZUKITETT_KERDESBANKOK", "SZKB_PK,FLH_ID,NEV,PROBA,VIZSGA,GYAK,LATHATO,EREDMENYTORLODIK,SZIN_BETU,"
                                       "SZIN_HATTER,EMAILCIM", "SIKER:dbl");
    sor("P_UJ_VALASZOK", "VAL_PK,VAL_KRD_PK_FK,VAL_SZOVEG,VAL_HELYESE,VAL_PONTOT_ER", "SIKER:dbl");
    sor("P_UJ_VIZSGANAPLOFEJEK", "VZS_PK,VIZ_PK,ZELKNEV,FLH_PK,NYOMTATHATO,FUTASMODJA,KRCPK,HANYKERDEST,"
                                 "HANGHALLHATOE", "SIKER:int");
    sor("P_UJ_VIZSGATARGYAK", "VIZ_PK,SZKB_PK_FK,KAT_PK_FK,NEV,ROVIDNEV,KERDESEKSZAMA,RENDELKIDO,MAXPONTSZAM,"
                              "SZUKSPONTSZAM,IDO_PRO_KERDES,KIJELOLESVALTOZHAT,VISSZALAPOZHATOE,HIBASVISSZANEZHETOE,"
                              "MAGYARAZATKERHETOE,RENDEZESIKULCS", "SIKER:dbl");
    sor("P_UJ_VIZSGAZOK", "ALLAP,IFNEV,ISZAM,SZIDO,VNEVE,ZARAD,VDAT,FLH_ID", "SIKER:int");
    sor("P_URES_KVAZITESZTLAP", "KTL_PK", "SIKER:int");
    sor("P_URIT_KAT_OSSZERENDELES", "", "SIKER:dbl");
    sor("P_VIZSGANAPLOFEJEK_R_ESEMENY", "PVFEJ_PK,ESEMENY", "SIKER:int");
    sor("P_VIZSGANAPLOT_MASOL", "PVFEJ_PK", "OVFEJ_PK:int");
    sor("P_VIZSGAZOK_SETALLAPOT", "VZS_ID,ALLAPOT,FLH_ID", "SIKER:dbl");
    sor("P_VZSGEP_KAPCSOL", "VZS_ID,GEP_ID,IRANY,FLH_ID,VZSALL", "SIKER:dbl");
    sor("P_VZSGNPLTETEL_LETREHOZ", "IVFEJ_PK", "");
    sor("P_VZSGNPL_BEFEJEZ", "PVFEJ_PK", "");
}

// Reads the procedure's parameters from the Firebird catalog, splits them by direction and
// rebuilds the two strings of the data row. Any renamed, reordered, retyped, added or dropped
// parameter therefore shows up as a string mismatch.
void TestAdatbazisSzerkezet::eljarasok()
{
    QFETCH(QString, bemenetek);
    QFETCH(QString, kimenetek);
    TestWorld w;
    // The data tag doubles as the procedure name. fromLatin1 is enough because every tag is a
    // plain ASCII name.
    const QString nev = QString::fromLatin1(QTest::currentDataTag());
    QSqlQuery q(w.dm->ZorvaDatabase());
    // TRIM strips the blank padding of the catalog's fixed-width name columns. The sort puts
    // inputs (type 0) before outputs and keeps each group in declared order, which is the order
    // the expected lists use.
    QVERIFY_SQL(q, prepare("SELECT TRIM(p.RDB$PARAMETER_NAME), p.RDB$PARAMETER_TYPE, f.RDB$FIELD_TYPE "
                           "FROM RDB$PROCEDURE_PARAMETERS p JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
                           "WHERE p.RDB$PROCEDURE_NAME = ? ORDER BY p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER"));
    // Positional bind for the single ? in the WHERE clause.
    q.addBindValue(nev);
    QVERIFY_SQL(q, exec());
    QStringList be, ki;
    while (q.next()) {
        // Parameter type 0 is an input and is recorded by name only. Any other value is treated as
        // an output and also gets its field type.
        if (q.value(1).toInt() == 0) {
            be << q.value(0).toString();
        } else {
            const int tipus = q.value(2).toInt();   // 8 INTEGER, 27 DOUBLE PRECISION, 37 VARCHAR
            // Trace: an output SIKER whose field has type 27 becomes "SIKER:dbl". An unlisted type
            // code is appended as its bare number, so the mismatch shows the code itself.
            ki << q.value(0).toString()
                      + (tipus == 27 ? ":dbl" : tipus == 8 ? ":int" : tipus == 37 ? ":text" : ":" + QString::number(tipus));
        }
    }
    // A procedure that does not exist returns no parameter rows and leaves both lists empty.
    // Checking existence before the comparisons reports that case as "missing" instead of as an
    // unexplained string difference.
    QVERIFY2(w.scalar("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = ?", {nev}).isValid(), "missing");
    QCOMPARE(be.join(','), bemenetek);
    QCOMPARE(ki.join(','), kimenetek);
}

// The program calls exactly the procedures above; our own helpers carry the PX_ prefix.
void TestAdatbazisSzerkezet::csakAzIsmertEljarasok()
{
    TestWorld w;
    // 44 is the number of rows in eljarasok_data. The rows prove each named procedure exists and
    // the count proves no other P_ procedure does, so adding or dropping a procedure means
    // changing both. STARTING WITH takes 'P_' as a literal prefix, so PX_ names are not counted,
    // and RDB$SYSTEM_FLAG = 0 leaves out the engine's own procedures.
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0 AND RDB$PROCEDURE_NAME STARTING WITH 'P_'")
                 .toInt(), 44);
}

// Checks the rows the empty database ships with: the keys of the lookup tables, the first user,
// candidate and machine, the column count of VALASZOK and where two key generators stand.
void TestAdatbazisSzerkezet::rogzitettSorok()
{
    TestWorld w;
    // The ordered derived table feeds LIST its keys in ascending order, so each comparison is
    // against one exact string. An extra, lost or renumbered lookup row changes it.
    QCOMPARE(w.scalar("SELECT LIST(JOG_PK, ',') FROM (SELECT JOG_PK FROM JOGOSULTSAGOK ORDER BY JOG_PK)").toString(),
             QString("1,2,3,4,5,6"));
    QCOMPARE(w.scalar("SELECT LIST(ALL_PK, ',') FROM (SELECT ALL_PK FROM ALLAPOTOK ORDER BY ALL_PK)").toString(),
             QString("1,4,5,7,8,12,13,14"));
    QCOMPARE(w.scalar("SELECT LIST(FRM_PK, ',') FROM (SELECT FRM_PK FROM FORMOK ORDER BY FRM_PK)").toString(),
             QString("1,2,3,4,5,11,12,21,22,31,41"));
    // Only requires these three keys to be present; further rows in KERDESTIPUSOK would not fail
    // this check.
    QVERIFY(w.scalar("SELECT COUNT(*) FROM KERDESTIPUSOK WHERE KRT_PK IN (1, 2, 3)").toInt() == 3);
    // Traced: FLH_JOG_PK_FK 1, FLH_AKTIV 'I', FLH_BELEPVE 'N' and FLH_TILTOTT 'N' concatenate to
    // "1INN". If no row matches both login and password, or any of the four values is NULL, the
    // result is not this string.
    QCOMPARE(w.scalar("SELECT FLH_JOG_PK_FK || FLH_AKTIV || FLH_BELEPVE || FLH_TILTOTT FROM FELHASZNALOK "
                      "WHERE FLH_LOGIN = 'SYSDBA' AND FLH_JELSZO = 'plumtweed'").toString(), QString("1INN"));
    // trimmed() makes the check independent of any blank padding on the flag column.
    QCOMPARE(w.scalar("SELECT VZS_AKTIV FROM VIZSGAZOK WHERE VZS_PK = 1").toString().trimmed(), QString("I"));
    // Only requires machine 1 to have a non-empty name; the name itself is not fixed.
    QVERIFY(!w.scalar("SELECT GEP_NEV FROM GEPEK WHERE GEP_PK = 1").toString().isEmpty());
    // The answer query adds the slot number as column 7 and orders by it.
    QCOMPARE(w.scalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'VALASZOK'").toInt(), 6);
    // New keys continue after the fixed rows.
    QCOMPARE(w.scalar("SELECT NEXT VALUE FOR G_VIZSGAZOK FROM RDB$DATABASE").toInt(), 2);
    // Each NEXT VALUE advances its generator, so each check reads its generator exactly once. A
    // result of 2 means the generator stood at 1, the key of the fixed row.
    QCOMPARE(w.scalar("SELECT NEXT VALUE FOR G_FELHASZNALOK FROM RDB$DATABASE").toInt(), 2);
}

// One row per window query, tagged with a readable label; the SQL is kept in the pieces the
// program uses.
void TestAdatbazisSzerkezet::lekerdezesek_data()
{
    QTest::addColumn<QString>("sql");
    // Pieces are joined with newlines. The newline also separates tokens where a piece ends
    // without a blank, as in the printed-sheet query below.
    auto sor = [](const char *nev, const QStringList &sorok) { QTest::newRow(nev) << sorok.join('\n'); };
    // The waiting screen, the run process and the question record.
    sor("qryInditas", {"select gepek.*, vizsgazok.* from", "gepek",
                       "inner join vizsgazok on (GEP_VZS_PK_FK = vizsgazok.VZS_PK)", "where GEP_NEV=:GEPNEV"});
    // NOT x IS NULL applies NOT to the whole IS NULL test, so it selects items whose question
    // start is set.
    sor("qryMegszakadt", {"SELECT VNT_PK", "FROM VIZSGANAPLOTETELEK", "INNER JOIN VIZSGANAPLOFEJEK ON (VFEJ_PK=VNT_VFEJ_PK_FK)",
                          "WHERE (VIZSGANAPLOFEJEK.VFEJ_VZS_PK_FK=:VZSPK)",
                          "AND (NOT VIZSGANAPLOTETELEK.VNT_KERDESKEZDETE IS NULL)", "AND (VIZSGANAPLOFEJEK.VFEJ_AKTIV='I')"});
    // The count subquery adds a computed kerdesekszama column. The left join keeps headers that
    // have no question group, with krc_nev NULL.
    sor("qryVizsgatargyak", {"select vizsganaplofejek.* , (select count(ktk_pk) from kvazitesztlap_kerdesek where "
                             "ktk_ktl_pk_fk=vizsganaplofejek.vfej_ktl_pk_fk) as kerdesekszama, kerdescsoportok.krc_nev",
                             "from vizsganaplofejek", "left join kerdescsoportok on (vfej_krc_pk_fk = kerdescsoportok.krc_pk)",
                             "where VFEJ_VZS_PK_FK=:VZSPK", "and VFEJ_AKTIV='I'", "and VFEJ_VIZSGAVEGE is NULL",
                             "ORDER BY VFEJ_PK DESC"});
    sor("qryErtekeloNezheto", {"select viz_hibasvisszanezhetoe from vizsganaplofejek",
                               "inner join kvazitesztlapok on (ktl_pk = vfej_ktl_pk_fk)",
                               "inner join vizsgatargyak on (viz_pk = ktl_viz_pk_fk)", "where vizsganaplofejek.vfej_pk = :vfej_pk"});
    sor("tetelek", {"select vizsganaplotetelek.*, kvazitesztlap_kerdesek.* from", "vizsganaplotetelek",
                    "inner join kvazitesztlap_kerdesek on (VNT_KTK_PK_FK = kvazitesztlap_kerdesek.KTK_PK)",
                    "where VNT_VFEJ_PK_FK = :VFEJPK", " and VNT_VEGLEGES='N'", "ORDER BY KTK_KERDES_SORSZAMA"});
    sor("hatralevok", {"select count(vizsganaplotetelek.VNT_PK) as HATRALEVOK_SZAMA from", "vizsganaplotetelek",
                       "where VNT_VFEJ_PK_FK = :VFEJPK", "and VNT_VEGLEGES = 'N'"});
    sor("hang", {"select vfej_gy_hang_hallhatoe from vizsganaplofejek", "where VFEJ_PK = :VFEJPK"});
    sor("mod", {"select vfej_gy_futasmodja from vizsganaplofejek", "where VFEJ_PK = :VFEJPK"});
    sor("qryKerdes", {"select kerdesek.*,  kerdestipusok.*, magyarazatok.*", "from  kerdesek",
                      "inner join  kerdestipusok on ( KRD_KRT_PK_FK = kerdestipusok.KRT_PK)",
                      "left join magyarazatok on ( KRD_MGY_PK_FK = magyarazatok.MGY_PK)", "where KRD_PK=:KRDPK"});
    // ORDER BY 7 sorts by perm only because VALASZOK has exactly six columns, which rogzitettSorok
    // checks. A seventh table column would make position 7 that column, and the query would still
    // prepare. UNION drops duplicate rows, but perm differs per branch, so one answer bound to two
    // slots still gives two rows.
    sor("qryValaszok", {"select valaszok.*,1 as perm from valaszok", "where VAL_PK=:VAL1", "union",
                        "select valaszok.*,2 as perm from valaszok", "where VAL_PK=:VAL2", "union",
                        "select valaszok.*,3 as perm from valaszok", "where VAL_PK=:VAL3", "union",
                        "select valaszok.*,4 as perm from valaszok", "where VAL_PK=:VAL4", "union",
                        "select valaszok.*,5 as perm from valaszok", "where VAL_PK=:VAL5", "ORDER BY 7"});
    sor("qryCsatolasok", {"select * from csatolasok", "where CSA_KRD_PK_FK=:KRDPK", "and CSA_AKTIV='I'", "order by CSA_PK"});
    sor("qryMagyarazatIdo", {"select vizsgatargyak.*, kategoriak.* from kategoriak",
                             "inner join vizsgatargyak on (KAT_PK = VIZ_KAT_PK_FK)",
                             "inner join kerdescsoportok on (VIZ_PK = KRC_VIZ_PK_FK)",
                             "inner join kerdesek on (KRD_KRC_PK_FK = KRC_PK)", "where KRD_PK=:KRDPK"});
    sor("jelolesek", {"SELECT * FROM VIZSGANAPLOTETELEK WHERE VNT_PK=:VNT_ID"});
    // Test-sheet generation.
    sor("vizsgazo vizsgatargyai", {"SELECT VFEJ_KTL_PK_FK", "FROM VIZSGANAPLOFEJEK", "WHERE VFEJ_VZS_PK_FK=:VZS_PK",
                                   "AND VFEJ_AKTIV='I'"});
    // The header key is a literal here, so this row needs no bound parameter.
    sor("fej lapja", {"SELECT KTL_PK", "FROM KVAZITESZTLAPOK", "INNER JOIN VIZSGANAPLOFEJEK ON (VFEJ_KTL_PK_FK=KTL_PK)",
                      "WHERE VIZSGANAPLOFEJEK.VFEJ_PK=1"});
    // The left join keeps a test sheet that no header uses yet. Its header columns come back NULL,
    // and ENNYI_KRD_VAN counts no rows and gives 0.
    sor("lap fajtaja", {"SELECT VIZSGATARGYAK.VIZ_PK, VIZSGATARGYAK.VIZ_KERDESEKSZAMA, KVAZITESZTLAPOK.KTL_NYOMTATHATO,",
                        "VIZSGANAPLOFEJEK.VFEJ_KRC_PK_FK, VIZSGANAPLOFEJEK.VFEJ_GY_HANYKERDEST,",
                        "(SELECT COUNT(KRD_PK) FROM KERDESEK WHERE KERDESEK.KRD_KRC_PK_FK = ",
                        "VIZSGANAPLOFEJEK.VFEJ_KRC_PK_FK AND KERDESEK.krd_aktiv ='I')", "as ENNYI_KRD_VAN",
                        "FROM VIZSGATARGYAK", "INNER JOIN KVAZITESZTLAPOK",
                        "ON (KVAZITESZTLAPOK.KTL_VIZ_PK_FK=VIZSGATARGYAK.VIZ_PK)", "left JOIN VIZSGANAPLOFEJEK",
                        "ON (KVAZITESZTLAPOK.KTL_PK = VIZSGANAPLOFEJEK.VFEJ_KTL_PK_FK)", "WHERE KVAZITESZTLAPOK.KTL_PK=1"});
    // The NOT IN subquery leaves out questions already placed on sheet :KTL_PK. The group's range
    // bounds are compared against :ELEJE and :VEGE.
    sor("tantargy jeloltjei", {"SELECT KERDESEK.KRD_PK, KERDESEK.KRD_GYAKORISAG, KERDESEK.KRD_PERMUTALHATO_E", "FROM KERDESEK",
                               "INNER JOIN KERDESCSOPORTOK ON (KERDESEK.KRD_KRC_PK_FK=KERDESCSOPORTOK.KRC_PK)",
                               "INNER JOIN KERDESTIPUSOK ON (KERDESTIPUSOK.KRT_PK=KERDESEK.KRD_KRT_PK_FK)",
                               "WHERE (KERDESCSOPORTOK.KRC_VIZ_PK_FK=:VIZ_PK) AND (KERDESCSOPORTOK.KRC_AKTIV='I')",
                               "AND (KERDESEK.KRD_AKTIV='I') AND (KERDESCSOPORTOK.KRC_HELY_ELEJE<=:ELEJE) AND "
                               "(KERDESCSOPORTOK.KRC_HELY_VEGE>=:VEGE)",
                               "AND (KERDESEK.KRD_PK NOT IN (SELECT a.KTK_KRD_PK_FK FROM KVAZITESZTLAP_KERDESEK a WHERE "
                               "a.KTK_KTL_PK_FK=:KTL_PK))", "AND (KERDESTIPUSOK.KRT_PK<4)", "ORDER BY KRD_PK"});
    // When no question matches, SUM gives NULL rather than 0.
    sor("csoport osszege", {"SELECT SUM(KERDESEK.KRD_GYAKORISAG) AS OSSZGYAK FROM KERDESEK",
                            "INNER JOIN KERDESCSOPORTOK ON (KERDESEK.KRD_KRC_PK_FK = KERDESCSOPORTOK.KRC_PK)",
                            "INNER JOIN KERDESTIPUSOK ON (KERDESTIPUSOK.KRT_PK = KERDESEK.KRD_KRT_PK_FK)",
                            "WHERE (KERDESCSOPORTOK.KRC_VIZ_PK_FK=:VIZ_PK) AND (KERDESCSOPORTOK.KRC_AKTIV='I')",
                            "AND (KERDESEK.KRD_AKTIV='I')",
                            "AND (KERDESEK.KRD_PK NOT IN (SELECT a.KTK_KRD_PK_FK FROM KVAZITESZTLAP_KERDESEK a WHERE "
                            "a.KTK_KTL_PK_FK=:KTL_PK))", "AND (KERDESEK.KRD_KRC_PK_FK = :KRC_ID)"});
    sor("valaszok betoltese", {"SELECT VAL_PK", "FROM VALASZOK", "WHERE VAL_KRD_PK_FK=1", "AND VAL_AKTIV='I'", "ORDER BY VAL_PK"});
    // The evaluation sheet and the lead-in screens.
    sor("qryErtekeles", {"select vfej_megfelelte, vfej_v_osszpontszam, viz_szukspontszam, viz_maxpontszam, vfej_pk, "
                         "vfej_gy_futasmodja, vfej_krc_pk_fk", "from vizsganaplofejek",
                         "inner join kvazitesztlapok on (vizsganaplofejek.vfej_ktl_pk_fk=kvazitesztlapok.ktl_pk)",
                         "inner join vizsgatargyak on (vizsgatargyak.viz_pk=kvazitesztlapok.ktl_viz_pk_fk)",
                         "where VFEJ_PK=:VFEJPK"});
    sor("qryKvazitesztlapKerdesei", {"SELECT KTK_PK, KTK_KERDES_SORSZAMA, KTK_KRD_PK_FK, KTK_VALASZ1_PK_FK, KTK_VALASZ2_PK_FK, "
                                     "KTK_VALASZ3_PK_FK, KTK_VALASZ4_PK_FK, KTK_VALASZ5_PK_FK, VNT_VALASZ1, VNT_VALASZ2, "
                                     "VNT_VALASZ3, VNT_VALASZ4, VNT_VALASZ5, VNT_KAPOTT_PONT, KRD_MAXPONT",
                                     "FROM VIZSGANAPLOTETELEK",
                                     "INNER JOIN KVAZITESZTLAP_KERDESEK ON (KVAZITESZTLAP_KERDESEK.KTK_PK=VIZSGANAPLOTETELEK.VNT_KTK_PK_FK)",
                                     "INNER JOIN KERDESEK ON (KERDESEK.KRD_PK=KVAZITESZTLAP_KERDESEK.KTK_KRD_PK_FK)",
                                     "WHERE VIZSGANAPLOTETELEK.VNT_VFEJ_PK_FK=:VFEJPK", "AND KTK_PK=:KTKPK",
                                     "ORDER BY KVAZITESZTLAP_KERDESEK.KTK_KERDES_SORSZAMA"});
    // Mixes inner and left joins: a candidate appears once per active header, together with its
    // sheet, subject and category. A header without a question group only leaves krc_nev NULL.
    sor("vizsgazo adatai", {"select vizsgazok.*, vizsgatargyak.VIZ_NEV, kategoriak.KAT_NEV, kerdescsoportok.krc_nev",
                            "from vizsgazok", "inner join vizsganaplofejek on VZS_PK=VFEJ_VZS_PK_FK",
                            "inner join kvazitesztlapok on VFEJ_KTL_PK_FK=KTL_PK",
                            "left join kerdescsoportok on VFEJ_KRC_PK_FK = KRC_PK",
                            "inner join vizsgatargyak on KTL_VIZ_PK_FK=VIZ_PK", "inner join kategoriak on VIZ_KAT_PK_FK=KAT_PK",
                            "where VZS_PK=:VZSPK", "and VFEJ_AKTIV='I'"});
    // The shell, the tree chooser and the shared readers.
    sor("szinek", {"SELECT SZKB_SZIN_BETU, SZKB_SZIN_HATTER", "FROM SZUKITETT_KERDESBANKOK",
                   "WHERE SZKB_IMPORT_IDOPONT=(SELECT MAX(SZKB_IMPORT_IDOPONT) FROM SZUKITETT_KERDESBANKOK)"});
    sor("allapot", {"select vizsgazok.*, allapotok.* from", "vizsgazok",
                    "inner join allapotok on (VZS_ALL_PK_FK = allapotok.ALL_PK)", "where VZS_PK=:VZSPK"});
    sor("jogosultsag", {"select FLH_JOG_PK_FK from felhasznalok", "where FLH_PK = :FLH_ID"});
    sor("jog neve", {"select JOG_NEV from jogosultsagok", "where JOG_PK = :JOG_ID"});
    sor("gepe", {"SELECT GEPEK.GEP_PK", "FROM GEPEK", "WHERE GEPEK.GEP_VZS_PK_FK=:VZS_PK"});
    sor("qryKepesitesek", {"select * from kepesitesek", "where kep_aktiv='I'", "order by kep_nev"});
    sor("qryKategoriak", {"select * from kategoriak where KAT_KEP_PK_FK=:KEPPK", "and kat_aktiv='I'", "order by kat_nev"});
    sor("qryVizsgatargyak fa", {"select * from vizsgatargyak where VIZ_KAT_PK_FK=:KATPK", "and viz_aktiv='I'", "order by viz_nev"});
    // The correlated count keeps only groups that hold at least one active question, so an emptied
    // group drops out of the list.
    sor("qryKerdescsoportok", {"select * from kerdescsoportok where KRC_VIZ_PK_FK=:VIZPK", "and krc_aktiv='I'",
                               "and 0<(select count(KRD_PK) from kerdesek where KRD_KRC_PK_FK=KERDESCSOPORTOK.KRC_PK and "
                               "KRD_AKTIV='I')", "order by KRC_HELY_ELEJE"});
    // Browsing and administration windows.
    const QString csoport = "vzs_pk, vzs_iktatoszam, vzs_nev, vzs_szuletesi_ido, kat_pk, kat_nev, viz_pk, viz_nev, krc_pk, "
                            "krc_nev, vfej_pk, vfej_vizsgaeleje, vfej_vizsgavege, viz_maxpontszam, vfej_v_osszpontszam, "
                            "viz_szukspontszam, vfej_megfelelte, vfej_r_esemenyek, vzs_ifajlnev, VFEJ_KRC_PK_FK";
    // The same csoport text appears in the select list and in GROUP BY, so every plain column is
    // grouped and only the two sums aggregate; editing the list changes both sides at once. The
    // inner joins down to kerdesek drop a finished header that has no items.
    sor("eredmenylapok", {"select " + csoport + ", sum(krd_maxpont) maxpont, sum(vnt_kapott_pont) kapottpont",
                          "from vizsgazok", "inner join  vizsganaplofejek on (VFEJ_VZS_PK_FK =VZS_PK)",
                          "left join kerdescsoportok on (VFEJ_KRC_PK_FK = KRC_PK)",
                          "inner join kvazitesztlapok on (VFEJ_KTL_PK_FK = KTL_PK)",
                          "inner join vizsgatargyak on (KTL_VIZ_PK_FK = VIZ_PK)", "inner join kategoriak on (VIZ_KAT_PK_FK = KAT_PK)",
                          "inner join vizsganaplotetelek on (vnt_vfej_pk_fk=vfej_pk)",
                          "inner join kvazitesztlap_kerdesek on (ktk_pk=vnt_ktk_pk_fk)",
                          "inner join kerdesek on (krd_pk=ktk_krd_pk_fk)", "where VFEJ_VIZSGAVEGE is not null",
                          "group by " + csoport, "order by VFEJ_VIZSGAVEGE DESC"});
    sor("felhasznalok", {"select felhasznalok.*, jogosultsagok.* ", "from felhasznalok ", "inner join jogosultsagok on ",
                         "(jogosultsagok.JOG_PK = felhasznalok.FLH_JOG_PK_FK)", "where FLH_AKTIV='I'", "order by FLH_NEV"});
    sor("gyakorlok", {"select vizsgazok.VZS_PK, vizsgazok.VZS_NEV from vizsgazok", "where vzs_aktiv = 'I'", "order by VZS_PK"});
    sor("gyakorlo fejei", {"select kepesitesek.kep_nev,kategoriak.kat_nev,vizsgatargyak.viz_nev, kerdescsoportok.krc_nev,",
                           "vizsganaplofejek.*, kvazitesztlapok.ktl_nyomtathato", "from kepesitesek",
                           "inner join kategoriak on kepesitesek.kep_pk = kategoriak.kat_kep_pk_fk",
                           "inner join vizsgatargyak on kategoriak.kat_pk = vizsgatargyak.viz_kat_pk_fk",
                           "inner join kvazitesztlapok on vizsgatargyak.viz_pk = kvazitesztlapok.ktl_viz_pk_fk",
                           "inner join vizsganaplofejek on kvazitesztlapok.ktl_pk = vizsganaplofejek.vfej_ktl_pk_fk",
                           "left join kerdescsoportok on vizsganaplofejek.vfej_krc_pk_fk = kerdescsoportok.krc_pk",
                           "where vizsganaplofejek.vfej_vzs_pk_fk = :vzs_pk", "and vizsganaplofejek.vfej_aktiv = 'I'",
                           "order by kepesitesek.kep_nev,kategoriak.kat_nev,vizsgatargyak.viz_nev"});
    // Active machines with no candidate attached.
    sor("szabad gepek", {"select * from gepek", "where GEP_AKTIV='I' and", "GEP_VZS_PK_FK is NULL"});
    // The correlated count requires at least one active, unfinished header for the candidate.
    sor("osszerendelheto gyakorlok", {"select * from vizsgazok", "where vizsgazok.VZS_ALL_PK_FK<=4 ", "and vizsgazok.VZS_AKTIV='I'",
                                      "and  (select count(vizsganaplofejek.vfej_pk) from vizsganaplofejek",
                                      "         where vizsganaplofejek.vfej_vzs_pk_fk = vizsgazok.vzs_pk",
                                      "         and vizsganaplofejek.vfej_aktiv = 'I'",
                                      "         and vizsganaplofejek.vfej_vizsgavege is NULL) > 0"});
    // The inner join lists only machines that have a candidate attached.
    sor("osszerendelesek", {"select gepek.*, vizsgazok.*  from gepek", "inner join vizsgazok on (GEP_VZS_PK_FK = vizsgazok.VZS_PK)"});
    sor("kerdesbankok", {"select * from szukitett_kerdesbankok", "where szkb_aktiv='I'"});
    sor("nyomtathato lapok", {"SELECT KEPESITESEK.KEP_NEV,KATEGORIAK.KAT_NEV,VIZSGATARGYAK.VIZ_NEV,",
                              "KVAZITESZTLAPOK.KTL_NYOMTATHATO, KVAZITESZTLAPOK.KTL_IDOPONT,KVAZITESZTLAPOK.KTL_PK",
                              "FROM KEPESITESEK", "INNER JOIN KATEGORIAK ON KEPESITESEK.KEP_PK = KATEGORIAK.KAT_KEP_PK_FK",
                              "INNER JOIN VIZSGATARGYAK ON KATEGORIAK.KAT_PK = VIZSGATARGYAK.VIZ_KAT_PK_FK",
                              "INNER JOIN KVAZITESZTLAPOK ON VIZSGATARGYAK.VIZ_PK = KVAZITESZTLAPOK.KTL_VIZ_PK_FK",
                              "WHERE KVAZITESZTLAPOK.KTL_NYOMTATHATO = 'I'", "AND KVAZITESZTLAPOK.KTL_AKTIV = 'I'",
                              "ORDER BY KEPESITESEK.KEP_NEV,KATEGORIAK.KAT_NEV,VIZSGATARGYAK.VIZ_NEV"});
    // Builds the printed-sheet query as five SELECTs, one per answer slot n, glued by UNION. Each
    // string is one piece, and sor joins the pieces with newlines.
    QStringList nyomtatas;
    for (int n = 1; n <= 5; ++n) {
        // d is used both as a constant column and to pick the slot's answer key column and its
        // VALASZOK alias.
        const QString d = QString::number(n);
        // Column positions, traced: KTL_PK 1, KAT_NEV 2, KTK_PK 3, KTK_KTL_PK_FK 4, slot number d
        // 5, KTK_KRD_PK_FK 6, KTK_KERDES_SORSZAMA 7. Each branch inner-joins VALASZOK as Vd on
        // KTK_VALASZd_PK_FK, so a slot with no matching answer yields no row for that slot. The
        // left join on CSATOLASOK keeps questions without attachments.
        nyomtatas << (n == 1 ? "SELECT" : "UNION SELECT") + QString(" KVAZITESZTLAPOK.KTL_PK, KATEGORIAK.KAT_NEV, ")
                  << "KVAZITESZTLAP_KERDESEK.KTK_PK, KVAZITESZTLAP_KERDESEK.KTK_KTL_PK_FK," + d
                         + ", KVAZITESZTLAP_KERDESEK.KTK_KRD_PK_FK, KVAZITESZTLAP_KERDESEK.KTK_KERDES_SORSZAMA, "
                  << "KVAZITESZTLAP_KERDESEK.KTK_VALASZ1_PK_FK, KVAZITESZTLAP_KERDESEK.KTK_VALASZ2_PK_FK, "
                     "KVAZITESZTLAP_KERDESEK.KTK_VALASZ3_PK_FK, KVAZITESZTLAP_KERDESEK.KTK_VALASZ4_PK_FK, "
                     "KVAZITESZTLAP_KERDESEK.KTK_VALASZ5_PK_FK,"
                  << "KERDESEK.KRD_PK, KERDESEK.KRD_KRT_PK_FK, KERDESEK.KRD_SZOVEG, KERDESEK.KRD_MAXPONT, "
                     "KERDESEK.KRD_MINPONT, V" + d + ".* , "
                  << "CSATOLASOK.CSA_KRD_PK_FK, " << "CSATOLASOK.CSA_ADAT " << "FROM KVAZITESZTLAPOK "
                  << "INNER JOIN VIZSGATARGYAK ON (VIZSGATARGYAK.VIZ_PK = KVAZITESZTLAPOK.KTL_VIZ_PK_FK)"
                  << "INNER JOIN KATEGORIAK ON (VIZSGATARGYAK.VIZ_KAT_PK_FK = KATEGORIAK.KAT_PK)"
                  << "INNER JOIN KVAZITESZTLAP_KERDESEK ON (KTL_PK = KVAZITESZTLAP_KERDESEK.KTK_KTL_PK_FK) "
                  << "INNER JOIN KERDESEK ON (KTK_KRD_PK_FK = KERDESEK.KRD_PK) "
                  << "INNER JOIN VALASZOK V" + d + " ON (KTK_VALASZ" + d + "_PK_FK = V" + d + ".VAL_PK) "
                  << "LEFT JOIN CSATOLASOK ON (KRD_PK = CSATOLASOK.CSA_KRD_PK_FK) " << "WHERE KTL_PK=:KTLPK "
                  << "AND KTL_AKTIV='I'" << "AND KTL_NYOMTATHATO='I'" << "AND ((krd_krt_pk_fk=1) or (krd_krt_pk_fk=2)) ";
    }
    // Uses the positions above: rows are ordered by question number (7), then by slot (5). The
    // ORDER BY applies to the whole UNION, so it is added once after the loop.
    nyomtatas << "ORDER BY 7, 5";
    sor("nyomtatott lap", nyomtatas);
    // The result file, read from this database's own tables.
    sor("eredmeny vizsgazok", {"select vzs_ifajlnev, vzs_iktatoszam, vzs_szidonev_log, vzs_vizsgadatum, vzs_pk",
                               "from vizsgazok", "where vzs_ifajlnev = :ifnev"});
    sor("eredmeny fejek", {"select vfej_kto_zelk_nev_pk_fk, viz_rovidnev, vfej_megfelelte from vizsganaplofejek",
                           "inner join kvazitesztlapok on (kvazitesztlapok.ktl_pk = vizsganaplofejek.vfej_ktl_pk_fk)",
                           "inner join vizsgatargyak on (vizsgatargyak.viz_pk = kvazitesztlapok.ktl_viz_pk_fk)",
                           "where vfej_vzs_pk_fk = :vzsid"});
    sor("csatolas irasa", {"SELECT CSA_ADAT FROM CSATOLASOK WHERE CSA_PK=:CSA_PK"});
}

// Prepares each row's SQL on its own world. Nothing is bound or executed, so the empty tables
// suffice and only names, joins and syntax are tested; named placeholders stay unbound.
void TestAdatbazisSzerkezet::lekerdezesek()
{
    QFETCH(QString, sql);
    TestWorld w;
    QSqlQuery q(w.dm->ZorvaDatabase());
    QVERIFY_SQL(q, prepare(sql));
}

// QTEST_MAIN supplies main(), which runs the slots. The .moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAdatbazisSzerkezet)
#include "tst_adatbazis_szerkezet.moc"
