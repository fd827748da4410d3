#pragma once
// The list of the active narrowed question banks, with an "Import" button that runs the bank import
// it was given (the main window's) and then refreshes the list.
#include "admin/base/AlapTallozo.h"

#include <functional>

class TfrmSzukitettKerdesbankAdatlap : public TfrmAlapTallozo {
    Q_OBJECT
public:
    explicit TfrmSzukitettKerdesbankAdatlap(std::function<void()> importalas = {}, QWidget *parent = nullptr);
    ~TfrmSzukitettKerdesbankAdatlap() override;

    // Runs the given import with the list locked; the list is unlocked however the import
    // ends and refreshed unless it ended in an error (which goes on to the application's hook).
    void btnImportClick();
    // The name of the colour scheme of a bank's colour letter ("0" to "3"); empty for anything else.
    static QString SzinsemaNev(const QVariant &betu);

    QPushButton *btnImport;

private:
    std::function<void()> Importalas;
    void Query1CalcFields(Dataset::Record &r);
};

extern TfrmSzukitettKerdesbankAdatlap *frmSzukitettKerdesbankAdatlap;
