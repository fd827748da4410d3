#pragma once
// The closing screen after the candidate's last log header: wishes success. Closes after 10
// seconds, on Esc or on its forward picture.
#include "engine/leadin/AlapFelvezeto.h"

class TfrmVizsgaZaroKep : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmVizsgaZaroKep(QWidget *parent = nullptr);
    ~TfrmVizsgaZaroKep() override;
    QLabel *Label1 = nullptr;   // "Elkövetkező vizsgáihoz"
    QLabel *Label2 = nullptr;   // "eredményes felkészülést kívánunk!"
};

extern TfrmVizsgaZaroKep *frmVizsgaZaroKep;
