#include "printing/PrinterProvider.h"

#include "platform/Modalis.h"
#include "platform/WholeFile.h"
#include "printing/Report.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>

namespace {

// A printer of the system; the print system takes the document from there.
class PrinterOutput : public PrintOutput {
public:
    explicit PrinterOutput(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}
    bool setUp(const QString &documentName, const QPageSize &pageSize, int copies) override
    {
        m_printer->setDocName(documentName);
        m_printer->setFullPage(true);   // the painter's origin is the paper's corner; the margins are ours
        m_printer->setPageOrientation(QPageLayout::Portrait);
        m_printer->setPageSize(pageSize);
        const bool printerCopies = m_printer->supportsMultipleCopies();
        m_printer->setCopyCount(printerCopies ? copies : 1);
        return printerCopies;
    }
    QPagedPaintDevice &device() override { return *m_printer; }
    int resolution() const override { return m_printer->resolution(); }
    void abort() override { m_printer->abort(); }
    void finish() override {}
private:
    std::unique_ptr<QPrinter> m_printer;
};

// QPrinter writes a PDF straight into its file and passes over failed writes, so a PDF is made by a
// QPdfWriter into memory and written out by WholeFile. WRITTEN runs once the file is written whole.
class PdfWriterOutput : public PrintOutput {
public:
    PdfWriterOutput(QString fileName, bool grayscale, std::function<void()> written = {})
        : m_fileName(std::move(fileName)), m_grayscale(grayscale), m_written(std::move(written))
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_buffer);
        m_writer->setResolution(1200);   // as a high-resolution QPrinter prints PDF
    }
    bool setUp(const QString &documentName, const QPageSize &pageSize, int) override
    {
        m_document = documentName;
        m_writer->setTitle(documentName);
        QPageLayout layout(pageSize, QPageLayout::Portrait, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        m_writer->setPageLayout(layout);
        return false;
    }
    QPagedPaintDevice &device() override { return *m_writer; }
    int resolution() const override { return m_writer->resolution(); }
    bool grayscale() const override { return m_grayscale; }
    void abort() override {}   // the file is written only when the run finishes
    void finish() override
    {
        if (const QString reason = WholeFile::Write(m_fileName, m_buffer.data()); !reason.isEmpty())
            throw PrintError(QStringLiteral("\"%1\" could not be written to %2: %3").arg(m_document, m_fileName, reason),
                             m_document);
        if (m_written)
            m_written();
    }
private:
    QString m_fileName;
    bool m_grayscale;
    std::function<void()> m_written;
    QString m_document;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
};

// A document's name as part of a file name: "Megoldókulcs 12" -> "Megoldokulcs-12"; accents
// dropped, anything else but letters and digits becomes a hyphen.
QString fileNamePart(const QString &documentName)
{
    QString part;
    for (const QChar c : documentName.normalized(QString::NormalizationForm_D)) {
        if (c.isMark())
            continue;
        part += (c.isLetterOrNumber() && c.unicode() < 128) ? c : u'-';
    }
    return part;
}

} // namespace

std::unique_ptr<PrintOutput> PdfFileOutput(const QString &fileName, bool grayscale)
{
    return std::make_unique<PdfWriterOutput>(fileName, grayscale);
}

SystemPrinter::SystemPrinter(QWidget *dialogParent)
    : m_parent(dialogParent), m_settings(QPrinter::HighResolution)
{
}

void SystemPrinter::setUp()
{
    QPrintDialog dialog(&m_settings, m_parent);
    ModalisanMutat(dialog);
}

std::unique_ptr<PrintOutput> SystemPrinter::open(const QString &documentName)
{
    if (m_settings.outputFormat() == QPrinter::PdfFormat && !m_settings.outputFileName().isEmpty()) {
        // Printing to a file: the cover, the sheet and the key must not overwrite one another, so
        // each document goes into a file of its own beside the chosen one, named after both.
        const QFileInfo chosen(m_settings.outputFileName());
        const QString suffix = chosen.suffix().isEmpty() ? QString() : u'.' + chosen.suffix();
        return PdfFileOutput(chosen.dir().filePath(chosen.completeBaseName() + u'-' + fileNamePart(documentName) + suffix),
                             m_settings.colorMode() == QPrinter::GrayScale);
    }
    // A printer whose opening failed stays active and refuses every later change, so each run gets
    // a fresh one with the chosen printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(m_settings.outputFormat());
    if (m_settings.outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(m_settings.printerName());
    printer->setColorMode(m_settings.colorMode());
    printer->setDuplex(m_settings.duplex());
    printer->setDocName(documentName);
    return std::make_unique<PrinterOutput>(std::move(printer));
}

PdfFilePrinter::PdfFilePrinter(QString folder) : m_folder(std::move(folder)) {}

std::unique_ptr<PrintOutput> PdfFilePrinter::open(const QString &documentName)
{
    const QString file =
        QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(m_files.size() + 1).arg(fileNamePart(documentName)));
    m_files << file;
    return std::make_unique<PdfWriterOutput>(file, false, [this, file] { m_written << file; });
}
