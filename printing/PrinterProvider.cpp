#include "printing/PrinterProvider.h"

#include "platform/Modalis.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>

namespace {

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

SystemPrinter::SystemPrinter(QWidget *dialogParent)
    : m_parent(dialogParent), m_settings(QPrinter::HighResolution)
{
}

void SystemPrinter::setUp()
{
    QPrintDialog dialog(&m_settings, m_parent);
    ModalisanMutat(dialog);
}

std::unique_ptr<QPrinter> SystemPrinter::open(const QString &documentName)
{
    // A printer whose opening failed stays active and refuses every later change, so each run gets
    // a fresh one with the chosen printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(m_settings.outputFormat());
    if (m_settings.outputFormat() == QPrinter::NativeFormat) {
        printer->setPrinterName(m_settings.printerName());
    } else if (!m_settings.outputFileName().isEmpty()) {
        // Printing to a file: the cover, the sheet and the key must not overwrite one another, so
        // each document goes into a file of its own beside the chosen one, named after both.
        const QFileInfo chosen(m_settings.outputFileName());
        const QString suffix = chosen.suffix().isEmpty() ? QString() : u'.' + chosen.suffix();
        printer->setOutputFileName(chosen.dir().filePath(chosen.completeBaseName() + u'-' + fileNamePart(documentName)
                                                         + suffix));
    }
    printer->setColorMode(m_settings.colorMode());
    printer->setDuplex(m_settings.duplex());
    printer->setDocName(documentName);
    return printer;
}

PdfFilePrinter::PdfFilePrinter(QString folder) : m_folder(std::move(folder)) {}

std::unique_ptr<QPrinter> PdfFilePrinter::open(const QString &documentName)
{
    const QString file =
        QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(m_files.size() + 1).arg(fileNamePart(documentName)));
    m_files << file;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}
