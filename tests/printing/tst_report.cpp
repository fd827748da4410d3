// The banded report layer on its own, over rows held in memory: which bands print for which rows,
// wrapped text growing its band, the move of a band that no longer fits, page footers, what an
// exception inside a run does, PDF files written whole or not at all, and printing to a file.
#include "platform/Fonts.h"
#include "printing/PrinterProvider.h"
#include "printing/Report.h"
#include "support/FileFailures.h"

#include "platform/Modalis.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

QList<Placement> bandsOf(const PlacementLog &log)
{
    QList<Placement> bands;
    for (const Placement &p : log.entries)
        if (p.kind == Placement::Band)
            bands << p;
    return bands;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() { Fonts::InstallSubstitutions(); }

    // Outer and inner groups: a change of the outer key prints the inner group too, even where the
    // inner key stays the same; a row that changes nothing prints nothing.
    void groupsPrintOnChangeInBandOrder()
    {
        Report report(QStringLiteral("groups"));
        report.rows = ReportRows({"A", "B"}, {{1, 1}, {1, 2}, {2, 2}, {2, 2}, {3, 2}});
        report.addBand(ReportBand::Title, "title", 10);
        report.addBand(ReportBand::GroupHeader, "outer", 10, "a");   // column names ignore case
        ReportBand *inner = report.addBand(ReportBand::GroupHeader, "inner", 10, "B");
        ReportField *value = inner->add<ReportField>("value", QRectF(0, 0, 20, 5), "B");
        report.addBand(ReportBand::PageFooter, "footer", 10);
        int innerRow = 0;
        inner->beforePrint = [&](bool &print) { print = ++innerRow != 3; };

        PlacementLog log;
        report.setPlacementLog(&log);
        PdfFilePrinter printer(dir.path());
        report.print(printer);

        QStringList order;
        for (const Placement &p : bandsOf(log))
            order << p.band;
        QCOMPARE(order, QStringList({"title", "outer", "inner", "inner", "outer", "outer", "inner", "footer"}));
        QStringList values;
        for (const Placement &p : log.entries)
            if (p.element == value->name)
                values << p.text;
        QCOMPARE(values, QStringList({"1", "2", "2"}));   // the cancelled third inner band drew nothing
    }

    // Wrapped text grows its band; a band that fits at its designed height but not after growing
    // starts the next page; every page, the last included, has its footer at the bottom.
    void grownBandMovesToNextPage()
    {
        Report report(QStringLiteral("growth"));
        report.font = reportFont("Times New Roman", 10);
        const QString longText = QString("Hosszú, több sorba tördelt szöveg. ").repeated(12);
        QList<QVariantList> rows;
        for (int i = 1; i <= 12; ++i)
            rows << QVariantList{i, i == 12 ? longText : QStringLiteral("Rövid")};
        report.rows = ReportRows({"KEY", "TEXT"}, rows);
        ReportBand *band = report.addBand(ReportBand::GroupHeader, "row", 20, "KEY");
        ReportField *text = band->add<ReportField>("text", QRectF(0, 0, 50, 5), "TEXT");
        text->stretch = true;
        ReportBand *footer = report.addBand(ReportBand::PageFooter, "footer", 10);
        footer->add<ReportSysData>("page", QRectF(0, 1, 190, 0), ReportSysData::PageNumber);

        PlacementLog log;
        report.setPlacementLog(&log);
        PdfFilePrinter printer(dir.path());
        report.print(printer);

        // Eleven rows end at 230 mm; the twelfth, 20 mm as designed, would still fit above the footer
        // at 277 mm, but grown it does not.
        const QList<Placement> bands = bandsOf(log);
        QCOMPARE(bands.size(), 12 + 2);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(bands.at(i).page, 1);
        const Placement &grown = bands.at(12);
        QCOMPARE(grown.band, QStringLiteral("row"));
        QCOMPARE(grown.page, 2);
        QCOMPARE(grown.rect.top(), 10.0);
        QVERIFY2(grown.rect.height() > 20 + 25, qPrintable(QString::number(grown.rect.height())));

        QList<int> footerPages;
        for (const Placement &p : log.entries) {
            if (p.element == "page") {
                footerPages << p.page;
                QCOMPARE(p.text, QString::number(p.page));
                QCOMPARE(p.rect.top(), 297.0 - 10 - 10 + 1);
            }
        }
        QCOMPARE(footerPages, QList<int>({1, 2}));
        QCOMPARE(log.entries.last().element, QStringLiteral("page"));
    }

    // An exception of an event ends the run and reaches the caller; the report can print again.
    void exceptionOfAnEventEndsTheRun()
    {
        Report report(QStringLiteral("failing"));
        report.rows = ReportRows({"KEY"}, {{1}, {2}});
        ReportBand *band = report.addBand(ReportBand::GroupHeader, "row", 10, "KEY");
        bool fail = true;
        band->beforePrint = [&](bool &) {
            if (fail && report.value("KEY").toInt() == 2)
                throw std::runtime_error("no answer count");
        };
        PdfFilePrinter printer(dir.path());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, report.print(printer));
        QCOMPARE(report.pageNumber(), 0);   // no run is left open

        fail = false;
        PlacementLog log;
        report.setPlacementLog(&log);
        report.print(printer);
        QCOMPARE(bandsOf(log).size(), 2);
    }

    // A PDF that cannot be written whole fails the print with the system's reason; an older file of
    // that name stays byte for byte, and nothing half-written is left beside it.
    void pdfWrittenWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("error");
        QTest::newRow("file size limit") << "limit" << EFBIG;
        QTest::newRow("read-only folder") << "read-only" << EACCES;
    }
    void pdfWrittenWholeOrNotAtAll()
    {
        QFETCH(QString, failure);
        QFETCH(int, error);
        if (failure == "read-only" && geteuid() == 0)
            QSKIP("running as root, which writes into a read-only folder all the same");
        QTemporaryDir folder;
        Report report(QStringLiteral("sheet"));
        report.font = reportFont("Arial", 10);
        report.addBand(ReportBand::Title, "title", 10)->add<ReportLabel>("label", QRectF(0, 0, 0, 0), "Tesztlap");
        PdfFilePrinter older(folder.path());
        report.print(older);   // also has the fonts read before the limit is set
        const QString file = older.files().first();
        const QByteArray olderContent = fileContent(file);
        QVERIFY(olderContent.size() > 4096);

        report.addBand(ReportBand::PageFooter, "footer", 10);   // a document that differs
        PdfFilePrinter printer(folder.path());
        bool failed = false;
        try {
            std::unique_ptr<FileSizeLimit> limit;
            if (failure == "limit")
                limit = std::make_unique<FileSizeLimit>(4096);
            else
                QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
            report.print(printer);
        } catch (const PrintError &e) {
            failed = true;
            QCOMPARE(e.document, QStringLiteral("sheet"));
            const QString what = QString::fromUtf8(e.what());
            QVERIFY2(what.contains(file) && what.endsWith(systemReason(error)), e.what());
        }
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(failed);
        QCOMPARE(fileContent(file), olderContent);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(file).fileName()}));
    }

    // Printing to a file chosen in the print dialog writes each document beside the chosen name,
    // its pictures in colour or, when the dialog asked for it, in shades of grey.
    void systemPrinterToFile_data()
    {
        QTest::addColumn<bool>("grey");
        QTest::newRow("colour") << false;
        QTest::newRow("grey") << true;
    }
    void systemPrinterToFile()
    {
        QFETCH(bool, grey);
        QTemporaryDir folder;
        SetModalFuttato([&](QDialog &d) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(&d)) {
                dialog->printer()->setOutputFileName(folder.filePath("lap.pdf"));
                dialog->printer()->setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
            }
            return int(QDialog::Accepted);
        });
        SystemPrinter printer;
        printer.setUp();
        SetModalFuttato({});

        Report report(QStringLiteral("picture"));
        report.documentName = QStringLiteral("Kép 1");
        QImage red(20, 20, QImage::Format_ARGB32);
        red.fill(Qt::red);
        report.addBand(ReportBand::Title, "title", 30)->add<ReportImage>("image", QRectF(0, 0, 20, 20))->picture = red;
        report.print(printer);

        const QByteArray pdf = fileContent(folder.filePath("lap-Kep-1.pdf"));
        // The picture is embedded as a JPEG stream.
        const qsizetype jpeg = pdf.indexOf("\xFF\xD8\xFF", pdf.indexOf("/DCTDecode"));
        QVERIFY(pdf.contains("/DCTDecode") && jpeg > 0);
        const QColor centre = QImage::fromData(pdf.mid(jpeg), "JPEG").pixelColor(10, 10);
        QVERIFY2(grey ? qAbs(centre.red() - centre.green()) < 8 : centre.red() > 200 && centre.green() < 60,
                 qPrintable(centre.name()));
    }

    // The program's printer: its set-up step shows the print dialog through the modal runner, and
    // with no printer installed a print run fails with PrintError instead of writing anywhere.
    void systemPrinterWithoutPrinters()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed; this test would print on it");
        QStringList shown;
        SetModalFuttato([&](QDialog &d) {
            shown << d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        SystemPrinter printer;
        printer.setUp();
        SetModalFuttato({});
        QCOMPARE(shown, QStringList({"QPrintDialog"}));

        Report report(QStringLiteral("nowhere"));
        report.addBand(ReportBand::Title, "title", 10);
        QVERIFY_THROWS_EXCEPTION(PrintError, report.print(printer));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
