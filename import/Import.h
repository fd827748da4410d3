#pragma once
// Import of a narrowed question bank: the permission check and the import of a compressed bank file
// with its attachment files, all in one transaction on the data module's connection.
#include <QString>

// Asks the database whether this user may import now; shows the refusal itself. True only for 1.
// Database errors are not caught here.
bool ImportEllenorzes(int Felhasznalo);

// Imports the bank file and its attachment files. True when everything was stored and committed;
// false when the import was rolled back, in which case the database is as it was. Before the commit
// it checks that no active row is left pointing at a missing or inactive row (a damaged file can
// still parse) and rolls back when one is. The owner of the new bank is the logged-in user of the
// data module. Shows no message apart from the progress window. A failure to begin the transaction
// is raised to the caller, and so is an interruption of a command-line tool (Interrupted), after
// the import has been rolled back whole; nothing else is.
bool SzukitettKerdesbankImport(const QString &FajlNev);
