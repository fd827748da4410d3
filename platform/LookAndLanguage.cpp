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
#include <QStyle>
#include <QTranslator>
#include <QTreeView>

namespace LookAndLanguage {

namespace {

// QFileSystemModel's columns.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

// Gives the detail view of every file dialog the delegate when the dialog is shown: the widget
// dialog creates its views only then, and Qt opens some file dialogs itself (the print dialog's
// output file).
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
            // The dialog's default date column is sized for short English dates; a Hungarian one
            // ("2026. 12. 28. 20:37") would be cut in the middle.
            const QString minta = view->locale().toString(QDateTime(QDate(2026, 12, 28), QTime(20, 37)),
                                                          QLocale::ShortFormat);
            const int szukseges = view->fontMetrics().horizontalAdvance(minta) +
                                  4 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
            if (view->header()->sectionSize(DateColumn) < szukseges)
                view->header()->resizeSection(DateColumn, szukseges);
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
