#pragma once
// Reading one question for a showing: the part of the question record that comes from the question
// itself, shared by the run and by the evaluation sheet's reviews.
#include "data/Utility.h"

#include <QStringList>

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

// Fills rec's question text and explanation, the answers in slot order (slot keys of 0 match no
// answer) with the marks of their slots ("I" = marked), the attachments in key order, and the
// category and subject names. Database errors are not caught.
KerdesAlapadatok Betoltes(int krdPk, const int valaszKulcsok[5], const QString jelolesek[5], TKerdesParameterek &rec);
}
