#pragma once
// The fonts that the windows and the printed sheets name ("Times New Roman", "Arial", "MS Sans
// Serif", and "Wingdings 2" for the answer marks) are Windows fonts. One substitution table,
// installed once at start, maps them to fonts that scripts/setup installs (metric-compatible ones for
// the text fonts), so that widths, line breaks and page breaks do not depend on what a machine
// happens to have. Code names only these families and leaves the rest to the table.
#include <QFont>
#include <QString>
#include <QStringList>

namespace Fonts {

inline constexpr const char *TimesNewRoman = "Times New Roman";
inline constexpr const char *Arial = "Arial";
inline constexpr const char *MsSansSerif = "MS Sans Serif";   // the layouts' default
// The check and the unanswered mark of the answers. They are drawn as the characters U+2713 and
// U+2717 rather than the symbol font's "P" and "X": its substitute holds those characters.
inline constexpr const char *Wingdings2 = "Wingdings 2";

// The character height of the layouts' default font, in pixels.
inline constexpr int DefaultPixelSize = 11;

// Installs the table into Qt's font database; safe to call more than once.
void InstallSubstitutions();
// The installed substitutes of a family, in order of preference (empty for an unknown family).
QStringList Substitutes(const QString &family);

// A font of one of the families above with a character height in pixels, as the layouts give sizes.
QFont Pixel(const char *family, int pixelSize, bool bold = false);

}   // namespace Fonts
