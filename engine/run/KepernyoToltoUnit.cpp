/*
 * Maps a question's screen form code to the screen that shows it, builds that screen for one
 * question, loads it from the record, titles it, shows it and reports whether the question was
 * answered. The table in kepernyo holds one entry per screen kind; tolt creates the form through
 * the entry's factory, which also sets the class's global and frmAlapVizsga, and a guard clears
 * both however tolt ends. A display hook set with setKepernyoMegjelenito replaces ShowModal. An
 * unknown code is reported once until resetJelentettKodok forgets the reported codes.
 */
#include "engine/run/KepernyoToltoUnit.h"

#include "data/KonstansUnit.h"
#include "engine/leadin/AlapFelvezeto.h"
#include "engine/screens/alapVizsga.h"
#include "engine/screens/alapVizsgaFilmes.h"
#include "engine/screens/alapVizsgaHangos.h"
#include "engine/screens/alapVizsgaKepes.h"
#include "engine/screens/alapVizsgaTobbkepes.h"
#include "engine/screens/alapVizsgaTobbkepesValaszhoz.h"

#include <QDebug>
#include <QSet>

#include <memory>

namespace {
// When set, called in place of ShowModal.
std::function<void(TfrmAlapVizsga &)> g_megjelenito;
// Codes already reported as unknown, so each warns and shows its error only once.
QSet<int> g_jelentettKodok;

// One row of the table: creates the screen and stores it in its class's global form variable (and,
// whatever its class, in frmAlapVizsga: the question screen being shown), clears them again, and
// the panel width the code needs (0: keep the record's width).
struct Kepernyo {
    std::function<std::unique_ptr<TfrmAlapVizsga>()> gyar;
    std::function<void()> torles;
    int szelesseg;
};

template <class T>
Kepernyo sor(T *&globalis, int szelesseg)
{
    // Both lambdas capture the global variable by reference, which stays valid because it is a
    // namespace-scope variable.
    return {[&globalis] {
                auto frm = std::make_unique<T>();
                globalis = frm.get();
                frmAlapVizsga = frm.get();
                return std::unique_ptr<TfrmAlapVizsga>(std::move(frm));
            },
            [&globalis] {
                globalis = nullptr;
                frmAlapVizsga = nullptr;
            },
            szelesseg};
}

// Text questions use the base screen; the picture, sound and film questions their own screens.
// Codes 11 and 12 give the picture panel's width; 21, 22, 31 and 41 keep the record's width.
const Kepernyo *kepernyo(int kod)
{
    // Built on the first call; this entry's global is frmAlapVizsga itself, so its factory sets
    // that variable twice.
    static const Kepernyo szoveges = sor(frmAlapVizsga, 480);
    static const Kepernyo kepes150 = sor(frmAlapVizsgaKepes, 150);
    static const Kepernyo kepes450 = sor(frmAlapVizsgaKepes, 450);
    static const Kepernyo tobbkepes = sor(frmAlapVizsgaTobbkepes, 0);
    static const Kepernyo kepvalaszos = sor(frmAlapVizsgaTobbkepesValaszhoz, 0);
    static const Kepernyo hangos = sor(frmAlapVizsgaHangos, 0);
    static const Kepernyo filmes = sor(frmAlapVizsgaFilmes, 0);
    switch (kod) {
    case 1: case 2: case 3: case 4: case 5: return &szoveges;
    case 11: return &kepes150;
    case 12: return &kepes450;
    case 21: return &tobbkepes;
    case 22: return &kepvalaszos;
    case 31: return &hangos;
    case 41: return &filmes;
    default: return nullptr;
    }
}

// Clears the global form variable however the showing ends.
struct GlobalisTorles {
    const Kepernyo *k;
    ~GlobalisTorles() { k->torles(); }
};

bool tolt(int kod, TKerdesParameterek rec)
{
    const Kepernyo *k = kepernyo(kod);
    // Callers must pass a code the table knows; the numbered wrappers and KepernyoToltes only pass
    // such codes.
    Q_ASSERT(k);
    std::unique_ptr<TfrmAlapVizsga> frm = k->gyar();
    // Declared after frm, so it is destroyed first: the globals are cleared while the form still
    // exists, then the form is deleted.
    GlobalisTorles torles{k};
    // Example: code 12 forces the width to 450, while code 21 has 0 and keeps rec.Szelesseg.
    if (k->szelesseg > 0)
        rec.Szelesseg = quint16(k->szelesseg);
    frm->Betolt(rec);
    // Text 47 for a review, 118 otherwise, appended to the application title; nothing is appended
    // while Konstansok is null.
    const int utotag = rec.Visszanezes ? 47 : 118;
    frm->setWindowTitle(AlkalmazasCim() + (Konstansok ? Konstansok->Szoveg(utotag) : QString()));
    if (g_megjelenito)
        g_megjelenito(*frm);
    else
        frm->ShowModal();
    // Read after showing, before the guard and the pointer release the form.
    return frm->Megvalaszolt;
}
}

bool KepernyoTolto1(TKerdesParameterek rec) { return tolt(1, std::move(rec)); }
bool KepernyoTolto2(TKerdesParameterek rec) { return tolt(2, std::move(rec)); }
bool KepernyoTolto3(TKerdesParameterek rec) { return tolt(3, std::move(rec)); }
bool KepernyoTolto4(TKerdesParameterek rec) { return tolt(4, std::move(rec)); }
bool KepernyoTolto5(TKerdesParameterek rec) { return tolt(5, std::move(rec)); }
bool KepernyoTolto11(TKerdesParameterek rec) { return tolt(11, std::move(rec)); }
bool KepernyoTolto12(TKerdesParameterek rec) { return tolt(12, std::move(rec)); }
bool KepernyoTolto21(TKerdesParameterek rec) { return tolt(21, std::move(rec)); }
bool KepernyoTolto22(TKerdesParameterek rec) { return tolt(22, std::move(rec)); }
bool KepernyoTolto31(TKerdesParameterek rec) { return tolt(31, std::move(rec)); }
bool KepernyoTolto41(TKerdesParameterek rec) { return tolt(41, std::move(rec)); }

bool VanKepernyo(int kod) { return kepernyo(kod) != nullptr; }

std::optional<bool> KepernyoToltes(int kod, const TKerdesParameterek &rec)
{
    if (!VanKepernyo(kod)) {
        // Only the first request for an unknown code warns and shows the error; later ones just
        // return no result.
        if (!g_jelentettKodok.contains(kod)) {
            g_jelentettKodok.insert(kod);
            qWarning().noquote() << "No question screen for screen form code" << kod;
            ShowHiba(QStringLiteral("A kérdés nem jeleníthető meg: ismeretlen képernyőkód (%1).").arg(kod));
        }
        return std::nullopt;
    }
    // The record is copied into tolt's by-value parameter, so the width override never reaches the
    // caller's record.
    return tolt(kod, rec);
}

void setKepernyoMegjelenito(std::function<void(TfrmAlapVizsga &)> megjelenito) { g_megjelenito = std::move(megjelenito); }
void resetJelentettKodok() { g_jelentettKodok.clear(); }
