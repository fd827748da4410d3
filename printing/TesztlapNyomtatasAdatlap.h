#pragma once
// The print settings window for paper practice: the printable test sheets in a list (the browse
// base), a command that makes and fills a new printable sheet of a chosen subject, the copy counts
// of the test sheet (also of its cover) and of the answer key, and "N&yomtat", which prints the
// cover, the sheet and the key of the current row after the print dialog.
#include "admin/base/AlapTallozo.h"

#include <QStringList>
#include <memory>

class PrintError;
class PrinterProvider;
class QLabel;
class QSpinBox;

class TfrmTesztlapNyomtatasAdatlap : public TfrmAlapTallozo {
    Q_OBJECT
public:
    explicit TfrmTesztlapNyomtatasAdatlap(QWidget *parent = nullptr);
    ~TfrmTesztlapNyomtatasAdatlap() override;

    // The printable, active sheets with their qualification, category and subject.
    static const QStringList Query1SQL;

    // ---- Handlers ----
    // Prints the current row's sheet (key 0 on an empty list). A print that did not happen is
    // shown in the error dialog and then goes on to the error hook like a database error does.
    void btNyomtatClick();
    // The subject chooser, then a new printable sheet of that subject, filled, and the list
    // refreshed on the same row. A cancelled choice does nothing.
    void tbUjTesztlapClick();

    // Where the print command prints: by default the printer chosen in the print dialog.
    PrinterProvider &PrinterSetupDialog() const { return *m_nyomtato; }
    void SetPrinterProvider(std::unique_ptr<PrinterProvider> nyomtato);

    // The error dialog's text for a print that did not happen.
    static QString NyomtatasiHiba(const PrintError &e);

    // ---- Components ----
    QPushButton *tbUjTesztlap;
    QLabel *Label2;
    QSpinBox *seTesztlap;
    QLabel *Label3;
    QSpinBox *seMegoldokulcs;
    QPushButton *btNyomtat;

private:
    std::unique_ptr<PrinterProvider> m_nyomtato;
};

extern TfrmTesztlapNyomtatasAdatlap *frmTesztlapNyomtatasAdatlap;
