#pragma once
// Reading one question for a showing: the part of the question record that comes from the question
// itself, shared by the run and by the evaluation sheet's reviews.
#include "data/Utility.h"

#include <QSqlQuery>
#include <QStringList>

class TDM;

// What the caller needs of the question beyond what the record holds.
struct KerdesAlapadatok {
    int MaxPont = 0;         // KRD_MAXPONT
    int Idokorlat = 0;       // KRD_IDOKORLAT, seconds
    int KerdesekSzama = 0;   // VIZ_KERDESEKSZAMA of the question's subject
};

namespace KerdesRekord {
extern const QStringList qryKerdesSQL;
extern const QStringList qryValaszokSQL;
extern const QStringList qryCsatolasokSQL;
extern const QStringList qryMagyarazatIdoSQL;

// The four queries above, prepared at their first use and run again for every question; prepared
// anew after the connection was reopened. A held query keeps the transaction it was prepared in, so
// a set reads the question bank as it stood at its first question (the bank does not change while a
// practice runs), and it is used outside the connection's own transactions, whose end it would not
// survive.
class Lekerdezesek {
public:
    Lekerdezesek() = default;
    virtual ~Lekerdezesek() = default;
    Lekerdezesek(const Lekerdezesek &) = delete;
    Lekerdezesek &operator=(const Lekerdezesek &) = delete;

    // Fills rec's question text and explanation, the answers in slot order (slot keys of 0 match no
    // answer) with the marks of their slots ("I" = marked), the attachments in key order, and the
    // category and subject names. Database errors are not caught.
    KerdesAlapadatok Betoltes(int krdPk, const int valaszKulcsok[5], const QString jelolesek[5],
                              TKerdesParameterek &rec);

private:
    void elokeszit();
    QSqlQuery &kerdesSzerint(QSqlQuery &q, int krdPk);

    QSqlQuery m_kerdes, m_valaszok, m_csatolasok, m_magyarazatIdo;
    const TDM *m_dm = nullptr;   // the data module and the opening of its connection prepared on
    quint64 m_kapcsolat = 0;
};

// The query set of a practice run: while one exists, Betoltes() below reads through it. The waiting
// screen, which owns the queries of its run, holds one.
class FutasLekerdezesei : public Lekerdezesek {
public:
    FutasLekerdezesei();
    ~FutasLekerdezesei() override;
private:
    FutasLekerdezesei *m_elozo;
};

// Lekerdezesek::Betoltes through the run's query set, or through a set of its own for this one
// question when no run holds one (a review opened outside a practice run).
KerdesAlapadatok Betoltes(int krdPk, const int valaszKulcsok[5], const QString jelolesek[5], TKerdesParameterek &rec);

// The five answer slots of a sheet row (KTK_VALASZ1_PK_FK..) and the marks of its log item
// (VNT_VALASZ1..), from the current row of a query that reads both; a null slot reads as 0.
void ValaszhelyekOlvasasa(const QSqlQuery &q, int valaszKulcsok[5], QString jelolesek[5]);
}
