#include "engine/run/Kvazitesztlap.h"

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
    qint64 upTo(qint64 n) override
    {
        std::uniform_int_distribution<qint64> d(0, n);
        return d(m_engine);
    }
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

RandomSource *g_random = nullptr;

// The filling of a sheet failed; unwinds to the rollback with a reason for the error log.
struct GeneralasHiba : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

// The questions a sheet may draw from: active questions of the subject's active groups that are not
// on the sheet yet, each with its group's range of positions; a group sheet takes one group only.
const QStringList kKeszletSQL = {
    "SELECT KERDESEK.KRD_PK, KERDESEK.KRD_GYAKORISAG, KERDESEK.KRD_PERMUTALHATO_E,",
    "KERDESCSOPORTOK.KRC_HELY_ELEJE, KERDESCSOPORTOK.KRC_HELY_VEGE",
    "FROM KERDESEK",
    "INNER JOIN KERDESCSOPORTOK ON (KERDESEK.KRD_KRC_PK_FK=KERDESCSOPORTOK.KRC_PK)",
    "INNER JOIN KERDESTIPUSOK ON (KERDESTIPUSOK.KRT_PK=KERDESEK.KRD_KRT_PK_FK)",
    "WHERE (KERDESCSOPORTOK.KRC_VIZ_PK_FK=:VIZ_PK) AND (KERDESCSOPORTOK.KRC_AKTIV='I')",
    "AND (KERDESEK.KRD_AKTIV='I')",
    "AND (KERDESEK.KRD_PK NOT IN (SELECT a.KTK_KRD_PK_FK FROM KVAZITESZTLAP_KERDESEK a WHERE a.KTK_KTL_PK_FK=:KTL_PK))",
};
const char *kCsoportFeltetel = "AND (KERDESEK.KRD_KRC_PK_FK = :KRC_ID)";
const char *kNyomtathatoFeltetel = "AND (KERDESTIPUSOK.KRT_PK<4)";

// The questions of one sheet's draw, read once: every position then draws from them in memory, and a
// drawn question leaves the pool, as a row written to the sheet would leave the query's result.
class KerdesKeszlet {
public:
    // krc 0: a subject sheet, where each question may stand only within its group's range.
    KerdesKeszlet(int viz, int ktl, bool nyomtathato, int krc)
        : m_pozicioSzerint(krc == 0)
    {
        QStringList sorok = kKeszletSQL;
        if (krc != 0)
            sorok << kCsoportFeltetel;
        if (nyomtathato)
            sorok << kNyomtathatoFeltetel;
        sorok << "ORDER BY KRD_PK";
        QSqlQuery q = DM->UjQuery(sorok);
        q.bindValue(":VIZ_PK", viz);
        q.bindValue(":KTL_PK", ktl);
        if (krc != 0)
            q.bindValue(":KRC_ID", krc);
        TDM::Futtat(q);
        while (q.next())
            m_kerdesek.append({q.value(0).toInt(), qMax<qint64>(0, q.value(1).toLongLong()),
                               q.value(2).toString().trimmed() == "I", q.value(3).toInt(), q.value(4).toInt()});
    }

    // The weighted draw for position p among the questions left: r uniform in 0..total-1, the first
    // candidate in key order whose running sum of frequencies exceeds r, so each question is drawn in
    // proportion to its frequency. Frequency-0 questions are drawn only when every candidate has
    // frequency 0, and then the lowest key. 0 when no question qualifies.
    int Huzas(int p, bool &permutalhato)
    {
        QList<qsizetype> jeloltek;
        qint64 osszes = 0;
        for (qsizetype i = 0; i < m_kerdesek.size(); ++i) {
            const Kerdes &k = m_kerdesek.at(i);
            if (!m_pozicioSzerint || (k.elso <= p && p <= k.utolso)) {
                jeloltek.append(i);
                osszes += k.suly;
            }
        }
        if (jeloltek.isEmpty())
            return 0;
        qsizetype valasztott = jeloltek.first();
        if (osszes > 0) {
            const qint64 r = RandomSource::instance().upTo(osszes - 1);
            qint64 halmozott = 0;
            for (qsizetype i : jeloltek) {
                halmozott += m_kerdesek.at(i).suly;
                if (halmozott > r) {
                    valasztott = i;
                    break;
                }
            }
        }
        const Kerdes k = m_kerdesek.takeAt(valasztott);
        permutalhato = k.permutalhato;
        return k.krd;
    }

private:
    struct Kerdes {
        int krd;
        qint64 suly;
        bool permutalhato;
        int elso;
        int utolso;
    };
    bool m_pozicioSzerint;
    QList<Kerdes> m_kerdesek;
};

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

int Random1(int n)
{
    return static_cast<int>(RandomSource::instance().upTo(qMax(0, n)));
}

void Csere(QVariant &a, QVariant &b) { std::swap(a, b); }

void Keveres(valasztomb &valaszok)
{
    for (int i = int(valaszok.size()) - 1; i >= 1; --i)
        Csere(valaszok[i], valaszok[Random1(i)]);
}

void ValaszokBetoltese(int krd, valasztomb &valaszok)
{
    // Only the answers that the latest import of the question carries.
    QSqlQuery q = DM->UjQuery({"SELECT VAL_PK", "FROM VALASZOK", "WHERE VAL_KRD_PK_FK=:KRD_PK", "AND VAL_AKTIV='I'",
                               "ORDER BY VAL_PK"});
    q.bindValue(":KRD_PK", krd);
    TDM::Futtat(q);
    while (q.next())
        valaszok.append(q.value(0).toInt());
    q.finish();
}

int KerdesValasztas(int pozicio, int viz, int ktl, bool nyomtathato, bool &permutalhato)
{
    return KerdesKeszlet(viz, ktl, nyomtathato, 0).Huzas(pozicio, permutalhato);
}

int CsoportKerdesValasztas(int pozicio, int viz, int ktl, bool nyomtathato, int krc, bool &permutalhato)
{
    return KerdesKeszlet(viz, ktl, nyomtathato, krc).Huzas(pozicio, permutalhato);
}

bool KvazitesztlapGeneralas(int ktl, int flh)
{
    if (!g_random)
        systemRandom().reseed();
    const QDateTime kezdet = Clock::instance().now();

    // A sheet that holds rows is never filled again. A failed emptiness check is a failure.
    if (!DM->UresKvazitesztlap(ktl)) {
        try {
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

            const bool csoportos = ennyiVan > 0;
            const int darab = csoportos ? ((kert == 0 || kert > ennyiVan) ? ennyiVan : kert) : targyDarab;

            KerdesKeszlet keszlet(viz, ktl, nyomtathato, csoportos ? krc : 0);
            valasztomb valaszok;
            for (int p = 1; p <= darab; ++p) {
                valaszok.clear();
                bool permutalhato = false;
                const int krd = keszlet.Huzas(p, permutalhato);
                if (krd == 0)
                    throw GeneralasHiba("no question qualifies for position " + std::to_string(p));
                ValaszokBetoltese(krd, valaszok);
                if (permutalhato)
                    Keveres(valaszok);
                while (valaszok.size() < 5)
                    valaszok.append(QVariant());
                if (!DM->UjKvazitesztlapKerdes(ktl, krd, p, valaszok[0], valaszok[1], valaszok[2], valaszok[3],
                                               valaszok[4]))
                    throw GeneralasHiba("the sheet row was refused at position " + std::to_string(p));
            }
        } else {
            q.finish();
        }
        tr.Commit();
    } catch (const std::exception &e) {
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
    if (ktl == 0)
        return false;
    return KvazitesztlapGeneralas(ktl, flh);
}
