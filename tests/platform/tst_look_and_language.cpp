// The language of Qt's own dialogs: where the system names no language the default locale is
// Hungarian, and the file dialog's list shows its sizes and dates in it; where the user has named
// one, the dates follow it; the columns are wide enough for their texts. Texts that Qt's Hungarian
// translation lacks come from the program's own.
#include "platform/LookAndLanguage.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QGroupBox>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QAbstractButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

namespace {

// Set by localesFromTheSystem() in the child process it starts: the locale that it must find.
constexpr char ExpectedLocaleVariable[] = "LOOK_TEST_EXPECTED_LOCALE";

// Every text of the widget's buttons, group boxes and tabs.
QStringList widgetTexts(const QWidget &w)
{
    QStringList texts;
    for (auto *b : w.findChildren<QAbstractButton *>())
        texts << b->text();
    for (auto *g : w.findChildren<QGroupBox *>())
        texts << g->title();
    for (auto *t : w.findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    return texts;
}

}   // namespace

class TestLookAndLanguage : public QObject {
    Q_OBJECT

    QTemporaryDir settings;

private slots:
    // The file dialog keeps its history and column widths in the user's settings: here in a fresh
    // folder of their own, so that the dialog starts at Qt's own widths, as on a new machine.
    void initTestCase()
    {
        QVERIFY(settings.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    }

    // The program's start under each environment, in a child process: the locale that Qt reads
    // from the environment is read once per process.
    void localesFromTheSystem_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no LANG") << QStringList{} << "hu_HU";
        QTest::newRow("LANG=C") << QStringList{"LANG=C"} << "hu_HU";
        QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"} << "hu_HU";
        QTest::newRow("LANG=POSIX") << QStringList{"LANG=POSIX"} << "hu_HU";
        QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << "de_DE";
        QTest::newRow("LC_ALL=de_DE.UTF-8 over LANG=C") << QStringList{"LANG=C", "LC_ALL=de_DE.UTF-8"} << "de_DE";
        QTest::newRow("LANG=en_US.UTF-8 (12-hour clock)") << QStringList{"LANG=en_US.UTF-8"} << "en_US";
    }
    void localesFromTheSystem()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, expected);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : env.keys())
            if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
                env.remove(name);
        for (const QString &setting : environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        env.insert(ExpectedLocaleVariable, expected);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"fileDialogTexts"});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }

    // The import's kind of file dialog, shown on a folder with a subfolder and a file of known size
    // and time: its detail view shows them in the default locale, and the folder's type in Hungarian.
    // Run here under the test's own environment, and by localesFromTheSystem() under others.
    void fileDialogTexts()
    {
        const QString expectedName = qEnvironmentVariable(ExpectedLocaleVariable);
        const QLocale expected = expectedName.isEmpty() ? LookAndLanguage::Helyi() : QLocale(expectedName);
        QCOMPARE(QLocale().name(), expected.name());

        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("alma"));
        const QDateTime time(QDate(2026, 3, 15), QTime(10, 20));
        QFile file(dir.filePath("bank.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(5000, '\0')), 5000);
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        // A result file of 16.3 KiB (plain text) and a printed sheet: the other file types that the
        // program's dialogs list. The sheet's time has a two-digit month, day and hour, as wide as a
        // date gets in a 12-hour locale ("12/13/26 10:34 AM").
        const QMap<QString, QByteArray> others{{"eredmeny.txe", QByteArray(16691, 'x')},
                                               {"lap.pdf", "%PDF-1.4\n%%EOF\n"}};
        for (auto it = others.begin(); it != others.end(); ++it) {
            QFile other(dir.filePath(it.key()));
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write(it.value()) == it.value().size());
            if (it.key() == "lap.pdf")
                QVERIFY(other.flush() && other.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(10, 34)),
                                                           QFileDevice::FileModificationTime));
        }

        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setDirectory(dir.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *view = dialog.findChild<QTreeView *>();
        QVERIFY(view);
        const QAbstractItemModel *model = view->model();
        QTRY_COMPARE(model->rowCount(view->rootIndex()), 4);
        auto *delegate = qobject_cast<LookAndLanguage::FileListDelegate *>(view->itemDelegateForColumn(3));
        QVERIFY(delegate);
        QCOMPARE(view->itemDelegateForColumn(1), delegate);

        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Módosítás dátuma"));
        const QModelIndexList folders = model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole, "alma");
        const QModelIndexList banks = model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole, "bank.dat");
        QCOMPARE(folders.size(), 1);
        QCOMPARE(banks.size(), 1);
        const QModelIndex folder = folders.first();
        const QModelIndex bank = banks.first();
        QTRY_COMPARE(folder.siblingAtColumn(2).data().toString(), QStringLiteral("Mappa"));
        QCOMPARE(delegate->text(bank.siblingAtColumn(3), view->locale()),
                 expected.toString(time, QLocale::ShortFormat));
        QCOMPARE(delegate->text(bank.siblingAtColumn(1), view->locale()), expected.formattedDataSize(5000));
        QCOMPARE(delegate->text(folder.siblingAtColumn(1), view->locale()), QString());
        if (expected.language() == QLocale::Hungarian) {
            QCOMPARE(delegate->text(bank.siblingAtColumn(3), view->locale()), QStringLiteral("2026. 03. 15. 10:20"));
            QCOMPARE(delegate->text(bank.siblingAtColumn(1), view->locale()), QStringLiteral("4,88 KiB"));
        }

        // At the dialog's default size the size, type and date of every entry show whole: each
        // column is at least as wide as its item needs for the text in the view's font.
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            QTRY_VERIFY(!model->index(row, 2, view->rootIndex()).data().toString().isEmpty());
            for (int column : {1, 2, 3}) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.font = view->font();
                option.fontMetrics = view->fontMetrics();
                option.locale = view->locale();
                option.widget = view;
                const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                QVERIFY2(view->header()->sectionSize(column) >= needed,
                         qPrintable(QStringLiteral("%1: %2 px for %3 px").arg(index.data().toString())
                                        .arg(view->header()->sectionSize(column)).arg(needed)));
            }
        }
    }

    // The file types that Qt's Hungarian translation lacks, asked as Qt asks for them.
    void fileTypes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << "folder" << "Mappa";
        QTest::newRow("root") << "root" << "Meghajtó";
        QTest::newRow("dangling link") << "link" << "Parancsikon";
        QTest::newRow("pipe") << "pipe" << "Ismeretlen";
    }
    void fileTypes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QString path = dir.filePath("x");
        if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("x"));
        else if (kind == "root")
            path = QStringLiteral("/");
        else if (kind == "link")
            QVERIFY(QFile::link(dir.filePath("missing"), path));
        else
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QCOMPARE(QFileIconProvider().type(QFileInfo(path)), expected);
    }

    // The print dialog's texts that Qt's Hungarian translation lacks.
    void printDialog()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList texts = widgetTexts(dialog);
        for (const char *english : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"})
            QVERIFY2(!texts.contains(english), english);
        for (const char *hungarian : {"Oldalak", "Kétoldalas nyomtatás", "Ki", "Kötés a hosszú oldalon"})
            QVERIFY2(texts.contains(QString::fromUtf8(hungarian)), qPrintable(texts.join(", ")));
    }
};

QTEST_MAIN(TestLookAndLanguage)
#include "tst_look_and_language.moc"
