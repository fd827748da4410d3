#pragma once
// Test-sheet generation: fills an empty test sheet with one question per position, drawn at random
// and weighted by each question's frequency, with each question's answers in their display order.
#include <QVariant>
#include <QList>

using valasztomb = QList<QVariant>;   // answer keys (int) or null

// The random source of the draw: the system's by default, replaceable by tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0..n inclusive (n >= 0).
    virtual qint64 upTo(qint64 n) = 0;
    static RandomSource &instance();
    static void install(RandomSource *source);   // nullptr restores the system source
};

// Fills sheet ktl. True when the sheet already held rows or its filling was committed.
bool KvazitesztlapGeneralas(int ktl, int flh);
// Fills the sheets of every active log header of candidate vzs; stops at the first failure.
bool VizsgazoKvazitesztlapGeneralas(int vzs, int flh);
// Fills the sheet of log header vfej; false when the header has no sheet.
bool VizsgafejKvazitesztlapGeneralas(int vfej, int flh);

int KerdesValasztas(int pozicio, int viz, int ktl, bool nyomtathato, bool &permutalhato);
int CsoportKerdesValasztas(int pozicio, int viz, int ktl, bool nyomtathato, int krc, bool &permutalhato);
void ValaszokBetoltese(int krd, valasztomb &valaszok);
void Keveres(valasztomb &valaszok);
void Csere(QVariant &a, QVariant &b);
int Random1(int n);
