#include "platform/Fonts.h"

namespace {

struct Substitution {
    const char *family;
    QStringList substitutes;
};

// Liberation (fonts-liberation2) first, the URW fonts (fonts-urw-base35) as the second choice; both
// are metric-compatible with the Windows fonts. "MS Sans Serif" was a bitmap font without such a
// twin: the sans of the same set stands in. DejaVu Sans (fonts-dejavu-core) draws the marks.
const Substitution kTable[] = {
    {Fonts::TimesNewRoman, {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman")}},
    {Fonts::Arial, {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")}},
    {Fonts::MsSansSerif, {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")}},
    {Fonts::Wingdings2, {QStringLiteral("DejaVu Sans")}},
};

}   // namespace

namespace Fonts {

void InstallSubstitutions()
{
    // A family that is installed under its own name is used as it is; the table serves the others.
    for (const Substitution &s : kTable)
        QFont::insertSubstitutions(QString::fromLatin1(s.family), s.substitutes);
}

QStringList Substitutes(const QString &family)
{
    for (const Substitution &s : kTable)
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0)
            return s.substitutes;
    return {};
}

QFont Pixel(const char *family, int pixelSize, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

}   // namespace Fonts
