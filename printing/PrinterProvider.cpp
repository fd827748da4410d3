#include "printing/PrinterProvider.h"

#include "shell/Modalis.h"

#include <QDir>
#include <QPrintDialog>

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
    if (m_settings.outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(m_settings.printerName());
    else
        printer->setOutputFileName(m_settings.outputFileName());
    printer->setColorMode(m_settings.colorMode());
    printer->setDuplex(m_settings.duplex());
    printer->setDocName(documentName);
    return printer;
}

PdfFilePrinter::PdfFilePrinter(QString folder) : m_folder(std::move(folder)) {}

std::unique_ptr<QPrinter> PdfFilePrinter::open(const QString &documentName)
{
    // "Megoldókulcs 12" -> "Megoldokulcs-12": accents dropped, anything else but letters and
    // digits becomes a hyphen.
    QString base;
    for (const QChar c : documentName.normalized(QString::NormalizationForm_D)) {
        if (c.isMark())
            continue;
        base += (c.isLetterOrNumber() && c.unicode() < 128) ? c : u'-';
    }
    const QString file = QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(m_files.size() + 1).arg(base));
    m_files << file;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}
