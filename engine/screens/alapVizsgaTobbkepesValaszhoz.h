#pragma once
// The question screen whose answers are pictures (screen form code 22): the attachments stand in a
// row, and under each picture the letter button of the answer of the same place; the answer texts
// are not shown.
#include "engine/screens/alapVizsgaTobbkepes.h"

class TfrmAlapVizsgaTobbkepesValaszhoz : public TfrmAlapVizsgaTobbkepes {
    Q_OBJECT
public:
    explicit TfrmAlapVizsgaTobbkepesValaszhoz(QWidget *parent = nullptr);

    // Picture i, a square as high as the panel, centred on (2i + 1) x column, where the column is
    // the panel's width divided by twice the number of pictures.
    void AlignCsatolasok() override;
    // Answer i 30 pixels left of the centre of picture i, as high as the answer panel, at the
    // component's own width, its text hidden. Without pictures there is no column: nothing is placed.
    void AlignValaszok() override;

    // The column width of the row of pictures; 0 without pictures.
    int Oszlop() const;
};

extern TfrmAlapVizsgaTobbkepesValaszhoz *frmAlapVizsgaTobbkepesValaszhoz;
