#include "platform/LookAndLanguage.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace LookAndLanguage {

void Install()
{
    Fonts::InstallSubstitutions();
    QApplication::setFont(Fonts::Pixel(Fonts::MsSansSerif, Fonts::DefaultPixelSize));
    InstallQtTranslations();
}

bool InstallQtTranslations()
{
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Only qtbase: it holds the texts of the widgets' dialogs and buttons.
    if (!translator->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        qWarning() << "Qt's Hungarian translations are not installed: its dialogs stay in English";
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

QLocale Helyi()
{
    const QLocale rendszer = QLocale::system();
    if (rendszer.language() == QLocale::C)
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    return rendszer;
}

}   // namespace LookAndLanguage
