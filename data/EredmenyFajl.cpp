/*
 * Reads the candidates of one interface file with their results, lays them out as fixed-width text
 * and writes the result file. EredmenyekKivitele runs the candidate query once and then the result
 * query once per candidate. It hands the rows to EredmenyFajlSorai for the lines and to
 * EredmenyFajlTartalma for the bytes. Text with no code page 1250 form, a refused overwrite, a
 * write error or an exception each end with an error message instead of a file.
 */
#include "data/EredmenyFajl.h"

#include "data/AdatModul.h"
#include "data/CodePage.h"
#include "data/KonstansUnit.h"
#include "platform/WholeFile.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QStringList qryVZSEredmenyek = {
    "select vzs_ifajlnev, vzs_iktatoszam, vzs_szidonev_log, vzs_vizsgadatum, vzs_pk",
    "from vizsgazok",
    "where vzs_ifajlnev = :ifnev",
};
// The results are this database's own log headers.
const QStringList qryVNaploEredmenyek = {
    "select vfej_kto_zelk_nev_pk_fk, viz_rovidnev, vfej_megfelelte from vizsganaplofejek",
    "inner join kvazitesztlapok on (kvazitesztlapok.ktl_pk = vizsganaplofejek.vfej_ktl_pk_fk)",
    "inner join vizsgatargyak on (vizsgatargyak.viz_pk = kvazitesztlapok.ktl_viz_pk_fk)",
    "where vfej_vzs_pk_fk = :vzsid",
};

// Candidate lines are filled with blanks up to this width, but never cut.
constexpr int SorHossz = 75;

// The zero of the date-time values: 30 December 1899, 00:00.
const QDateTime &NullaDatum()
{
    static const QDateTime nulla(QDate(1899, 12, 30), QTime(0, 0));
    return nulla;
}

QString Szoveg(int n) { return Konstansok ? Konstansok->Szoveg(n) : QString(); }

// A VARCHAR value as it is stored, blanks at its end included; a null is empty.
QString Ertek(const QSqlQuery &q, const char *mezo) { return q.value(QString::fromLatin1(mezo)).toString(); }
// A CHAR flag without the blanks that pad it to the width of the connection's character set.
QString Jelzo(const QSqlQuery &q, const char *mezo) { return TDM::SzovegErtek(q.value(QString::fromLatin1(mezo))); }

} // namespace

// Keeps two places for 0 to 99: 7 gives "07", 42 gives "42", and 100 stays "100".
QString Pad2(int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

QString PadRight(const QString &s, QChar fill, int length)
{
    // ("ab", blank, 4) gives "ab  "; a longer string keeps all its characters.
    return s.size() >= length ? s : s + QString(length - s.size(), fill);
}

QStringList EredmenyFajlSorai(const QString &ifnev, const QList<EredmenyVizsgazo> &vizsgazok)
{
    QStringList sorok;
    // With no candidates, or a null or invalid exam date, the header takes the date zero, so its
    // date columns are still digits. The count works the same way: 3 candidates give "03", 120
    // give "120".
    QDateTime datum = vizsgazok.isEmpty() ? QDateTime() : vizsgazok.first().Vizsgadatum;
    if (!datum.isValid())
        datum = NullaDatum();
    // A year below 1000 still takes the four places of the year.
    sorok << ifnev.left(4) + QStringLiteral("%1").arg(datum.date().year(), 4, 10, QLatin1Char('0'))
                 + Pad2(datum.date().month()) + Pad2(datum.date().day()) + Pad2(datum.time().hour())
                 + Pad2(datum.time().minute()) + Pad2(int(vizsgazok.size()));

    for (const EredmenyVizsgazo &v : vizsgazok) {
        // The log text is cut at fixed offsets: year at 0, month at 5 and day at 8 (the dots at 4
        // and 7 are dropped), and the name from 16 for 30 characters. With the filing number that
        // gives 13+30+4+2+2 = 51 columns before the first result block.
        const QString &log = v.SzidonevLog;
        // Year, month and day without the dots; a short text keeps the columns by blanks.
        QString sor = PadRight(v.Iktatoszam, u' ', 13) + PadRight(log.mid(16, 30), u' ', 30)
                      + PadRight(log.mid(0, 4), u' ', 4) + PadRight(log.mid(5, 2), u' ', 2)
                      + PadRight(log.mid(8, 2), u' ', 2);
        for (const EredmenyBlokk &b : v.Eredmenyek) {
            // The code takes at least three places: "A" becomes "A  " and "AB" becomes "AB ".
            sor += b.Kod.size() == 1 ? b.Kod + QStringLiteral("  ") : b.Kod.size() == 2 ? b.Kod + u' ' : b.Kod;
            sor += b.RovidNev;
            // Only "I" or "i" counts as a pass; any other flag, an empty one included, writes "1
            // ".
            sor += (b.Megfelelte == u"I" || b.Megfelelte == u"i") ? QStringLiteral("M ") : QStringLiteral("1 ");
        }
        // Blocks that run past 75 characters stay whole, so such a line is longer than SorHossz.
        sorok << PadRight(sor, u' ', SorHossz);
    }
    return sorok;
}

std::optional<QByteArray> EredmenyFajlTartalma(const QStringList &sorok)
{
    QByteArray tartalom;
    for (const QString &sor : sorok) {
        // One line without a code page 1250 form makes the whole content fail, so no partial file
        // is produced.
        const std::optional<QByteArray> bajtok = encodeCp1250(sor);
        if (!bajtok)
            return std::nullopt;
        tartalom += *bajtok;
        tartalom += "\r\n";
    }
    return tartalom;
}

void TDM::EredmenyekKivitele(const QString &ifnev, const QString &fajlnev)
{
    try {
        QList<EredmenyVizsgazo> vizsgazok;
        // Kept parallel to vizsgazok: kulcsok[i] is the primary key of the candidate at index i.
        QList<int> kulcsok;
        {
            QSqlQuery q = UjQuery(qryVZSEredmenyek);
            q.bindValue(QStringLiteral(":ifnev"), ifnev);
            Futtat(q);
            while (q.next()) {
                vizsgazok.append({Ertek(q, "VZS_IKTATOSZAM"), Ertek(q, "VZS_SZIDONEV_LOG"),
                                  q.value(QStringLiteral("VZS_VIZSGADATUM")).toDateTime(), {}});
                kulcsok << q.value(QStringLiteral("VZS_PK")).toInt();
            }
            q.clear();
        }
        for (qsizetype i = 0; i < vizsgazok.size(); ++i) {
            QSqlQuery q = UjQuery(qryVNaploEredmenyek);
            q.bindValue(QStringLiteral(":vzsid"), kulcsok[i]);
            Futtat(q);
            while (q.next())
                vizsgazok[i].Eredmenyek.append({Ertek(q, "VFEJ_KTO_ZELK_NEV_PK_FK"), Ertek(q, "VIZ_ROVIDNEV"),
                                                Jelzo(q, "VFEJ_MEGFELELTE")});
            q.clear();
        }
        // The content is built before any overwrite question, so text that cannot be encoded never
        // leads to one.
        const std::optional<QByteArray> tartalom = EredmenyFajlTartalma(EredmenyFajlSorai(ifnev, vizsgazok));
        if (!tartalom) {
            qWarning().noquote() << "Result file: a text has no form in code page 1250";
            ShowHiba(Szoveg(101));
            return;
        }
        // An existing file is replaced only when Megerosites returns 1; any other answer stops
        // with Szoveg(101) followed by Szoveg(20).
        if (QFileInfo::exists(fajlnev) && Megerosites(Szoveg(103)) != 1) {
            ShowHiba(Szoveg(101) + Szoveg(20));
            return;
        }
        // Written whole or not at all: an existing file stays as it was until the new one is complete.
        if (const QString hiba = WholeFile::Write(fajlnev, *tartalom); !hiba.isEmpty()) {
            qWarning().noquote() << QStringLiteral("%1 %2: %3").arg(Szoveg(101), fajlnev, hiba);
            ShowHiba(Szoveg(101));
            return;
        }
        ShowSiker(Szoveg(100));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Result file not written:" << e.what();
        ShowHiba(Szoveg(101));
    }
}
