#pragma once
// The fonts that the windows and the printed sheets name ("Times New Roman", "Arial", "MS Sans
// Serif") are Windows fonts. One substitution table, installed once at start, maps them to the
// metric-compatible fonts that scripts/setup installs, so that widths, line breaks and page breaks
// do not depend on what a machine happens to have.
#include <QString>
#include <QStringList>

namespace Fonts {
// Installs the table into Qt's font database; safe to call more than once.
void InstallSubstitutions();
// The installed substitutes of a family, in order of preference (empty for an unknown family).
QStringList Substitutes(const QString &family);
}   // namespace Fonts
