/*
 * Reads one question's record through four prepared queries: the question with its type and
 * optional explanation, its answers by slot key, its active attachments, and the category and
 * subject above it. Lekerdezesek prepares the queries once per connection opening in elokeszit
 * and, in Betoltes, rebinds and reruns them for each question. FutasLekerdezesei objects form a
 * stack through g_futas, so the free Betoltes reads through the newest live run set, or through a
 * temporary set when none exists. ValaszhelyekOlvasasa reads the slot keys and marks that Betoltes
 * takes.
 */
#include "engine/run/KerdesRekord.h"

#include "data/AdatModul.h"

#include <QSqlQuery>

namespace KerdesRekord {

const QStringList qryKerdesSQL = {
    QStringLiteral("select kerdesek.*,  kerdestipusok.*, magyarazatok.*"),
    QStringLiteral("from  kerdesek"),
    QStringLiteral("inner join  kerdestipusok on ( KRD_KRT_PK_FK = kerdestipusok.KRT_PK)"),
    QStringLiteral("left join magyarazatok on ( KRD_MGY_PK_FK = magyarazatok.MGY_PK)"),
    QStringLiteral("where KRD_PK=:KRDPK"),
};

// Each of the five selects tags its row with its slot number as perm, so the same answer key in
// two slots still gives two rows after the union. ORDER BY 7 orders the union by its seventh
// column position. A slot key that matches no answer gives no row.
const QStringList qryValaszokSQL = {
    QStringLiteral("select valaszok.*,1 as perm from valaszok"), QStringLiteral("where VAL_PK=:VAL1"),
    QStringLiteral("union"),
    QStringLiteral("select valaszok.*,2 as perm from valaszok"), QStringLiteral("where VAL_PK=:VAL2"),
    QStringLiteral("union"),
    QStringLiteral("select valaszok.*,3 as perm from valaszok"), QStringLiteral("where VAL_PK=:VAL3"),
    QStringLiteral("union"),
    QStringLiteral("select valaszok.*,4 as perm from valaszok"), QStringLiteral("where VAL_PK=:VAL4"),
    QStringLiteral("union"),
    QStringLiteral("select valaszok.*,5 as perm from valaszok"), QStringLiteral("where VAL_PK=:VAL5"),
    QStringLiteral("ORDER BY 7"),
};

// Attachments in key order: on a screen whose pictures are the answers, an order left to the
// database could put a picture under another answer's letter. Only those that the latest import of
// the question carries.
const QStringList qryCsatolasokSQL = {
    QStringLiteral("select * from csatolasok"),
    QStringLiteral("where CSA_KRD_PK_FK=:KRDPK"),
    QStringLiteral("and CSA_AKTIV='I'"),
    QStringLiteral("order by CSA_PK"),
};

// Walks from the question up through its group and subject to the category, so a question gives at
// most one row.
const QStringList qryMagyarazatIdoSQL = {
    QStringLiteral("select vizsgatargyak.*, kategoriak.* from kategoriak"),
    QStringLiteral("inner join vizsgatargyak on (KAT_PK = VIZ_KAT_PK_FK)"),
    QStringLiteral("inner join kerdescsoportok on (VIZ_PK = KRC_VIZ_PK_FK)"),
    QStringLiteral("inner join kerdesek on (KRD_KRC_PK_FK = KRC_PK)"),
    QStringLiteral("where KRD_PK=:KRDPK"),
};

namespace {
// Null integers read as 0, null texts as empty. Texts are shown as stored, blanks included.
int egesz(const QSqlQuery &q, const QString &mezo) { return q.value(mezo).toInt(); }
QString szoveg(const QSqlQuery &q, const QString &mezo) { return q.value(mezo).toString(); }

// The newest FutasLekerdezesei still alive, or null when no run holds a set.
FutasLekerdezesei *g_futas = nullptr;
}

void Lekerdezesek::elokeszit()
{
    // The connection is opened first, so that KapcsolatSorszam reports the opening the queries
    // will run on; the set is reused only for the same data module and the same opening.
    DM->EnsureOpen();
    if (m_dm == DM && m_kapcsolat == DM->KapcsolatSorszam())
        return;
    // Zeroed before rebuilding: if one of the UjQuery calls throws, the stored number no longer
    // matches the current opening, and the next call prepares all four queries again.
    m_kapcsolat = 0;
    m_kerdes = DM->UjQuery(qryKerdesSQL);
    m_valaszok = DM->UjQuery(qryValaszokSQL);
    m_csatolasok = DM->UjQuery(qryCsatolasokSQL);
    m_magyarazatIdo = DM->UjQuery(qryMagyarazatIdoSQL);
    m_dm = DM;
    m_kapcsolat = DM->KapcsolatSorszam();
}

// Used by three of the four queries, whose only parameter is :KRDPK; the run query is returned so
// that the caller reads its rows.
QSqlQuery &Lekerdezesek::kerdesSzerint(QSqlQuery &q, int krdPk)
{
    q.bindValue(QStringLiteral(":KRDPK"), krdPk);
    TDM::Futtat(q);
    return q;
}

KerdesAlapadatok Lekerdezesek::Betoltes(int krdPk, const int valaszKulcsok[5], const QString jelolesek[5],
                                        TKerdesParameterek &rec)
{
    elokeszit();
    KerdesAlapadatok alap;
    {
        QSqlQuery &q = kerdesSzerint(m_kerdes, krdPk);
        // With no question row, rec's text and explanation fields are left as they were and
        // MaxPont and Idokorlat stay 0.
        if (q.next()) {
            rec.KerdesSzoveg = szoveg(q, QStringLiteral("KRD_SZOVEG"));
            alap.MaxPont = egesz(q, QStringLiteral("KRD_MAXPONT"));
            alap.Idokorlat = egesz(q, QStringLiteral("KRD_IDOKORLAT"));
            // Taken from the key rather than from the texts, because the left join leaves both
            // texts null, read here as empty, when there is no explanation.
            rec.VanMagyarazat = !q.value(QStringLiteral("KRD_MGY_PK_FK")).isNull();
            rec.MagyarazatSzoveg1 = szoveg(q, QStringLiteral("MGY_SZOVEG1"));
            rec.MagyarazatSzoveg2 = szoveg(q, QStringLiteral("MGY_SZOVEG2"));
        }
    }
    {
        QSqlQuery &q = m_valaszok;
        for (int i = 0; i < 5; ++i)
            q.bindValue(QStringLiteral(":VAL%1").arg(i + 1), valaszKulcsok[i]);
        TDM::Futtat(q);
        while (q.next()) {
            TValaszok v;
            v.Szoveg = szoveg(q, QStringLiteral("VAL_SZOVEG"));
            v.Helyes = TDM::CharMezo(q, QStringLiteral("VAL_HELYESE")) == QLatin1String("I");
            // Each answer takes the mark at the index of the answers appended so far, and the
            // bound keeps that index inside the five marks.
            const qsizetype i = rec.Valaszok.size();
            v.Jelolt = i < 5 && jelolesek[i] == QLatin1String("I");
            rec.Valaszok.append(v);
        }
    }
    {
        QSqlQuery &q = kerdesSzerint(m_csatolasok, krdPk);
        // Appends to what rec already holds, as the answers above do, so callers clear
        // rec.Valaszok and rec.Csatolasok between questions.
        while (q.next())
            rec.Csatolasok.append(q.value(QStringLiteral("CSA_ADAT")).toByteArray());
    }
    {
        QSqlQuery &q = kerdesSzerint(m_magyarazatIdo, krdPk);
        if (q.next()) {
            alap.KerdesekSzama = egesz(q, QStringLiteral("VIZ_KERDESEKSZAMA"));
            rec.KategoriaNev = szoveg(q, QStringLiteral("KAT_NEV"));
            rec.VizsgatargyNev = szoveg(q, QStringLiteral("VIZ_NEV"));
        }
    }
    return alap;
}

// Pushes this set as the newest; the destructor restores the previous one only while this set is
// still the newest.
FutasLekerdezesei::FutasLekerdezesei() : m_elozo(g_futas) { g_futas = this; }

FutasLekerdezesei::~FutasLekerdezesei()
{
    if (g_futas == this)
        g_futas = m_elozo;
}

KerdesAlapadatok Betoltes(int krdPk, const int valaszKulcsok[5], const QString jelolesek[5], TKerdesParameterek &rec)
{
    if (g_futas)
        return g_futas->Betoltes(krdPk, valaszKulcsok, jelolesek, rec);
    // A temporary set, prepared for this one question and dropped on return.
    Lekerdezesek sajat;
    return sajat.Betoltes(krdPk, valaszKulcsok, jelolesek, rec);
}

void ValaszhelyekOlvasasa(const QSqlQuery &q, int valaszKulcsok[5], QString jelolesek[5])
{
    for (int i = 0; i < 5; ++i) {
        // Column names are built with slot numbers 1 to 5, so slot i+1 goes into index i.
        valaszKulcsok[i] = egesz(q, QStringLiteral("KTK_VALASZ%1_PK_FK").arg(i + 1));
        jelolesek[i] = TDM::CharMezo(q, QStringLiteral("VNT_VALASZ%1").arg(i + 1));
    }
}

} // namespace KerdesRekord
