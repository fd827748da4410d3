#pragma once
// The trial opening screen: announces the two trial questions. Second screen of the lead-in; closes
// after 5 seconds or on Esc.
#include "engine/leadin/AlapFelvezeto.h"

class TfrmProbaVizsgaNyitokep : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmProbaVizsgaNyitokep(QWidget *parent = nullptr);
    ~TfrmProbaVizsgaNyitokep() override;
    QLabel *Label1 = nullptr;   // "Figyelem!" ... "A próbakérdések következnek!"
};

extern TfrmProbaVizsgaNyitokep *frmProbaVizsgaNyitokep;
