#pragma once
// The list of the active narrowed question banks, with an "Import" button that runs the main
// window's bank import and then refreshes the list.
#include "admin/base/AlapTallozo.h"

class TfrmSzukitettKerdesbankAdatlap : public TfrmAlapTallozo {
    Q_OBJECT
public:
    explicit TfrmSzukitettKerdesbankAdatlap(QWidget *parent = nullptr);
    ~TfrmSzukitettKerdesbankAdatlap() override;

    // Runs the main window's import with the list locked; the list is unlocked however the import
    // ends and refreshed unless it ended in an error (which goes on to the application's hook).
    void btnImportClick();
    // The name of the colour scheme of a bank's colour letter ("0" to "3"); empty for anything else.
    static QString SzinsemaNev(const QVariant &betu);

    QPushButton *btnImport;

private:
    void Query1CalcFields(Dataset::Record &r);
};

extern TfrmSzukitettKerdesbankAdatlap *frmSzukitettKerdesbankAdatlap;
