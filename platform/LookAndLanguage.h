#pragma once
// Set once at start, by the program and by the tests alike, before any window exists: the font
// substitution table, the layouts' default font for every control that names no font of its own,
// the default locale, and Qt's Hungarian translations with the program's own additions, so that
// Qt's own dialogs (the import's file dialog, the save and print dialogs, the buttons of a plain
// message box) speak the program's language.
#include <QLocale>
#include <QStyledItemDelegate>

namespace LookAndLanguage {

// Needs the application object. Safe to call more than once.
void Install();

// Loads Qt's Hungarian translations from Qt's translations folder (Debian: qt6-translations-l10n)
// and, after them, the program's own translation of the texts they lack, once; false when Qt's are
// not installed, and Qt's dialogs then stay mostly in English.
bool InstallQtTranslations();

// The locale of the windows, which Install() makes every widget's default: the system's, or
// Hungarian where the system names no language (the C or POSIX locale of a bare machine), which
// would otherwise give English month names in a Hungarian program.
QLocale Helyi();

// The delegate of the size and date columns that every file dialog's detail view gets when the
// dialog is shown. Qt's file system model writes sizes and modification times in the system's
// locale, not in the default one; this shows them in the view's locale, as the rest of the dialog.
class FileListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The text shown for the index, in the given locale.
    QString text(const QModelIndex &index, const QLocale &locale) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

}   // namespace LookAndLanguage
