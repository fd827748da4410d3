/*
 * Lays the attachments out in one row over the answer panel and places each answer's letter button
 * under the picture of the same index. Both layouts share the column width from Oszlop.
 */
#include "engine/screens/alapVizsgaTobbkepesValaszhoz.h"

TfrmAlapVizsgaTobbkepesValaszhoz *frmAlapVizsgaTobbkepesValaszhoz = nullptr;

TfrmAlapVizsgaTobbkepesValaszhoz::TfrmAlapVizsgaTobbkepesValaszhoz(QWidget *parent) : TfrmAlapVizsgaTobbkepes(parent)
{
    setObjectName(QStringLiteral("frmAlapVizsgaTobbkepesValaszhoz"));
    pnlCsatolas->setGeometry(24, 288, 969, 160);
    pnlValasz->setGeometry(24, 464, 969, 80);
    imgKep->setGeometry(0, 0, 73, pnlCsatolas->height());
}

int TfrmAlapVizsgaTobbkepesValaszhoz::Oszlop() const
{
    // A 969-wide panel with 4 pictures gives a column of 969 / 8 = 121, so the picture centres
    // fall at 121, 363, 605 and 847.
    return KepekSzama > 0 ? pnlCsatolas->width() / (2 * KepekSzama) : 0;
}

void TfrmAlapVizsgaTobbkepesValaszhoz::AlignCsatolasok()
{
    if (KepekSzama <= 0)
        return;
    const int oszlop = Oszlop();
    const int h = pnlCsatolas->height();
    for (int i = 0; i < Kepek.size(); ++i)
        Kepek[i]->setGeometry((2 * i + 1) * oszlop - h / 2, 0, h, h);
}

void TfrmAlapVizsgaTobbkepesValaszhoz::AlignValaszok()
{
    // The pictures are the answers: only the letter buttons show.
    for (TValaszPanel *p : std::as_const(ValaszPanelek))
        p->SzovegPanel()->hide();
    const int oszlop = Oszlop();
    // The texts are hidden even when there are no pictures, and then the buttons are left where
    // they stand.
    if (oszlop <= 0)
        return;
    for (int i = 0; i < ValaszPanelek.size(); ++i) {
        TValaszPanel *p = ValaszPanelek[i];
        // Answer i is placed only by its index, not matched to any picture: with a column of 121
        // the first button starts at x 91.
        p->setGeometry((2 * i + 1) * oszlop - 30, 0, p->width(), pnlValasz->height());
    }
}
