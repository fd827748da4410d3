#pragma once
// The result file for the external administration system ("*.txe"): fixed-width lines in code page
// 1250, each ended by CR LF. Line 0 holds the first four characters of the interface file name, the
// exam date of the first candidate (year, month, day, hour, minute) and the number of candidates;
// then one line per candidate: filing number (13), name (30), birth date (8), one block per result
// (category code, subject short name, "M " for a pass else "1 "), blanks up to 75. The blank fill
// never cuts anything. TDM::EredmenyekKivitele reads the rows and writes the file.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// "0" and the digits for a number below 10, else the digits.
QString Pad2(int n);
// s followed by fill characters up to length; s unchanged when it is that long already.
QString PadRight(const QString &s, QChar fill, int length);

struct EredmenyBlokk {
    QString Kod;          // vfej_kto_zelk_nev_pk_fk
    QString RovidNev;     // viz_rovidnev
    QString Megfelelte;   // vfej_megfelelte
};

struct EredmenyVizsgazo {
    QString Iktatoszam;   // vzs_iktatoszam
    QString SzidonevLog;  // vzs_szidonev_log: birth date "YYYY.MM.DD" in 1-10, the name from 17
    QDateTime Vizsgadatum;  // vzs_vizsgadatum; null reads as 30 December 1899, 00:00
    QList<EredmenyBlokk> Eredmenyek;
};

// The lines of the file for the candidates of the interface file ifnev, in their order.
QStringList EredmenyFajlSorai(const QString &ifnev, const QList<EredmenyVizsgazo> &vizsgazok);
// The bytes of the file: each line in code page 1250 and CR LF; nothing when a text has no form in
// that code page.
std::optional<QByteArray> EredmenyFajlTartalma(const QStringList &sorok);
