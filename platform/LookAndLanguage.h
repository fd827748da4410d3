#pragma once
// Set once at start, by the program and by the tests alike, before any window exists: the font
// substitution table, the layouts' default font for every control that names no font of its own,
// and Qt's Hungarian translations, so that Qt's own dialogs (the import's file dialog, the save and
// print dialogs, the buttons of a plain message box) speak the program's language.
#include <QLocale>

namespace LookAndLanguage {

// Needs the application object. Safe to call more than once.
void Install();

// Loads Qt's Hungarian translations from Qt's translations folder (Debian: qt6-translations-l10n)
// once; false when they are not installed, and Qt's dialogs then stay in English.
bool InstallQtTranslations();

// The locale whose date and time formats the windows show: the system's, or Hungarian where the
// system names no language (the C or POSIX locale of a bare machine), which would otherwise give
// English month names in a Hungarian program.
QLocale Helyi();

}   // namespace LookAndLanguage
