#pragma once
// The screen loaders: one per screen form code. Each takes the question record by value, creates
// the question screen of its code, sets the panel width the code needs, loads, captions and shows
// the screen modally, and returns whether the question was decided by marking on that showing.
#include "data/Utility.h"

#include <functional>
#include <memory>
#include <optional>

class TfrmAlapVizsga;

bool KepernyoTolto1(TKerdesParameterek rec);
bool KepernyoTolto2(TKerdesParameterek rec);
bool KepernyoTolto3(TKerdesParameterek rec);
bool KepernyoTolto4(TKerdesParameterek rec);
bool KepernyoTolto5(TKerdesParameterek rec);
bool KepernyoTolto11(TKerdesParameterek rec);
bool KepernyoTolto12(TKerdesParameterek rec);
bool KepernyoTolto21(TKerdesParameterek rec);
bool KepernyoTolto22(TKerdesParameterek rec);
bool KepernyoTolto31(TKerdesParameterek rec);
bool KepernyoTolto41(TKerdesParameterek rec);

// True when the code has a question screen (1..5, 11, 12, 21, 22, 31, 41).
bool VanKepernyo(int kod);

// Shows the record on the screen of its form code. Returns the loader's result (the question was
// decided by marking), or nothing when the code has no screen: such a code is reported once per
// program run (error dialog) and the question is not shown. A failure while loading or showing the
// screen (a database error, a picture that does not decode) goes on to the caller.
std::optional<bool> KepernyoToltes(int kod, const TKerdesParameterek &rec);

// ---- Seams for tests ---------------------------------------------------------------------------
// Runs with every screen that a loader created, after Betolt and the caption, instead of showing
// it modally (the loader still reads Megvalaszolt and releases the screen). Empty: show modally.
void setKepernyoMegjelenito(std::function<void(TfrmAlapVizsga &)> megjelenito);
// Forgets which unknown codes were already reported.
void resetJelentettKodok();
