#pragma once
// Where print runs go. The program prints on the printer chosen in the print dialog; tests and
// tools print every run into a PDF file of its own.
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QWidget;

// One print run's output: the device the report paints on, and what makes the run's document
// complete where it goes.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // Before painting: the document's name, its paper in portrait with the painter's origin at the
    // paper's corner, and its copies. True when the output makes the copies itself; otherwise the
    // report prints each copy.
    virtual bool setUp(const QString &documentName, const QPageSize &pageSize, int copies) = 0;
    virtual QPagedPaintDevice &device() = 0;
    // Device pixels per inch, the unit of the painter's coordinates.
    virtual int resolution() const = 0;
    // Pictures are printed in shades of grey.
    virtual bool grayscale() const { return false; }
    // The run failed while painting: nothing of it is delivered.
    virtual void abort() = 0;
    // After the painter has ended: delivers the document, or throws PrintError with the reason.
    virtual void finish() = 0;
};

class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    // The printer set-up step of a print command, before its first run.
    virtual void setUp() {}
    // The output of one print run of the named document.
    virtual std::unique_ptr<PrintOutput> open(const QString &documentName) = 0;
};

// A PDF file written whole or not at all: the document is made in memory and written to the file
// only once it is complete, through a temporary file that replaces the older file only after a
// checked, complete write. A write that fails throws PrintError with the system's reason and leaves
// an older file of that name as it was.
std::unique_ptr<PrintOutput> PdfFileOutput(const QString &fileName, bool grayscale = false);

// The printer in force, changed through the print dialog. Without any printer installed the runs
// fail with PrintError. Printing to a file writes each document into a PDF file of its own.
class SystemPrinter : public PrinterProvider {
public:
    explicit SystemPrinter(QWidget *dialogParent = nullptr);
    // Shows the print dialog modally; its answer is not consulted, printing goes on either way on
    // the printer then in force.
    void setUp() override;
    std::unique_ptr<PrintOutput> open(const QString &documentName) override;
private:
    QWidget *m_parent;
    QPrinter m_settings;   // only the dialog's choice; every run gets a fresh printer
};

// One PDF file per print run in a folder: "<run>-<document>.pdf", the document's name reduced to
// ASCII letters, digits and hyphens; each written as PdfFileOutput writes it.
class PdfFilePrinter : public PrinterProvider {
public:
    explicit PdfFilePrinter(QString folder);
    std::unique_ptr<PrintOutput> open(const QString &documentName) override;
    // The files of the runs so far, in order.
    QStringList files() const { return m_files; }
    // The files written whole so far, in order: a run that failed is not among them.
    QStringList written() const { return m_written; }
private:
    QString m_folder;
    QStringList m_files;
    QStringList m_written;
};
