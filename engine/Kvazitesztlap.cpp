/*
 * Fills a test sheet with questions drawn by weighted chance, one position at a time, inside one
 * database transaction. KvazitesztlapGeneralas reads the sheet's subject, printable flag and exam
 * header. For each position it picks a question either from the header's question group or from
 * the groups whose position range covers that position, then loads the question's answer keys,
 * shuffles them when the question allows it and stores the row. Every draw goes through
 * RandomSource::instance(), which is the installed source or else a process-wide Mersenne Twister.
 * The two outer routines find the sheets of a candidate or of an exam header and fill each in
 * turn.
 */
#include "engine/Kvazitesztlap.h"

#include "data/AdatModul.h"
#include "platform/Clock.h"

#include <QDebug>
#include <QSqlQuery>
#include <QSqlRecord>
#include <random>

namespace {

class SystemRandom : public RandomSource {
public:
    SystemRandom() : m_engine(std::random_device{}()) {}
    // Inclusive at both ends: upTo(4) gives one of 0..4, so callers pass the largest wanted value,
    // not a count.
    qint64 upTo(qint64 n) override
    {
        std::uniform_int_distribution<qint64> d(0, n);
        return d(m_engine);
    }
    // Reseeds from the device mixed with the clock's milliseconds; KvazitesztlapGeneralas calls it
    // before each sheet when no source is installed.
    void reseed()
    {
        m_engine.seed(std::random_device{}() ^ static_cast<quint64>(Clock::instance().now().toMSecsSinceEpoch()));
    }
private:
    std::mt19937_64 m_engine;
};

SystemRandom &systemRandom()
{
    static SystemRandom r;
    return r;
}

// When set, it replaces systemRandom for every draw; install only stores the pointer and nothing
// here deletes it.
RandomSource *g_random = nullptr;

// The filling of a sheet failed; unwinds to the rollback with a reason for the error log.
struct GeneralasHiba : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Left join: a sheet without an exam header still yields its row, with null header columns that
// read as 0, and the count subquery then compares with null and gives 0, so the sheet is filled by
// subject.
const QStringList kLapSQL = {
    "SELECT VIZSGATARGYAK.VIZ_PK, VIZSGATARGYAK.VIZ_KERDESEKSZAMA, KVAZITESZTLAPOK.KTL_NYOMTATHATO,",
    "VIZSGANAPLOFEJEK.VFEJ_KRC_PK_FK, VIZSGANAPLOFEJEK.VFEJ_GY_HANYKERDEST,",
    "(SELECT COUNT(KRD_PK) FROM KERDESEK WHERE KERDESEK.KRD_KRC_PK_FK = ",
    "VIZSGANAPLOFEJEK.VFEJ_KRC_PK_FK AND KERDESEK.krd_aktiv ='I')",
    "as ENNYI_KRD_VAN",
    "FROM VIZSGATARGYAK",
    "INNER JOIN KVAZITESZTLAPOK",
    "ON (KVAZITESZTLAPOK.KTL_VIZ_PK_FK=VIZSGATARGYAK.VIZ_PK)",
    "left JOIN VIZSGANAPLOFEJEK",
    "ON (KVAZITESZTLAPOK.KTL_PK = VIZSGANAPLOFEJEK.VFEJ_KTL_PK_FK)",
    "WHERE KVAZITESZTLAPOK.KTL_PK=:KTL_PK",
};

// Conditions shared by the total and the candidate list of a subject sheet's position.
const QStringList kTargyFeltetel = {
    "FROM KERDESEK",
    "INNER JOIN KERDESCSOPORTOK ON (KERDESEK.KRD_KRC_PK_FK=KERDESCSOPORTOK.KRC_PK)",
    "INNER JOIN KERDESTIPUSOK ON (KERDESTIPUSOK.KRT_PK=KERDESEK.KRD_KRT_PK_FK)",
    "WHERE (KERDESCSOPORTOK.KRC_VIZ_PK_FK=:VIZ_PK) AND (KERDESCSOPORTOK.KRC_AKTIV='I')",
    "AND (KERDESEK.KRD_AKTIV='I') AND (KERDESCSOPORTOK.KRC_HELY_ELEJE<=:ELEJE) AND (KERDESCSOPORTOK.KRC_HELY_VEGE>=:VEGE)",
    "AND (KERDESEK.KRD_PK NOT IN (SELECT a.KTK_KRD_PK_FK FROM KVAZITESZTLAP_KERDESEK a WHERE a.KTK_KTL_PK_FK=:KTL_PK))",
};

// Unlike the subject conditions there is no position range: any active question of the header's
// group that is not yet on the sheet qualifies.
const QStringList kCsoportFeltetel = {
    "FROM KERDESEK",
    "INNER JOIN KERDESCSOPORTOK ON (KERDESEK.KRD_KRC_PK_FK = KERDESCSOPORTOK.KRC_PK)",
    "INNER JOIN KERDESTIPUSOK ON (KERDESTIPUSOK.KRT_PK = KERDESEK.KRD_KRT_PK_FK)",
    "WHERE (KERDESCSOPORTOK.KRC_VIZ_PK_FK=:VIZ_PK) AND (KERDESCSOPORTOK.KRC_AKTIV='I')",
    "AND (KERDESEK.KRD_AKTIV='I')",
    "AND (KERDESEK.KRD_PK NOT IN (SELECT a.KTK_KRD_PK_FK FROM KVAZITESZTLAP_KERDESEK a WHERE a.KTK_KTL_PK_FK=:KTL_PK))",
    "AND (KERDESEK.KRD_KRC_PK_FK = :KRC_ID)",
};

// Appended for printable sheets: only question types whose key is below 4 qualify.
const char *kNyomtathatoFeltetel = "AND (KERDESTIPUSOK.KRT_PK<4)";

struct Jelolt {
    int krd;
    qint64 suly;
    bool permutalhato;
};

// The weighted draw: r uniform in 0..total-1, the first candidate whose running sum exceeds r, so
// each question is drawn in proportion to its frequency. Frequency-0 questions are drawn only when
// every candidate has frequency 0, and then the lowest key.
int SulyozottValasztas(const QStringList &feltetel, bool nyomtathato, const QVariantMap &parameterek,
                       bool &permutalhato)
{
    QStringList sorok = QStringList{"SELECT KERDESEK.KRD_PK, KERDESEK.KRD_GYAKORISAG, KERDESEK.KRD_PERMUTALHATO_E"}
                        + feltetel;
    if (nyomtathato)
        sorok << kNyomtathatoFeltetel;
    sorok << "ORDER BY KRD_PK";
    QSqlQuery q = DM->UjQuery(sorok);
    for (auto it = parameterek.cbegin(); it != parameterek.cend(); ++it)
        q.bindValue(":" + it.key(), it.value());
    TDM::Futtat(q);

    QList<Jelolt> jeloltek;
    qint64 osszes = 0;
    while (q.next()) {
        // Negative or null frequencies count as 0, so they neither shrink the total nor get drawn
        // while any weight is positive.
        const qint64 suly = qMax<qint64>(0, q.value(1).toLongLong());
        jeloltek.append({q.value(0).toInt(), suly, q.value(2).toString().trimmed() == "I"});
        osszes += suly;
    }
    q.finish();
    // No candidate gives 0, which KvazitesztlapGeneralas turns into a failure for the position.
    if (jeloltek.isEmpty())
        return 0;

    int valasztott = 0;
    // All weights are 0: index 0 is the lowest key because of ORDER BY KRD_PK.
    if (osszes == 0) {
        valasztott = 0;
    } else {
        // Example: weights 2, 0, 3 give a total of 5 and r in 0..4. With r = 2 the running sum is
        // still 2 after the first and the zero-weight second candidates and reaches 5 > 2 at the
        // third, so index 2 is drawn; r = 0 or 1 draws index 0.
        const qint64 r = RandomSource::instance().upTo(osszes - 1);
        qint64 halmozott = 0;
        for (int i = 0; i < jeloltek.size(); ++i) {
            halmozott += jeloltek[i].suly;
            if (halmozott > r) {
                valasztott = i;
                break;
            }
        }
    }
    permutalhato = jeloltek[valasztott].permutalhato;
    return jeloltek[valasztott].krd;
}

bool VanSora(int ktl)
{
    QSqlQuery q = DM->UjQuery({"SELECT COUNT(*) FROM KVAZITESZTLAP_KERDESEK WHERE KTK_KTL_PK_FK=:KTL_PK"});
    q.bindValue(":KTL_PK", ktl);
    TDM::Futtat(q);
    const bool van = q.next() && q.value(0).toInt() > 0;
    q.finish();
    return van;
}

void NaplozHiba(int ktl, int flh, const QDateTime &kezdet)
{
    DM->TevekenysegNaplozas(flh, kezdet, QString::number(ktl) + " azonosítójú kvázitesztlapot generálása, de hiba miatt sikertelen.");
    DM->ToltHibatabla(flh, kezdet, "KVAZITESZTLAP_KERDESEK", "Kvázitesztlap kérdések generálása",
                      "Hiba a kvázitesztlap generálásakor!");
}

} // namespace

RandomSource &RandomSource::instance()
{
    return g_random ? *g_random : systemRandom();
}

void RandomSource::install(RandomSource *source) { g_random = source; }

// Returns 0..n inclusive; a negative n draws from 0..0 and so always gives 0.
int Random1(int n)
{
    return static_cast<int>(RandomSource::instance().upTo(qMax(0, n)));
}

void Csere(QVariant &a, QVariant &b) { std::swap(a, b); }

// Fisher–Yates from the end: each slot i swaps with one of 0..i, giving every order the same
// chance; lists of 0 or 1 entries stay as they are.
void Keveres(valasztomb &valaszok)
{
    for (qsizetype i = valaszok.size() - 1; i >= 1; --i) {
        const qsizetype j = RandomSource::instance().upTo(i);
        Csere(valaszok[i], valaszok[j]);
    }
}

// Appends in VAL_PK order without clearing, so the caller empties the list first.
void ValaszokBetoltese(int krd, valasztomb &valaszok)
{
    QSqlQuery q = DM->UjQuery({"SELECT VAL_PK", "FROM VALASZOK", "WHERE VAL_KRD_PK_FK=:KRD_PK", "ORDER BY VAL_PK"});
    q.bindValue(":KRD_PK", krd);
    TDM::Futtat(q);
    while (q.next())
        valaszok.append(q.value(0).toInt());
    q.finish();
}

int KerdesValasztas(int pozicio, int viz, int ktl, bool nyomtathato, bool &permutalhato)
{
    // ELEJE and VEGE both take the position, so only groups whose KRC_HELY_ELEJE..KRC_HELY_VEGE
    // range contains it qualify: position 3 fits a group 1..5 but not one of 4..6.
    return SulyozottValasztas(kTargyFeltetel, nyomtathato,
                              {{"VIZ_PK", viz}, {"ELEJE", pozicio}, {"VEGE", pozicio}, {"KTL_PK", ktl}},
                              permutalhato);
}

// The position is not used: every position draws from the same group.
int CsoportKerdesValasztas(int /*pozicio*/, int viz, int ktl, bool nyomtathato, int krc, bool &permutalhato)
{
    return SulyozottValasztas(kCsoportFeltetel, nyomtathato, {{"VIZ_PK", viz}, {"KTL_PK", ktl}, {"KRC_ID", krc}},
                              permutalhato);
}

bool KvazitesztlapGeneralas(int ktl, int flh)
{
    // An installed source is never reseeded here.
    if (!g_random)
        systemRandom().reseed();
    const QDateTime kezdet = Clock::instance().now();

    // A sheet that holds rows is never filled again. A failed emptiness check is a failure.
    if (!DM->UresKvazitesztlap(ktl)) {
        try {
            // A sheet that already holds rows counts as done and returns true without a
            // transaction.
            return VanSora(ktl);
        } catch (const DbError &e) {
            qWarning() << "Test sheet" << ktl << "could not be checked:" << e.what();
            return false;
        }
    }

    // Beginning the transaction is not protected: its failure reaches the caller and the hook.
    TDM::Tranzakcio tr(*DM);
    try {
        QSqlQuery q = DM->UjQuery(kLapSQL);
        q.bindValue(":KTL_PK", ktl);
        TDM::Futtat(q);
        if (q.next()) {
            const int viz = q.value("VIZ_PK").toInt();
            const bool nyomtathato = q.value("KTL_NYOMTATHATO").toString().trimmed() == "I";
            const int krc = q.value("VFEJ_KRC_PK_FK").toInt();
            const int kert = q.value("VFEJ_GY_HANYKERDEST").toInt();
            const int ennyiVan = q.value("ENNYI_KRD_VAN").toInt();
            const int targyDarab = q.value("VIZ_KERDESEKSZAMA").toInt();
            q.finish();

            // ENNYI_KRD_VAN is the count of active questions in the header's group; above 0 the
            // sheet is filled from that group, else by subject position.
            const bool csoportos = ennyiVan > 0;
            // In group mode kert 0 or kert above the count takes every question, otherwise kert:
            // with 12 available, kert 5 gives 5, and kert 0 or 20 gives 12. In subject mode it is
            // the subject's VIZ_KERDESEKSZAMA.
            const int darab = csoportos ? ((kert == 0 || kert > ennyiVan) ? ennyiVan : kert) : targyDarab;

            valasztomb valaszok;
            for (int p = 1; p <= darab; ++p) {
                // The list is reused across positions, so it is emptied before ValaszokBetoltese
                // appends.
                valaszok.clear();
                bool permutalhato = false;
                const int krd = csoportos ? CsoportKerdesValasztas(p, viz, ktl, nyomtathato, krc, permutalhato)
                                          : KerdesValasztas(p, viz, ktl, nyomtathato, permutalhato);
                if (krd == 0)
                    throw GeneralasHiba("no question qualifies for position " + std::to_string(p));
                ValaszokBetoltese(krd, valaszok);
                if (permutalhato)
                    Keveres(valaszok);
                // Rows always take five answer values; missing slots become null QVariants.
                while (valaszok.size() < 5)
                    valaszok.append(QVariant());
                if (!DM->UjKvazitesztlapKerdes(ktl, krd, p, valaszok[0], valaszok[1], valaszok[2], valaszok[3],
                                               valaszok[4]))
                    throw GeneralasHiba("the sheet row was refused at position " + std::to_string(p));
            }
        } else {
            // No such sheet: the empty transaction commits and the call still reports success and
            // logs the activity.
            q.finish();
        }
        tr.Commit();
    } catch (const std::exception &e) {
        // Any std::exception from a query, a draw or a refused row lands here: every row written
        // so far is rolled back, and the failure is logged to both the activity and the error
        // tables.
        qWarning() << "Test sheet" << ktl << "could not be generated:" << e.what();
        tr.Rollback();
        NaplozHiba(ktl, flh, kezdet);
        return false;
    }

    DM->TevekenysegNaplozas(flh, kezdet, "A(z) " + QString::number(ktl) + " azonosítójú kvázitesztlap generálása.");
    return true;
}

bool VizsgazoKvazitesztlapGeneralas(int vzs, int flh)
{
    QList<int> lapok;
    {
        // Read first and let the query go: each sheet is then filled in a transaction of its own.
        QSqlQuery q = DM->UjQuery(TDM::qryVizsgazoVizsgatargyaiSQL);
        q.bindValue(":VZS_PK", vzs);
        TDM::Futtat(q);
        while (q.next())
            lapok.append(q.value(0).toInt());
    }
    // Stops at the first failing sheet; sheets filled before it keep their commits. No sheets
    // gives true.
    for (int ktl : lapok) {
        if (!KvazitesztlapGeneralas(ktl, flh))
            return false;
    }
    return true;
}

bool VizsgafejKvazitesztlapGeneralas(int vfej, int flh)
{
    int ktl = 0;
    {
        QSqlQuery q = DM->UjQuery({"SELECT KTL_PK", "FROM KVAZITESZTLAPOK",
                                   "INNER JOIN VIZSGANAPLOFEJEK ON (VFEJ_KTL_PK_FK=KTL_PK)",
                                   "WHERE VIZSGANAPLOFEJEK.VFEJ_PK=:VFEJ_PK"});
        q.bindValue(":VFEJ_PK", vfej);
        TDM::Futtat(q);
        ktl = q.next() ? q.value(0).toInt() : 0;
    }
    // No header, or a header without a sheet, gives false before any filling starts.
    if (ktl == 0)
        return false;
    return KvazitesztlapGeneralas(ktl, flh);
}
