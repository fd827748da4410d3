#include "platform/Fonts.h"

#include <QFont>

namespace {

struct Substitution {
    const char *family;
    QStringList substitutes;
};

const Substitution kTable[] = {
    {"Times New Roman", {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman")}},
    {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")}},
    {"MS Sans Serif", {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")}},
};

}   // namespace

namespace Fonts {

void InstallSubstitutions()
{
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

}   // namespace Fonts
