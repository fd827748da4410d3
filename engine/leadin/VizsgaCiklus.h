#pragma once
// The second-pass notice: shown once before the skipped questions come again; closes after 10
// seconds or on Esc. It has no behaviour of its own beyond the lead-in base.
#include "engine/leadin/AlapFelvezeto.h"

class TfrmVizsgaCiklus : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmVizsgaCiklus(QWidget *parent = nullptr);
    QLabel *Label1 = nullptr;   // "Figyelem!" over "A továbbléptetett kérdései következnek!"
};

extern TfrmVizsgaCiklus *frmVizsgaCiklus;
