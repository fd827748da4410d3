// The banded report layer on its own, over rows held in memory: which bands print for which rows,
// wrapped text growing its band, the move of a band that no longer fits, page footers, and what an
// exception inside a run does.
#include "platform/Fonts.h"
#include "printing/PrinterProvider.h"
#include "printing/Report.h"

#include "platform/Modalis.h"

#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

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
