// The print settings window: the list of printable sheets, a new sheet through the subject chooser,
// printing the current sheet with the copy counts (also on an empty list and after the print dialog
// was cancelled), a print that did not happen, a print to a file that cannot be written, and the main
// window's command that opens it.
#include "SheetFixture.h"

#include "data/TreeFixture.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Modalis.h"
#include "printing/PrinterProvider.h"
#include "printing/Report.h"
#include "printing/TesztFedlap.h"
#include "printing/Tesztlap.h"
#include "printing/TesztlapNyomtatasAdatlap.h"
#include "shell/Main.h"
#include "support/FileFailures.h"

#include <QComboBox>
#include <QDir>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTreeWidget>

#include <unistd.h>

namespace {

// The pages of a PDF file written by Qt.
int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(f.readAll().count("/Type /Page\n"));
}

// The files of a folder by name, each with its number of pages.
QStringList filesWithPages(const QString &folder)
{
    QStringList list;
    for (const QFileInfo &fi : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        list << QStringLiteral("%1 %2").arg(fi.fileName()).arg(pdfPages(fi.filePath()));
    return list;
}

} // namespace

class TestTesztlapNyomtatasAdatlap : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    std::unique_ptr<SheetFixture> f;
    std::unique_ptr<QTemporaryDir> dir;
    QStringList chooserPath;   // the subject chosen in the tree chooser; empty: "Mégsem"

    void sql(const QString &s) { QVERIFY_EXEC(*w, s); }
    int count(const QString &table) { return w->scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // Prints through the window into PDF files of the test's folder.
    std::unique_ptr<TfrmTesztlapNyomtatasAdatlap> window()
    {
        auto frm = std::make_unique<TfrmTesztlapNyomtatasAdatlap>();
        frm->SetPrinterProvider(std::make_unique<PdfFilePrinter>(dir->path()));
        return frm;
    }

    QList<int> listedSheets(const TfrmTesztlapNyomtatasAdatlap &frm)
    {
        QList<int> keys;
        for (int r = 0; r < frm.Query1->rowCount(); ++r)
            keys << frm.Query1->value(r, "KTL_PK").toInt();
        return keys;
    }

private slots:
    void initTestCase() { Fonts::InstallSubstitutions(); }
    void init()
    {
        w = std::make_unique<TestWorld>();
        w->dm->SetAktFelhasznalo(1);
        f = std::make_unique<SheetFixture>();
        dir = std::make_unique<QTemporaryDir>();
        chooserPath.clear();
        SetModalFuttato([this](QDialog &d) {
            if (auto *fa = qobject_cast<TfrmKerdescsoportTallozo *>(&d)) {
                if (chooserPath.isEmpty()) {
                    fa->btMegsem->click();
                } else {
                    fa->tvFa->setCurrentItem(ut(*fa, chooserPath));
                    fa->btRendben->click();
                }
                return fa->result();
            }
            return int(QDialog::Rejected);
        });
    }
    void cleanup()
    {
        SetModalFuttato({});
        releaseDeferred();
        f.reset();
        w.reset();
        TApplication::resetTerminating();
    }

    // Only printable, active sheets are listed, by qualification, category and subject; every
    // column is offered for ordering, the hidden key too; both copy counts start at 1 in 0..100.
    void listsPrintableSheets()
    {
        sql("INSERT INTO KEPESITESEK (KEP_PK, KEP_NEV) VALUES (2, 'Autóbusz')");
        sql("INSERT INTO KATEGORIAK (KAT_PK, KAT_KEP_PK_FK, KAT_NEV) VALUES (2, 2, 'D')");
        sql("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_KERDESEKSZAMA) VALUES (2, 2, 'Busz', 5)");
        const int b = f->addSheet({});
        const int d = w->dm->UjKvazitesztlap(2, "I");
        const int notPrintable = w->dm->UjKvazitesztlap(1, "N");
        const int inactive = f->addSheet({});
        sql(QStringLiteral("UPDATE KVAZITESZTLAPOK SET KTL_AKTIV = 'N' WHERE KTL_PK = %1").arg(inactive));
        QVERIFY(notPrintable > 0);

        auto frm = window();
        QCOMPARE(frm->windowTitle(), QStringLiteral("Gyakorló tesztlapok nyomtatása"));
        QCOMPARE(listedSheets(*frm), QList<int>({d, b}));
        QCOMPARE(frm->Query1->value(0, "VIZ_NEV").toString(), QStringLiteral("Busz"));
        QCOMPARE(frm->Query1->value(1, "KTL_NYOMTATHATO").toString(), QStringLiteral("I"));
        QStringList offered;
        for (int i = 0; i < frm->cbSorrend->count(); ++i)
            offered << frm->cbSorrend->itemText(i);
        QCOMPARE(offered, QStringList({"Képesítés", "Kategória", "Vizsgatárgy", "Nyomtatható", "Generálás időpontja",
                                       "KTL_PK"}));
        for (QSpinBox *se : {frm->seTesztlap, frm->seMegoldokulcs}) {
            QCOMPARE(se->value(), 1);
            QCOMPARE(se->minimum(), 0);
            QCOMPARE(se->maximum(), 100);
        }
    }

    // "Ú&j tesztlap generálása": a cancelled chooser makes nothing; a chosen subject gets a new
    // printable sheet filled with its positions from question types below 4, listed at once while
    // the current row stays; a sheet that cannot be filled stays empty, with its failure logged
    // and nothing shown.
    void newSheet_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<int>("newSheets");
        QTest::addColumn<QList<int>>("questions");   // of the new sheet, sorted
        QTest::addColumn<int>("errors");             // rows written to the error table
        QTest::newRow("chooser cancelled") << QStringList() << 0 << QList<int>() << 0;
        QTest::newRow("subject chosen") << QStringList({"Járművezető", "B", "Kresz"}) << 1 << QList<int>({11, 12, 13})
                                        << 0;
        QTest::newRow("too few questions") << QStringList({"Járművezető", "B", "Szűk"}) << 1 << QList<int>() << 1;
    }
    void newSheet()
    {
        QFETCH(QStringList, path);
        QFETCH(int, newSheets);
        QFETCH(QList<int>, questions);
        QFETCH(int, errors);
        // "Kresz" has three positions and questions of types 1 to 4; "Szűk" has three positions and
        // two questions.
        sql("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_KERDESEKSZAMA) VALUES (10, 1, 'Kresz', 3)");
        sql("INSERT INTO VIZSGATARGYAK (VIZ_PK, VIZ_KAT_PK_FK, VIZ_NEV, VIZ_KERDESEKSZAMA) VALUES (20, 1, 'Szűk', 3)");
        sql("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_HELY_VEGE) "
            "VALUES (10, 10, 'Minden', 1, 3)");
        sql("INSERT INTO KERDESCSOPORTOK (KRC_PK, KRC_VIZ_PK_FK, KRC_NEV, KRC_HELY_ELEJE, KRC_HELY_VEGE) "
            "VALUES (20, 20, 'Kevés', 1, 3)");
        const std::tuple<int, int, int> kerdesek[] = {{11, 10, 1}, {12, 10, 2}, {13, 10, 3},
                                                      {14, 10, 4}, {21, 20, 1}, {22, 20, 1}};
        for (const auto &[krd, krc, type] : kerdesek) {
            sql(QStringLiteral("INSERT INTO KERDESEK (KRD_PK, KRD_KRC_PK_FK, KRD_KRT_PK_FK, KRD_FRM_PK_FK, KRD_SZOVEG, "
                               "KRD_GYAKORISAG) VALUES (%1, %2, %3, 1, 'Kérdés %1', 1)")
                    .arg(krd).arg(krc).arg(type));
            sql(QStringLiteral("INSERT INTO VALASZOK (VAL_PK, VAL_KRD_PK_FK, VAL_SZOVEG, VAL_HELYESE) "
                               "VALUES (%1, %1, 'Válasz', 'I')").arg(krd));
        }
        f->addSheet({});
        const int older = f->addSheet({});
        const int sheetsBefore = count("KVAZITESZTLAPOK");
        const int activityBefore = count("TEVEKENYSEGNAPLO");

        auto frm = window();
        frm->Query1->last();
        const int current = frm->Query1->value("KTL_PK").toInt();
        chooserPath = path;
        frm->tbUjTesztlap->click();

        QCOMPARE(count("KVAZITESZTLAPOK"), sheetsBefore + newSheets);
        QCOMPARE(count("TEVEKENYSEGNAPLO"), activityBefore + newSheets);
        QCOMPARE(count("HIBATABLA"), errors);
        QCOMPARE(frm->Query1->value("KTL_PK").toInt(), current);
        QVERIFY(w->dialogs.shown.isEmpty());
        if (newSheets == 0) {
            QCOMPARE(listedSheets(*frm).size(), 2);
            return;
        }
        const int ktl = w->scalar("SELECT MAX(KTL_PK) FROM KVAZITESZTLAPOK").toInt();
        QVERIFY(ktl > older);
        QVERIFY(listedSheets(*frm).contains(ktl));
        QCOMPARE(w->scalar("SELECT KTL_NYOMTATHATO FROM KVAZITESZTLAPOK WHERE KTL_PK = ?", {ktl}).toString().trimmed(),
                 QStringLiteral("I"));
        QList<int> onSheet;
        QSqlQuery q = w->dm->UjQuery({"SELECT KTK_KRD_PK_FK FROM KVAZITESZTLAP_KERDESEK WHERE KTK_KTL_PK_FK = :KTL",
                                      "ORDER BY KTK_KRD_PK_FK"});
        q.bindValue(":KTL", ktl);
        TDM::Futtat(q);
        while (q.next())
            onSheet << q.value(0).toInt();
        QCOMPARE(onSheet, questions);
    }

    // "N&yomtat" prints the current row's sheet: the cover and the sheet in the first count of
    // copies, the key in the second; 0 prints nothing of a document. Nothing is shown.
    void printsCurrentSheet_data()
    {
        QTest::addColumn<int>("sheetCopies");
        QTest::addColumn<int>("keyCopies");
        QTest::addColumn<QStringList>("files");   // "%1" stands for the sheet's key
        QTest::newRow("1 and 1") << 1 << 1
                                 << QStringList({"1-Fedlap-%1.pdf 1", "2-Tesztlap-%1.pdf 1", "3-Megoldokulcs-%1.pdf 1"});
        QTest::newRow("2 and 1") << 2 << 1
                                 << QStringList({"1-Fedlap-%1.pdf 2", "2-Tesztlap-%1.pdf 2", "3-Megoldokulcs-%1.pdf 1"});
        QTest::newRow("0 and 3") << 0 << 3 << QStringList({"1-Megoldokulcs-%1.pdf 3"});
        QTest::newRow("0 and 0") << 0 << 0 << QStringList();
    }
    void printsCurrentSheet()
    {
        QFETCH(int, sheetCopies);
        QFETCH(int, keyCopies);
        QFETCH(QStringList, files);
        f->addQuestion(1, 1, "Kérdés", 3);
        f->addQuestion(2, 1, "Másik", 2);
        f->addSheet({{1}});
        const int second = f->addSheet({{2}});

        auto frm = window();
        frm->Query1->last();
        frm->seTesztlap->setValue(sheetCopies);
        frm->seMegoldokulcs->setValue(keyCopies);
        frm->btNyomtat->click();

        QCOMPARE(filesWithPages(dir->path()), files.replaceInStrings("%1", QString::number(second)));
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // On an empty list the sheet key is 0: the three documents still print.
    void printsOnEmptyList()
    {
        auto frm = window();
        QVERIFY(frm->Query1->isEmpty());
        frm->btNyomtat->click();
        QCOMPARE(filesWithPages(dir->path()), QStringList({"1-Fedlap-0.pdf 1", "2-Tesztlap-0.pdf 1", "3-Megoldokulcs-0.pdf 1"}));
    }

    // The print dialog's answer is not consulted: cancelled, it still prints on the printer in force.
    // That printer being a file, each document gets a file of its own beside the chosen name.
    void printDialogCancelled()
    {
        f->addQuestion(1, 1, "Kérdés", 3);
        const int ktl = f->addSheet({{1}});
        TfrmTesztlapNyomtatasAdatlap frm;
        QStringList shown;
        SetModalFuttato([&](QDialog &d) {
            shown << d.metaObject()->className();
            if (auto *dialog = qobject_cast<QPrintDialog *>(&d))
                dialog->printer()->setOutputFileName(dir->filePath("lap.pdf"));
            return int(QDialog::Rejected);
        });
        frm.btNyomtat->click();

        QCOMPARE(shown, QStringList({"QPrintDialog"}));
        QCOMPARE(filesWithPages(dir->path()), QStringList({QStringLiteral("lap-Fedlap-%1.pdf 1").arg(ktl),
                                                           QStringLiteral("lap-Megoldokulcs-%1.pdf 1").arg(ktl),
                                                           QStringLiteral("lap-Tesztlap-%1.pdf 1").arg(ktl)}));
    }

    // A print that did not happen is never silent and writes nothing: a file that cannot be written
    // shows the error dialog naming the document (the hook then drops it without a question); a
    // database error goes to the hook alone, which asks to reconnect.
    void failedPrint_data()
    {
        QTest::addColumn<bool>("databaseGone");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("folder missing")
            << false << QStringList({"hiba Sikertelen nyomtatási kísérlet! - A(z) „Fedlap %1” nem nyomtatható ki a "
                                     "választott nyomtatón."});
        QTest::newRow("database error") << true << QStringList({"megerosites"});
    }
    void failedPrint()
    {
        QFETCH(bool, databaseGone);
        QFETCH(QStringList, dialogs);
        f->addQuestion(1, 1, "Kérdés", 3);
        const int ktl = f->addSheet({{1}});
        const QStringList tables = {"KVAZITESZTLAPOK", "KVAZITESZTLAP_KERDESEK", "TEVEKENYSEGNAPLO", "HIBATABLA"};
        QList<int> before;
        for (const QString &t : tables)
            before << count(t);

        TfrmTesztlapNyomtatasAdatlap frm;
        auto printer = std::make_unique<PdfFilePrinter>(dir->filePath("nincs/ilyen/mappa"));
        PdfFilePrinter *files = printer.get();
        frm.SetPrinterProvider(std::move(printer));
        if (databaseGone) {
            w->dm->Close();
            QVERIFY(QFile::rename(w->db.path(), w->db.path() + ".el"));
        }
        frm.btNyomtat->click();

        QStringList shown;
        for (const FakeDialogs::Shown &s : w->dialogs.shown)
            shown << (s.kind == "hiba" ? s.kind + u' ' + s.text : s.kind);
        QCOMPARE(shown, dialogs.replaceInStrings("%1", QString::number(ktl)));
        QVERIFY(frmTesztlap == nullptr && frmTesztFedlap == nullptr);
        for (const QString &file : files->files())
            QVERIFY(!QFile::exists(file));
        if (databaseGone)
            QVERIFY(QFile::rename(w->db.path() + ".el", w->db.path()));
        for (int i = 0; i < tables.size(); ++i)
            QCOMPARE(count(tables.at(i)), before.at(i));
    }

    // Printing to a file that cannot be written whole fails like any print: the error dialog names
    // the document, the error log gives the file and the system's reason, and what stood under the
    // documents' names before stays as it was, with nothing half-written beside it.
    void printToFileThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << "read-only" << systemReason(EACCES);
        QTest::newRow("a folder in the way")
            << "folder" << QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
    }
    void printToFileThatCannotBeWritten()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        if (failure == "read-only" && geteuid() == 0)
            QSKIP("running as root, which writes into a read-only folder all the same");
        f->addQuestion(1, 1, "Kérdés", 3);
        const int ktl = f->addSheet({{1}});
        QMap<QString, QByteArray> older;
        for (const char *document : {"Fedlap", "Tesztlap", "Megoldokulcs"})
            older[QStringLiteral("lap-%1-%2.pdf").arg(document).arg(ktl)] = QByteArray("older ") + document;
        for (auto it = older.cbegin(); it != older.cend(); ++it) {
            if (failure == "folder" && it.key().startsWith("lap-Fedlap")) {
                QVERIFY(QDir(dir->path()).mkdir(it.key()));
                QFile in(dir->filePath(it.key() + "/in"));
                QVERIFY(in.open(QIODevice::WriteOnly) && in.write(it.value()) > 0);
            } else {
                QFile file(dir->filePath(it.key()));
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(it.value()) > 0);
            }
        }
        if (failure == "read-only")
            QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::ExeOwner));

        TfrmTesztlapNyomtatasAdatlap frm;
        SetModalFuttato([&](QDialog &d) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(&d))
                dialog->printer()->setOutputFileName(dir->filePath("lap.pdf"));
            return int(QDialog::Accepted);
        });
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Exception dropped: Sikertelen nyomtatási kísérlet! .*/lap-Fedlap-%1\\.pdf: %2$")
                                                    .arg(ktl)
                                                    .arg(QRegularExpression::escape(reason))));
        frm.btNyomtat->click();
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QStringList shown;
        for (const FakeDialogs::Shown &s : w->dialogs.shown)
            shown << s.kind + u' ' + s.text;
        QCOMPARE(shown, QStringList({QStringLiteral("hiba Sikertelen nyomtatási kísérlet! - A(z) „Fedlap %1” nem "
                                                    "nyomtatható ki a választott nyomtatón.").arg(ktl)}));
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), older.keys());
        for (auto it = older.cbegin(); it != older.cend(); ++it) {
            const bool inTheWay = failure == "folder" && it.key().startsWith("lap-Fedlap");
            QCOMPARE(fileContent(dir->filePath(inTheWay ? it.key() + "/in" : it.key())), it.value());
        }
    }

    // The main window's command opens the window modally with its own caption and releases it.
    void openedFromTheMainWindow()
    {
        TfrmMain::AnimacioSzunetMs = 0;
        TfrmMain main;
        QStringList shown;
        SetModalFuttato([&](QDialog &d) {
            shown << QStringLiteral("%1: %2").arg(d.metaObject()->className(), d.windowTitle());
            return int(QDialog::Rejected);
        });
        main.TesztlapnyomtatasClick();
        QCOMPARE(shown, QStringList({"TfrmTesztlapNyomtatasAdatlap: Gyakorló tesztlapok nyomtatása"}));
        QVERIFY(frmTesztlapNyomtatasAdatlap != nullptr);
        releaseDeferred();
        QVERIFY(frmTesztlapNyomtatasAdatlap == nullptr);
    }
};

QTEST_MAIN(TestTesztlapNyomtatasAdatlap)
#include "tst_tesztlap_nyomtatas_adatlap.moc"
