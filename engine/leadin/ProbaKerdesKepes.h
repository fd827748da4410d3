#pragma once
// The trial picture question of the lead-in: the trial question with a traffic sign and three
// answers; the key C marks the third.
#include "engine/leadin/ProbaKerdes.h"

class TfrmProbaKerdesKepes : public TfrmProbaKerdes {
    Q_OBJECT
public:
    explicit TfrmProbaKerdesKepes(QWidget *parent = nullptr);
    ~TfrmProbaKerdesKepes() override;

    void SetKerdesSzoveg() override;
    void FormClose() override;

    TValaszPanel *ValaszC = nullptr;
    QLabel *imgC = nullptr;
    QLabel *lblC = nullptr;            // hidden under the answer button
    QLabel *lblValaszC = nullptr;
    QLabel *imgTabla = nullptr;        // the pedestrian-crossing sign

protected:
    TValaszPanel *BetuValasz(int key) const override;
};

extern TfrmProbaKerdesKepes *frmProbaKerdesKepes;
