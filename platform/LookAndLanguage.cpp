#include "platform/LookAndLanguage.h"

#include "platform/Fonts.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>

namespace LookAndLanguage {

namespace {

// QFileSystemModel's columns.
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;

// The widest texts that a column of the detail view shows in the program's file dialogs, in the
// locale given. Qt sizes these columns for short English texts ("128.88 GB", "mp3Folder",
// "10/29/81 02:02PM"), and Hungarian ones would be cut in the middle.
QStringList WidestTexts(int column, const QLocale &locale)
{
    QStringList texts;
    if (column == SizeColumn) {
        // Below a unit's next step the number has four digits and two decimals: "1 023,50 KiB".
        texts << locale.formattedDataSize(1023);
        for (qint64 unit = 1024; unit <= (qint64(1) << 40); unit *= 1024)
            texts << locale.formattedDataSize(1023 * unit + unit / 2);
    } else if (column == TypeColumn) {
        // The kinds of entry every dialog lists, and the file types of the files that the program's
        // dialogs list: question banks (no known type), result files (plain text), printed PDFs.
        for (const char *kind : {"Folder", "Drive", "Shortcut", "Unknown"})
            texts << QCoreApplication::translate("QAbstractFileIconProvider", kind);
        const QMimeDatabase types;
        for (const char *type : {"application/octet-stream", "text/plain", "application/pdf"})
            texts << types.mimeTypeForName(QString::fromLatin1(type)).comment();
    } else if (column == DateColumn) {
        // A two-digit month and day, and every hour of the day: a 12-hour clock writes "8:37 PM" but
        // "10:37 AM", a 24-hour one "08:37" or "8:37", and the day-period words differ in width.
        for (int hour = 0; hour < 24; ++hour)
            texts << locale.toString(QDateTime(QDate(2026, 12, 28), QTime(hour, 37)), QLocale::ShortFormat);
    }
    return texts;
}

// The column width that shows each of the texts whole in the view's font, with the margins that
// the view's style gives an item.
int NeededWidth(const QTreeView *view, const QStringList &texts)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    int width = 0;
    for (const QString &text : texts) {
        option.text = text;
        width = std::max(width, view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width());
    }
    return width;
}

// Gives the detail view of every file dialog the delegate when the dialog is shown, and widens its
// size, type and date columns to their Hungarian texts: the widget dialog creates its views only
// then, and Qt opens some file dialogs itself (the print dialog's output file).
class FileDialogWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *dialog = qobject_cast<QFileDialog *>(watched);
        if (!dialog)
            return false;
        for (QTreeView *view : dialog->findChildren<QTreeView *>()) {
            if (qobject_cast<FileListDelegate *>(view->itemDelegateForColumn(DateColumn)))
                continue;
            // Only these two columns: the name column keeps the view's own delegate and its editor.
            auto *delegate = new FileListDelegate(view);
            view->setItemDelegateForColumn(SizeColumn, delegate);
            view->setItemDelegateForColumn(DateColumn, delegate);
            // Only ever wider: a width that the user's settings kept stays where it is wider.
            for (int column : {SizeColumn, TypeColumn, DateColumn}) {
                const int needed = NeededWidth(view, WidestTexts(column, view->locale()));
                if (view->header()->sectionSize(column) < needed)
                    view->header()->resizeSection(column, needed);
            }
        }
        return false;
    }
};

}   // namespace

void Install()
{
    Fonts::InstallSubstitutions();
    QApplication::setFont(Fonts::Pixel(Fonts::MsSansSerif, Fonts::DefaultPixelSize));
    // Before any widget exists: a widget takes the default locale when it is created.
    QLocale::setDefault(Helyi());
    InstallQtTranslations();
    static bool watching = false;
    if (!watching) {
        qApp->installEventFilter(new FileDialogWatcher(qApp));
        watching = true;
    }
}

bool InstallQtTranslations()
{
    static bool done = false;
    static bool qtInstalled = false;
    if (done)
        return qtInstalled;
    done = true;
    auto *qt = new QTranslator(QCoreApplication::instance());
    // Only qtbase: it holds the texts of the widgets' dialogs and buttons.
    qtInstalled = qt->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                  && QCoreApplication::installTranslator(qt);
    if (!qtInstalled) {
        qWarning() << "Qt's Hungarian translations are not installed: its dialogs stay in English";
        delete qt;
    }
    // Installed last, so asked first; it holds only texts that Qt's translation lacks.
    auto *own = new QTranslator(QCoreApplication::instance());
    if (!own->load(QStringLiteral(":/translations/pelvanos_hu.qm")) || !QCoreApplication::installTranslator(own)) {
        qWarning() << "The program's translation of Qt's dialogs is missing";
        delete own;
    }
    return qtInstalled;
}

QLocale Helyi()
{
    const QLocale rendszer = QLocale::system();
    if (rendszer.language() == QLocale::C)
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    return rendszer;
}

QString FileListDelegate::text(const QModelIndex &index, const QLocale &locale) const
{
    QModelIndex source = index;
    const QAbstractItemModel *model = index.model();
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model)) {
        source = proxy->mapToSource(source);
        model = proxy->sourceModel();
    }
    if (const auto *files = qobject_cast<const QFileSystemModel *>(model); files && source.isValid()) {
        if (source.column() == DateColumn)
            return locale.toString(files->lastModified(source), QLocale::ShortFormat);
        // A folder's size stays empty, as the model leaves it.
        if (source.column() == SizeColumn && !files->isDir(source))
            return locale.formattedDataSize(files->size(source));
    }
    return index.data(Qt::DisplayRole).toString();
}

void FileListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = text(index, option->locale);
}

}   // namespace LookAndLanguage
