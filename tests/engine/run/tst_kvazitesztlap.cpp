// Test-sheet generation: which questions may stand where, answer order, all-or-nothing writing,
// logging, and the statistics of the weighted draw and the shuffle.
#include "support/TestSupport.h"

#include "engine/run/Kvazitesztlap.h"

#include <QSet>
#include <QSqlQuery>
#include <random>

namespace {

// Hands out scripted numbers (clamped to the asked range), then zeros.
class ScriptedRandom : public RandomSource {
public:
    QList<qint64> values;
    QList<qint64> asked;   // the n of every call
    // Logs each n, then takes the next scripted value, or 0 once the list is empty, and clamps it
    // to 0..n inclusive, so a value of 5 asked with n=3 yields 3.
    qint64 upTo(qint64 n) override
    {
        asked << n;
        const qint64 v = values.isEmpty() ? 0 : values.takeFirst();
        return qBound<qint64>(0, v, n);
    }
};

// The fixed seed makes the statistical tests repeat the same draws on every run; the range is
// inclusive, 0..n, like the scripted source.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : m_engine(seed) {}
    qint64 upTo(qint64 n) override { return std::uniform_int_distribution<qint64>(0, n)(m_engine); }
private:
    std::mt19937_64 m_engine;
};

// Each field becomes a column: weight is KRD_GYAKORISAG, shuffle is stored as 'I'/'N' in
// KRD_PERMUTALHATO_E, answers is how many answer rows are inserted, and type is the KERDESTIPUSOK
// key.
struct Question {
    int krd;
    int krc;
    int weight;
    bool shuffle;
    int answers;
    int type = 1;
};

} // namespace

// Each test starts on a fresh TestWorld with the scripted source installed, so unless a test
// installs another source, every draw takes the values that test put into scripted.values.
class TestKvazitesztlap : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    // Installed by pointer in init(), so it must outlive every generation call of the test; as a
    // member it does.
    ScriptedRandom scripted;

    // positions is stored as VIZ_KERDESEKSZAMA, the number of positions a subject sheet fills.
    void addSubject(int viz, int positions)
    {
        QVERIFY(w->exec(QString("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_NEV, VIZ_KERDESEKSZAMA, VIZ_SZUKSPONTSZAM) "
                                "VALUES (%1, 'Tárgy %1', %2, 1)").arg(viz).arg(positions)));
    }
    // The group covers positions first..last inclusive; the active flag is stored as 'I' or 'N'.
    void addGroup(int krc, int viz, int first, int last, bool active = true)
    {
        QVERIFY(w->exec(QString("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, "
                                "KRC_HELY_VEGE, KRC_AKTIV) VALUES (%1, %2, 'Csoport %1', %3, %4, '%5')")
                            .arg(krc).arg(viz).arg(first).arg(last).arg(active ? "I" : "N")));
    }
    // UPDATE OR INSERT lets several questions share one type without a duplicate-key failure.
    // Answer keys are krd*10+i, so question 103 gets 1031..1033, and only answer 1 is correct.
    void addQuestion(const Question &q)
    {
        QVERIFY(w->exec(QString("UPDATE OR INSERT INTO KERDESTIPUSOK (KRT_PK, KRT_NEV) VALUES (%1, 'Típus %1')")
                            .arg(q.type)));
        QVERIFY(w->exec(QString("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_KRT_PK_FK, KRD_FRM_PK_FK, KRD_SZOVEG, "
                                "KRD_PERMUTALHATO_E, KRD_MAXPONT, KRD_IDOKORLAT, KRD_GYAKORISAG) "
                                "VALUES (%1, %2, %3, 1, 'Kérdés %1', '%4', 1, 30, %5)")
                            .arg(q.krd).arg(q.krc).arg(q.type).arg(q.shuffle ? "I" : "N").arg(q.weight)));
        for (int i = 1; i <= q.answers; ++i)
            QVERIFY(w->exec(QString("INSERT INTO VALASZOK (VAL_PK, VAL_KRD_PK_FK, VAL_SZOVEG, VAL_HELYESE, VAL_PONTOT_ER) "
                                    "VALUES (%1, %2, 'Válasz %3', '%4', 0)")
                                .arg(q.krd * 10 + i).arg(q.krd).arg(i).arg(i == 1 ? "I" : "N")));
    }
    // Returns the key it was given, so a test can use the call's result as the sheet key.
    int addSheet(int ktl, int viz, bool printable)
    {
        w->exec(QString("INSERT INTO KVAZITESZTLAPOK (KTL_PK, KTL_VIZ_PK_FK, KTL_NYOMTATHATO) VALUES (%1, %2, '%3')")
                    .arg(ktl).arg(viz).arg(printable ? "I" : "N"));
        return ktl;
    }
    // Ties the sheet to exam 1 and to group krc; requested goes to VFEJ_GY_HANYKERDEST. The
    // candidate tests pass krc 0.
    void addHeader(int vfej, int ktl, int krc, int requested)
    {
        QVERIFY(w->exec(QString("INSERT INTO VIZSGANAPLOFEJEK (VFEJ_PK, VFEJ_VZS_PK_FK, VFEJ_KTL_PK_FK, VFEJ_KRC_PK_FK, "
                                "VFEJ_GY_HANYKERDEST, VFEJ_AKTIV) VALUES (%1, 1, %2, %3, %4, 'I')")
                            .arg(vfej).arg(ktl).arg(krc).arg(requested)));
    }
    // answerSlots holds the five answer columns in order; a slot beyond the question's answers
    // reads back as a null QVariant.
    struct Row { int pos; int krd; QList<QVariant> answerSlots; };
    // Ordered by position, so element i of the result is position i+1 of the sheet.
    QList<Row> rows(int ktl)
    {
        QList<Row> out;
        QSqlQuery q(w->dm->ZorvaDatabase());
        q.exec(QString("SELECT KTK_KERDES_SORSZAMA, KTK_KRD_PK_FK, KTK_VALASZ1_PK_FK, KTK_VALASZ2_PK_FK, "
                       "KTK_VALASZ3_PK_FK, KTK_VALASZ4_PK_FK, KTK_VALASZ5_PK_FK FROM KVAZITESZTLAP_KERDESEK "
                       "WHERE KTK_KTL_PK_FK=%1 ORDER BY KTK_KERDES_SORSZAMA").arg(ktl));
        while (q.next()) {
            Row r{q.value(0).toInt(), q.value(1).toInt(), {}};
            for (int i = 2; i < 7; ++i)
                r.answerSlots << q.value(i);
            out << r;
        }
        return out;
    }
    // The table name is appended to the SQL as given, so callers pass only fixed table names.
    int count(const QString &table) { return w->scalar("SELECT COUNT(*) FROM " + table).toInt(); }

private slots:
    // Assigning a fresh ScriptedRandom clears values and asked left over from the previous test
    // before it is installed again.
    void init()
    {
        w = std::make_unique<TestWorld>();
        scripted = ScriptedRandom();
        RandomSource::install(&scripted);
    }
    // Uninstalls the source first, so no call made while the world is torn down draws from this
    // test's source.
    void cleanup()
    {
        RandomSource::install(nullptr);
        w.reset();
    }

    // A subject sheet takes each position from the groups whose range covers it, never one question
    // twice; a scripted draw pins the exact sheet.
    void subjectSheetFollowsPositionRanges()
    {
        addSubject(1, 4);
        addGroup(10, 1, 1, 2);
        addGroup(20, 1, 3, 4);
        addGroup(30, 1, 1, 4, false);   // inactive group: never drawn
        for (int k : {101, 102, 103})
            addQuestion({k, 10, 1, false, 3});
        for (int k : {201, 202})
            addQuestion({k, 20, 2, false, 2});
        // With weight 50 this question would dominate any draw it entered, so its absence shows
        // that the inactive group is never used.
        addQuestion({301, 30, 50, false, 2});
        addSheet(5, 1, false);
        // Position 1: r=2 of 0..2 -> third candidate (103). Position 2: 101,102 left, r=0 -> 101.
        // Position 3: weights 2,2, r=3 -> 202. Position 4: only 201 left.
        scripted.values = {2, 0, 3, 0};
        QVERIFY(KvazitesztlapGeneralas(5, 1));
        const auto r = rows(5);
        QCOMPARE(r.size(), 4);
        QCOMPARE((QList<int>{r[0].krd, r[1].krd, r[2].krd, r[3].krd}), (QList<int>{103, 101, 202, 201}));
        // Three weight-1 candidates total 3, so n=2; two left total 2, so n=1; weights 2+2 total
        // 4, so n=3; only 201 left with weight 2, so n=1.
        QCOMPARE(scripted.asked.mid(0, 4), (QList<qint64>{2, 1, 3, 1}));   // totals-1 seen by the draw
        // Not shuffled: ascending answer keys, empty answerSlots null after them.
        QCOMPARE(r[0].answerSlots[0].toInt(), 1031);
        QCOMPARE(r[0].answerSlots[2].toInt(), 1033);
        // Question 103 has three answers, so slots 4 and 5 stay null.
        QVERIFY(r[0].answerSlots[3].isNull() && r[0].answerSlots[4].isNull());
        QCOMPARE(r[2].answerSlots[1].toInt(), 2022);
        // Question 202 has only two answers, so its third slot is null.
        QVERIFY(r[2].answerSlots[2].isNull());
        // Logged once as a success.
        QCOMPARE(count("TEVEKENYSEGNAPLO"), 1);
        QVERIFY(w->scalar("SELECT TVN_MUVELET FROM TEVEKENYSEGNAPLO").toString()
                    == "A(z) 5 azonosítójú kvázitesztlap generálása.");
        QCOMPARE(count("HIBATABLA"), 0);
    }

    // A shuffled question with seven answers: the order is permuted and only five slots are
    // written.
    void shuffledAnswersAndTheFiveSlotLimit()
    {
        addSubject(1, 1);
        addGroup(10, 1, 1, 1);
        addQuestion({101, 10, 1, true, 7});
        addSheet(5, 1, false);
        // Draw r=0; then the shuffle's j for i=6..1.
        scripted.values = {0, 0, 0, 0, 0, 0, 0};
        QVERIFY(KvazitesztlapGeneralas(5, 1));
        const auto r = rows(5);
        QCOMPARE(r.size(), 1);
        // Fisher-Yates with j=0 each time rotates: [1011..1017] -> 1012,1013,...,1017,1011; first five kept.
        QList<int> got;
        for (const auto &v : r[0].answerSlots)
            got << v.toInt();
        QCOMPARE(got, (QList<int>{1012, 1013, 1014, 1015, 1016}));
    }

    // A request of 0 means every active question, and a request above the 12 active ones is capped
    // at 12.
    void groupSheetCount_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expected");
        QTest::newRow("all") << 0 << 12;
        QTest::newRow("more than there are") << 20 << 12;
        QTest::newRow("fewer") << 5 << 5;
    }
    void groupSheetCount()
    {
        QFETCH(int, requested);
        QFETCH(int, expected);
        // The subject's three positions do not limit a group sheet; expected counts up to 12 pass
        // that.
        addSubject(1, 3);
        addGroup(10, 1, 1, 1);   // the range does not matter for a group sheet
        for (int k = 0; k < 12; ++k)
            addQuestion({100 + k, 10, 1, false, 2});
        // Question 199 is switched off on the next line; the check in the loop shows inactive
        // questions are never drawn.
        addQuestion({199, 10, 1, false, 2});
        QVERIFY(w->exec("UPDATE KERDESEK SET KRD_AKTIV='N' WHERE KRD_PK=199"));
        addSheet(5, 1, false);
        addHeader(50, 5, 10, requested);
        // Uninstalls the scripted source for this test; the checks below hold for any draw, since
        // they look only at the count and distinctness.
        RandomSource::install(nullptr);
        QVERIFY(KvazitesztlapGeneralas(5, 1));
        const auto r = rows(5);
        QCOMPARE(r.size(), expected);
        QSet<int> seen;
        for (const auto &row : r) {
            QVERIFY(row.krd != 199);
            seen.insert(row.krd);
        }
        // As many distinct keys as rows means no question was placed twice.
        QCOMPARE(seen.size(), expected);
    }

    // Group 11 has no questions, so its header cannot make a group sheet and the sheet is filled
    // by subject positions from group 10 instead.
    void groupWithoutActiveQuestionsFallsBackToSubjectSheet()
    {
        addSubject(1, 2);
        addGroup(10, 1, 1, 2);
        addGroup(11, 1, 1, 2);
        addQuestion({101, 10, 1, false, 2});
        addQuestion({102, 10, 1, false, 2});
        addSheet(5, 1, false);
        addHeader(50, 5, 11, 0);   // group 11 has no questions
        QVERIFY(KvazitesztlapGeneralas(5, 1));
        QCOMPARE(rows(5).size(), 2);
    }

    // Question 101 has type 4 and weight 100, yet it is excluded; the two positions are filled
    // with the type 1 and type 3 questions.
    void printableSheetTakesOnlyTypesBelowFour()
    {
        addSubject(1, 2);
        addGroup(10, 1, 1, 2);
        addQuestion({101, 10, 100, false, 2, 4});
        addQuestion({102, 10, 1, false, 2, 1});
        addQuestion({103, 10, 1, false, 2, 3});
        addSheet(5, 1, true);
        RandomSource::install(nullptr);
        QVERIFY(KvazitesztlapGeneralas(5, 1));
        QSet<int> got;
        for (const auto &row : rows(5))
            got.insert(row.krd);
        QCOMPARE(got, (QSet<int>{102, 103}));
    }

    // Generating a sheet that already has rows changes nothing and logs nothing.
    void filledSheetIsLeftAlone()
    {
        addSubject(1, 1);
        addGroup(10, 1, 1, 1);
        addQuestion({101, 10, 1, false, 2});
        addQuestion({102, 10, 1, false, 2});
        addSheet(5, 1, false);
        QVERIFY(KvazitesztlapGeneralas(5, 1));
        const int first = rows(5)[0].krd;
        QVERIFY(w->exec("DELETE FROM TEVEKENYSEGNAPLO"));
        // Had the sheet been drawn again, the value 1 could pick the other candidate; the activity
        // log was emptied above, so a count of 0 shows the second call wrote no entry.
        scripted.values = {1};
        QVERIFY(KvazitesztlapGeneralas(5, 1));
        QCOMPARE(rows(5).size(), 1);
        QCOMPARE(rows(5)[0].krd, first);
        QCOMPARE(count("TEVEKENYSEGNAPLO"), 0);
    }

    // A position that no question can fill fails the whole sheet: nothing is kept, both logs are written.
    void uncoveredPositionFailsWholeSheet()
    {
        // Three positions, but the only group covers 1..2, so position 3 has no candidate.
        addSubject(1, 3);
        addGroup(10, 1, 1, 2);
        addQuestion({101, 10, 1, false, 2});
        addQuestion({102, 10, 1, false, 2});
        addSheet(5, 1, false);
        // The second argument, 7, is the value that appears in TVN_FLH_PK_FK below.
        QVERIFY(!KvazitesztlapGeneralas(5, 7));
        QCOMPARE(rows(5).size(), 0);
        QCOMPARE(w->scalar("SELECT TVN_MUVELET FROM TEVEKENYSEGNAPLO").toString(),
                 QString("5 azonosítójú kvázitesztlapot generálása, de hiba miatt sikertelen."));
        QCOMPARE(w->scalar("SELECT TVN_FLH_PK_FK FROM TEVEKENYSEGNAPLO").toInt(), 7);
        QCOMPARE(w->scalar("SELECT HIB_TXT FROM HIBATABLA").toString(), QString("Hiba a kvázitesztlap generálásakor!"));
        QCOMPARE(w->scalar("SELECT HIB_TNEVE FROM HIBATABLA").toString(), QString("KVAZITESZTLAP_KERDESEK"));
    }

    // The candidate's headers are filled one by one; the first failure stops the rest.
    void candidateSheetsStopAtFirstFailure()
    {
        addSubject(1, 1);
        addSubject(2, 1);   // no questions: its sheet fails
        addGroup(10, 1, 1, 1);
        addQuestion({101, 10, 1, false, 2});
        addSheet(5, 1, false);
        addSheet(6, 2, false);
        addSheet(7, 1, false);
        // Group 0 on the headers gives subject sheets; sheet 6 belongs to subject 2, which has no
        // groups.
        addHeader(50, 5, 0, 0);
        addHeader(51, 6, 0, 0);
        addHeader(52, 7, 0, 0);
        QVERIFY(!VizsgazoKvazitesztlapGeneralas(1, 1));
        // Headers come in the database's (here: insertion) order: the first sheet stays filled, the
        // failing one is empty, and the third was not attempted.
        QCOMPARE(rows(5).size(), 1);
        QCOMPARE(rows(6).size(), 0);
        QCOMPARE(rows(7).size(), 0);
        QCOMPARE(count("HIBATABLA"), 1);
    }

    // A header key with no row fails; header 50, pointing at sheet 5, fills that sheet.
    void headerWithoutSheet()
    {
        QVERIFY(!VizsgafejKvazitesztlapGeneralas(999, 0));
        addSubject(1, 1);
        addGroup(10, 1, 1, 1);
        addQuestion({101, 10, 1, false, 2});
        addSheet(5, 1, false);
        addHeader(50, 5, 0, 0);
        QVERIFY(VizsgafejKvazitesztlapGeneralas(50, 0));
        QCOMPARE(rows(5).size(), 1);
    }

    // Seeded statistics: draws follow the frequencies, a zero-frequency question is never drawn while
    // another has weight, and the shuffle gives every order alike.
    void drawIsProportionalToFrequency()
    {
        addSubject(1, 1);
        addGroup(10, 1, 1, 1);
        addQuestion({101, 10, 1, false, 1});
        addQuestion({102, 10, 3, false, 1});
        addQuestion({103, 10, 0, false, 1});
        SeededRandom seeded(12345);
        RandomSource::install(&seeded);
        QMap<int, int> hits;
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            bool perm = false;
            hits[KerdesValasztas(1, 1, 0, false, perm)]++;
        }
        QCOMPARE(hits.value(103), 0);
        const double share = hits.value(102) / double(n);
        QVERIFY2(qAbs(share - 0.75) < 0.04, qPrintable(QString::number(share)));
    }

    // Question 101 is inserted after 102, so the choice of 101 follows the lower key and not the
    // insertion order.
    void allZeroFrequenciesTakeLowestKey()
    {
        addSubject(1, 1);
        addGroup(10, 1, 1, 1);
        addQuestion({102, 10, 0, false, 1});
        addQuestion({101, 10, 0, false, 1});
        for (int i = 0; i < 5; ++i) {
            bool perm = false;
            QCOMPARE(KerdesValasztas(1, 1, 0, false, perm), 101);
        }
    }

    // Three elements have 6 orders, so each should appear about 6000/6 = 1000 times; the bound is
    // 1000/8 = 125.
    void shuffleIsUnbiased()
    {
        SeededRandom seeded(777);
        RandomSource::install(&seeded);
        QMap<QString, int> orders;
        const int n = 6000;
        for (int i = 0; i < n; ++i) {
            valasztomb v{1, 2, 3};
            Keveres(v);
            orders[QString("%1%2%3").arg(v[0].toInt()).arg(v[1].toInt()).arg(v[2].toInt())]++;
        }
        QCOMPARE(orders.size(), 6);
        for (int c : orders)
            QVERIFY2(qAbs(c - n / 6) < n / 6 / 8, qPrintable(QString::number(c)));
        // A single element stays where it is.
        valasztomb one{5};
        Keveres(one);
        QCOMPARE(one, (valasztomb{5}));
    }
};

QTEST_MAIN(TestKvazitesztlap)
#include "tst_kvazitesztlap.moc"
