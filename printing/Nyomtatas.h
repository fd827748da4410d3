#pragma once
// The print command of a printable test sheet: its cover sheet, the test sheet and its answer key,
// each in its number of copies, on a printer of the provider. The print settings window and the
// printsheet tool both print through here.
#include <QStringList>

class PlacementLog;
class PrinterProvider;

// The copy counts of a document that the print settings window offers, and that printsheet takes.
constexpr int kMinCopies = 0;
constexpr int kMaxCopies = 100;

// The print query: one row per answer of each question of type 1 or 2 on the sheet :KTLPK (five
// SELECTs, one per answer slot, joined by UNION), ordered by position and then by slot.
QStringList TesztlapNyomtatasSQL();

// Prints, in this order: the cover sheet and the test sheet in tesztlapPeldany copies each, then the
// answer key in megoldokulcsPeldany copies; a count of 0 prints nothing of that document. The
// provider's set-up step runs once, after the sheet's rows are read. Nothing is written to the
// database and nothing is shown. Errors (database, PrintError) are thrown to the caller after both
// report forms are released. A log, when given, records every band and element placed.
void TesztlapNyomtatas(int ktlPk, int tesztlapPeldany, int megoldokulcsPeldany, PrinterProvider &nyomtato,
                       PlacementLog *naplo = nullptr);
