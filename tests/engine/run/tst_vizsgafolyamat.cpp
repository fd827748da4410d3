// The run process: the question record it builds for each showing, and the question loop (sheet
// order, passes with the notice once, explanation-mode reviews, the states that end it, items that
// cannot be shown), with a scripted question showing on a fresh database.
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "data/DbError.h"
#include "engine/run/KerdesRekord.h"
#include "engine/run/VizsgaFolyamat.h"

#include <QtTest>
#include <cmath>
#include <optional>

namespace {
int masodpercek(double napok) { return int(std::lround(napok * 86400.0)); }

QStringList valaszSzovegek(const TKerdesParameterek &r)
{
    QStringList l;
    for (const TValaszok &v : r.Valaszok)
        l << v.Szoveg;
    return l;
}
QString jelzok(const TKerdesParameterek &r, bool TValaszok::*mezo)
{
    QString s;
    for (const TValaszok &v : r.Valaszok)
        s += (v.*mezo) ? QLatin1Char('I') : QLatin1Char('N');
    return s;
}
}

class TestVizsgaFolyamat : public QObject {
    Q_OBJECT

private slots:
    void questionRecord_data();
    void questionRecord();
    void recordTextsKeepTheirBlanks();
    void remainingTime_data();
    void remainingTime();
    void loopOrder_data();
    void loopOrder();
    void explanationReviewRereadsMarks();
    void stateEndsLoop_data();
    void stateEndsLoop();
    void stopOnLastItemShowsNoNotice();
    void unshowableItemsAreLeftOut();
    void databaseErrorLeavesTheRun();
    void flagsReadOnceAndExactly_data();
    void flagsReadOnceAndExactly();
};

void TestVizsgaFolyamat::questionRecord_data()
{
    QTest::addColumn<bool>("futasLekerdezesei");
    QTest::newRow("queries of each question") << false;
    QTest::newRow("the run's queries, run again") << true;
}

// Two items: the first with three answers in slots whose keys are not ascending, a used time, a
// mark, an explanation and two attachments; the second with five answers and none of those. Read
// through the run's held queries, nothing of the first question may stay in the second.
void TestVizsgaFolyamat::questionRecord()
{
    QFETCH(bool, futasLekerdezesei);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.magyarazat(900, "Első magyarázat", "Második magyarázat"));
    QVERIFY(f.kerdes(501, 100, 1, 30, 3, "Ki haladhat tovább?", 900));
    QVERIFY(f.valasz(31, 501, "Harmincegy", true));
    QVERIFY(f.valasz(32, 501, "Harminckettő", false));
    QVERIFY(f.valasz(33, 501, "Harminchárom", false));
    QVERIFY(f.csatolas(72, 501, QByteArray("masodik")));
    QVERIFY(f.csatolas(71, 501, QByteArray("elso")));
    QVERIFY(f.kerdes(502, 100, 1, 45, 1, "Öt válasz"));
    for (int i = 0; i < 5; ++i)
        QVERIFY(f.valasz(40 + i, 502, QStringLiteral("V%1").arg(i), i == 4));

    const int ktl = f.tesztlap(10);
    const int vfej = f.fej(1, ktl, 100, "V", "I");
    const int vnt1 = f.tetel(vfej, f.lapSor(ktl, 501, 1, {33, 31, 32}), 12, "NINNN");
    const int vnt2 = f.tetel(vfej, f.lapSor(ktl, 502, 2, {40, 41, 42, 43, 44}));
    QVERIFY(vnt1 && vnt2);
    QVERIFY(f.futo());

    std::optional<KerdesRekord::FutasLekerdezesei> lekerdezesek;
    if (futasLekerdezesei)
        lekerdezesek.emplace();
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) { return f.vegleges(s.vnt); };
    TVizsgaFolyamat folyamat(vfej, {QStringLiteral("Elsőbbség"), 7});
    kerdesek.folyamat = &folyamat;
    folyamat.Futtat();

    QCOMPARE(kerdesek.showings.size(), 2);
    const TKerdesParameterek &a = kerdesek.showings[0].rec;
    QCOMPARE(kerdesek.showings[0].vnt, vnt1);
    QCOMPARE(kerdesek.showings[0].kod, 1);
    QCOMPARE(a.KerdesSzoveg, QStringLiteral("Ki haladhat tovább?"));
    QCOMPARE(valaszSzovegek(a), QStringList({"Harminchárom", "Harmincegy", "Harminckettő"}));
    QCOMPARE(jelzok(a, &TValaszok::Helyes), QStringLiteral("NIN"));
    QCOMPARE(jelzok(a, &TValaszok::Jelolt), QStringLiteral("NIN"));
    QCOMPARE(a.Csatolasok, QList<QByteArray>({"elso", "masodik"}));
    QCOMPARE(masodpercek(a.Idokorlat), 18);
    QCOMPARE(a.Sorszam, 1);
    QCOMPARE(a.HatralevoKerdesekSzama, 2);
    QCOMPARE(a.KerdesekSzama, 7);
    QCOMPARE(a.MaxPont, 3);
    QCOMPARE(a.Szelesseg, quint16(0));
    QVERIFY(!a.Visszanezes);
    QVERIFY(a.HangHallhato);
    QVERIFY(!a.MagyarazoMod);
    QVERIFY(a.VanMagyarazat);
    QCOMPARE(a.MagyarazatSzoveg1, QStringLiteral("Első magyarázat"));
    QCOMPARE(a.MagyarazatSzoveg2, QStringLiteral("Második magyarázat"));
    QCOMPARE(a.KategoriaNev, QStringLiteral("B kategória"));
    QCOMPARE(a.VizsgatargyNev, QStringLiteral("Közlekedési ismeretek"));
    QCOMPARE(a.KerdescsoportNev, QStringLiteral("Elsőbbség"));

    const TKerdesParameterek &b = kerdesek.showings[1].rec;
    QCOMPARE(kerdesek.showings[1].vnt, vnt2);
    QCOMPARE(valaszSzovegek(b), QStringList({"V0", "V1", "V2", "V3", "V4"}));
    QCOMPARE(jelzok(b, &TValaszok::Helyes), QStringLiteral("NNNNI"));
    QCOMPARE(jelzok(b, &TValaszok::Jelolt), QStringLiteral("NNNNN"));
    QVERIFY(b.Csatolasok.isEmpty());
    QCOMPARE(masodpercek(b.Idokorlat), 45);
    QCOMPARE(b.HatralevoKerdesekSzama, 1);
    QVERIFY(!b.VanMagyarazat);
    QVERIFY(b.MagyarazatSzoveg1.isEmpty());
    QVERIFY(b.MagyarazatSzoveg2.isEmpty());
    QCOMPARE(folyamat.AktVntPk(), 0);
}

// Texts reach the screen as stored, leading and trailing blanks included; only the padding of the
// yes/no columns goes, so an answer flagged "I " counts as correct, as the database's scoring has it.
void TestVizsgaFolyamat::recordTextsKeepTheirBlanks()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.kategoria(1, " B kategória ") && f.targy(10, 1, "  Közlekedési ismeretek") && f.csoport(100, 10, "Elsőbbség"));
    QVERIFY(f.magyarazat(900, "  Első magyarázat", "Második magyarázat  "));
    QVERIFY(f.kerdes(501, 100, 1, 30, 3, " Ki haladhat tovább? ", 900));
    QVERIFY(f.valasz(31, 501, "  Harmincegy", true));
    QVERIFY(f.valasz(32, 501, "Harminckettő ", false));
    QVERIFY(f.valasz(33, 501, " ", true));
    QVERIFY(f.sql("UPDATE VALASZOK SET VAL_HELYESE = 'I  ' WHERE VAL_PK = 33"));
    const int ktl = f.tesztlap(10);
    const int vfej = f.fej(1, ktl, 100);
    QVERIFY(f.tetel(vfej, f.lapSor(ktl, 501, 1, {31, 32, 33}), {}, "NINNN"));
    QVERIFY(f.futo());

    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) { return f.vegleges(s.vnt); };
    TVizsgaFolyamat folyamat(vfej, {QStringLiteral(" Elsőbbség "), 3});
    kerdesek.folyamat = &folyamat;
    folyamat.Futtat();

    QCOMPARE(kerdesek.showings.size(), 1);
    const TKerdesParameterek &r = kerdesek.showings[0].rec;
    QCOMPARE(r.KerdesSzoveg, QStringLiteral(" Ki haladhat tovább? "));
    QCOMPARE(valaszSzovegek(r), QStringList({"  Harmincegy", "Harminckettő ", " "}));
    QCOMPARE(jelzok(r, &TValaszok::Helyes), QStringLiteral("INI"));
    QCOMPARE(jelzok(r, &TValaszok::Jelolt), QStringLiteral("NIN"));
    QCOMPARE(r.MagyarazatSzoveg1, QStringLiteral("  Első magyarázat"));
    QCOMPARE(r.MagyarazatSzoveg2, QStringLiteral("Második magyarázat  "));
    QCOMPARE(r.KategoriaNev, QStringLiteral(" B kategória "));
    QCOMPARE(r.VizsgatargyNev, QStringLiteral("  Közlekedési ismeretek"));
    QCOMPARE(r.KerdescsoportNev, QStringLiteral(" Elsőbbség "));
}

void TestVizsgaFolyamat::remainingTime_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QVariant>("used");
    QTest::addColumn<int>("seconds");
    QTest::newRow("first showing (nothing used yet)") << 30 << QVariant() << 30;
    QTest::newRow("after a skip that used 12") << 30 << QVariant(12) << 18;
    QTest::newRow("limit reached") << 30 << QVariant(30) << 0;
    QTest::newRow("limit passed") << 20 << QVariant(25) << -5;
}

void TestVizsgaFolyamat::remainingTime()
{
    QFETCH(int, limit);
    QFETCH(QVariant, used);
    QFETCH(int, seconds);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.egyszeruKerdes(501, 31, 3, limit));
    const int ktl = f.tesztlap(10);
    const int vfej = f.fej(1, ktl);
    QVERIFY(f.tetel(vfej, f.lapSor(ktl, 501, 1, {31, 32, 33}), used));
    QVERIFY(f.futo());

    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) { return f.vegleges(s.vnt); };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    folyamat.Futtat();
    QCOMPARE(kerdesek.showings.size(), 1);
    QCOMPARE(masodpercek(kerdesek.showings[0].rec.Idokorlat), seconds);
}

// skips: how many times each position is passed over before it is decided ("2:1,3:2");
// final: positions already final before the run.
void TestVizsgaFolyamat::loopOrder_data()
{
    QTest::addColumn<QString>("skips");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all decided in the first pass: no notice") << "" << "" << "1,2,3,4";
    QTest::newRow("skipped ones come again in sheet order, notice once")
        << "4:1,2:1" << "" << "1,2,3,4,notice,2,4";
    QTest::newRow("later passes show no notice") << "2:1,4:2" << "" << "1,2,3,4,notice,2,4,4";
    QTest::newRow("final items are not shown") << "" << "1,3" << "2,4";
    QTest::newRow("no open item: nothing shown") << "" << "1,2,3,4" << "";
}

void TestVizsgaFolyamat::loopOrder()
{
    QFETCH(QString, skips);
    QFETCH(QString, final);
    QFETCH(QString, expected);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(4));
    // Items are created in the reverse of their sheet order: the order comes from the sheet.
    const int ktl = f.tesztlap(10);
    const int vfej = f.fej(1, ktl);
    QMap<int, int> vntOf;
    for (int pos = 4; pos >= 1; --pos) {
        const int k = pos - 1;
        vntOf[pos] = f.tetel(vfej, f.lapSor(ktl, 501 + k, pos, {31 + 10 * k, 32 + 10 * k, 33 + 10 * k}));
    }
    for (const QString &p : final.split(',', Qt::SkipEmptyParts))
        QVERIFY(f.vegleges(vntOf[p.toInt()]));
    QMap<int, int> kihagyasok;
    for (const QString &s : skips.split(',', Qt::SkipEmptyParts))
        kihagyasok[s.section(':', 0, 0).toInt()] = s.section(':', 1, 1).toInt();
    QVERIFY(f.futo());

    QStringList log;
    ScreenRecorder kepernyok;
    kepernyok.during = [&](const QString &s) { log << s; };
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) {
        log << QString::number(s.sorszam);
        if (s.vnt != vntOf.value(s.sorszam))
            log << QStringLiteral("wrong current item %1").arg(s.vnt);
        if (kihagyasok.value(s.sorszam) > 0)
            --kihagyasok[s.sorszam];
        else
            f.vegleges(s.vnt);
        return true;
    };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    folyamat.Futtat();

    QCOMPARE(log.join(','), expected);
    QCOMPARE(folyamat.AktVntPk(), 0);
    // The end of the header is recorded whatever the loop showed.
    QVERIFY(!f.ertek("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).isNull());
}

// In explanation mode every showing, skipped or decided, is followed by a review of the same item
// whose marks are read afresh: the review shows the mark the showing just recorded, which the
// items query of that pass does not hold.
void TestVizsgaFolyamat::explanationReviewRereadsMarks()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(2));
    QList<int> tetelek;
    const int vfej = f.fejTetelekkel(1, {501, 502}, &tetelek, "M");
    QVERIFY(f.futo());

    QStringList log;
    ScreenRecorder kepernyok;
    kepernyok.during = [&](const QString &s) { log << s; };
    ScriptedQuestions kerdesek;
    int elsoMutatas = 0;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) {
        log << QString::number(s.sorszam) + (s.review ? "r" : "") + ":" + jelzok(s.rec, &TValaszok::Jelolt);
        if (s.review)
            return true;
        // Item 1 is marked (slot 2) and skipped the first time, decided the second time.
        if (s.sorszam == 1 && elsoMutatas++ == 0)
            f.jelol(s.vnt, 2);
        else
            f.vegleges(s.vnt);
        return true;
    };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    QVERIFY(folyamat.MagyarazoMod);
    folyamat.Futtat();

    QCOMPARE(log.join(','), QStringLiteral("1:NNN,1r:NIN,2:NNN,2r:NNN,notice,1:NIN,1r:NIN"));
    for (const auto &s : kerdesek.showings)
        QVERIFY(s.rec.MagyarazoMod);
}

// The state is set while position 1 is shown; the loop goes on only in 7 and 12, and the
// explanation-mode review is left out in 12. The end of the header is recorded in every case.
void TestVizsgaFolyamat::stateEndsLoop_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("expected");
    QTest::newRow("13 stopped") << "V" << 13 << "1";
    QTest::newRow("14 restart") << "V" << 14 << "1";
    QTest::newRow("5 waiting") << "V" << 5 << "1";
    QTest::newRow("12 suspended goes on") << "V" << 12 << "1,2,3";
    QTest::newRow("12 suspends the reviews until 7") << "M" << 12 << "1,2,2r,3,3r";
}

void TestVizsgaFolyamat::stateEndsLoop()
{
    QFETCH(QString, mode);
    QFETCH(int, state);
    QFETCH(QString, expected);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(3));
    const int vfej = f.fejTetelekkel(1, {501, 502, 503}, nullptr, mode);
    QVERIFY(f.futo());

    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) {
        if (s.review)
            return true;
        f.vegleges(s.vnt);
        if (s.sorszam == 1)
            f.allapot(1, state);
        else if (s.sorszam == 2 && state == 12)
            f.allapot(1, 7);   // resumed during the second question
        return true;
    };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    folyamat.Futtat();

    QCOMPARE(kerdesek.order().join(','), expected);
    QVERIFY(!f.ertek("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).isNull());
}

// A stop arriving while the last question of the first pass is on screen ends the run: the notice
// about skipped questions is not shown, since none of them will come.
void TestVizsgaFolyamat::stopOnLastItemShowsNoNotice()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(2));
    const int vfej = f.fejTetelekkel(1, {501, 502});
    QVERIFY(f.futo());

    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) {
        if (s.sorszam == 2)
            f.allapot(1, 13);   // position 1 stays skipped
        return true;
    };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    folyamat.Futtat();

    QCOMPARE(kerdesek.order().join(','), QStringLiteral("1,2"));
    QCOMPARE(kepernyok.shown, QStringList());
}

// An item whose form code has no screen, and one whose screen fails to load its attachment, are
// left out: the loop neither spins over them nor stops the other items; the failure is reported
// once; both items stay open.
void TestVizsgaFolyamat::unshowableItemsAreLeftOut()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.kerdes(501, 100, 99, 30, 1, "Ismeretlen képernyő"));
    QVERIFY(f.valasz(31, 501, "A", true));
    QVERIFY(f.kerdes(502, 100, 11, 30, 1, "Hibás kép"));
    QVERIFY(f.valasz(41, 502, "A", true));
    QVERIFY(f.egyszeruKerdes(503, 51));
    QList<int> tetelek;
    const int vfej = f.fejTetelekkel(1, {501, 502, 503}, &tetelek);
    QVERIFY(f.futo());

    ScreenRecorder kepernyok;
    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) -> bool {
        if (s.kod == 99)
            return false;
        if (s.kod == 11)
            throw std::runtime_error("JPEG error #42");
        f.vegleges(s.vnt);
        return true;
    };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    folyamat.Futtat();

    QCOMPARE(kerdesek.order().join(','), QStringLiteral("1,2,3"));
    QCOMPARE(kepernyok.shown, QStringList());   // nothing left to pass over again: no notice
    QCOMPARE(folyamat.Kihagyottak(), QSet<int>({tetelek[0], tetelek[1]}));
    QCOMPARE(w.dialogs.texts(), QStringList({"A kérdés nem jeleníthető meg: JPEG error #42"}));
    QCOMPARE(f.szoveg("SELECT VNT_VEGLEGES FROM VIZSGANAPLOTETELEK WHERE VNT_PK = ?", {tetelek[0]}), QStringLiteral("N"));
    QCOMPARE(f.szoveg("SELECT VNT_VEGLEGES FROM VIZSGANAPLOTETELEK WHERE VNT_PK = ?", {tetelek[1]}), QStringLiteral("N"));
    QVERIFY(!f.ertek("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).isNull());
}

void TestVizsgaFolyamat::databaseErrorLeavesTheRun()
{
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(2));
    const int vfej = f.fejTetelekkel(1, {501, 502});
    QVERIFY(f.futo());

    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &) -> bool { throw DbError(QStringLiteral("lost")); };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    QVERIFY_THROWS_EXCEPTION(DbError, folyamat.Futtat());
    QCOMPARE(kerdesek.showings.size(), 1);
    QVERIFY(folyamat.Kihagyottak().isEmpty());
    QVERIFY(f.ertek("SELECT VFEJ_VIZSGAVEGE FROM VIZSGANAPLOFEJEK WHERE VFEJ_PK = ?", {vfej}).isNull());
}

void TestVizsgaFolyamat::flagsReadOnceAndExactly_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("explanation");
    QTest::addColumn<bool>("audible");
    QTest::newRow("M and I") << "M" << "I" << true << true;
    QTest::newRow("lower case does not count") << "m" << "i" << false << false;
    QTest::newRow("V and N") << "V" << "N" << false << false;
}

void TestVizsgaFolyamat::flagsReadOnceAndExactly()
{
    QFETCH(QString, mode);
    QFETCH(QString, sound);
    QFETCH(bool, explanation);
    QFETCH(bool, audible);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.bankKerdesekkel(1));
    const int ktl = f.tesztlap(10);
    const int vfej = f.fej(1, ktl, 0, mode, sound);
    QVERIFY(f.tetel(vfej, f.lapSor(ktl, 501, 1, {31, 32, 33})));
    QVERIFY(f.futo());

    ScriptedQuestions kerdesek;
    kerdesek.script = [&](const ScriptedQuestions::Showing &s) {
        if (!s.review)
            f.vegleges(s.vnt);
        return true;
    };
    TVizsgaFolyamat folyamat(vfej);
    kerdesek.folyamat = &folyamat;
    // A change to the header after the run process was created does not reach the run.
    QVERIFY(f.sql("UPDATE VIZSGANAPLOFEJEK SET VFEJ_GY_FUTASMODJA = ?, VFEJ_GY_HANG_HALLHATOE = ? WHERE VFEJ_PK = ?",
                  {explanation ? "V" : "M", audible ? "N" : "I", vfej}));
    folyamat.Futtat();

    QCOMPARE(folyamat.MagyarazoMod, explanation);
    QCOMPARE(folyamat.HangHallhato, audible);
    QCOMPARE(kerdesek.order().join(','), QString(explanation ? "1,1r" : "1"));
    QCOMPARE(kerdesek.showings[0].rec.MagyarazoMod, explanation);
    QCOMPARE(kerdesek.showings[0].rec.HangHallhato, audible);
}

QTEST_MAIN(TestVizsgaFolyamat)
#include "tst_vizsgafolyamat.moc"
