#pragma once
// Where print runs go. The program prints on the printer chosen in the print dialog; tests and
// tools print every run into a PDF file of its own.
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    // The printer set-up step of a print command, before its first run.
    virtual void setUp() {}
    // A printer for one print run of the named document. The report sets its page and copies.
    virtual std::unique_ptr<QPrinter> open(const QString &documentName) = 0;
};

// The printer in force, changed through the print dialog. Without any printer installed the runs
// fail with PrintError.
class SystemPrinter : public PrinterProvider {
public:
    explicit SystemPrinter(QWidget *dialogParent = nullptr);
    // Shows the print dialog modally; its answer is not consulted, printing goes on either way on
    // the printer then in force.
    void setUp() override;
    std::unique_ptr<QPrinter> open(const QString &documentName) override;
private:
    QWidget *m_parent;
    QPrinter m_settings;   // only the dialog's choice; every run gets a fresh printer
};

// One PDF file per print run in a folder: "<run>-<document>.pdf", the document's name reduced to
// ASCII letters, digits and hyphens.
class PdfFilePrinter : public PrinterProvider {
public:
    explicit PdfFilePrinter(QString folder);
    std::unique_ptr<QPrinter> open(const QString &documentName) override;
    // The files of the runs so far, in order.
    QStringList files() const { return m_files; }
private:
    QString m_folder;
    QStringList m_files;
};
