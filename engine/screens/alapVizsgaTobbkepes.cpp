/*
 * Shows every attachment as its own PictureBox in the picture panel. Loading creates and decodes
 * one control per attachment, in order. Alignment then stacks them by the count taken at load
 * time. Freeing deletes the controls.
 */
#include "engine/screens/alapVizsgaTobbkepes.h"

TfrmAlapVizsgaTobbkepes *frmAlapVizsgaTobbkepes = nullptr;

TfrmAlapVizsgaTobbkepes::TfrmAlapVizsgaTobbkepes(QWidget *parent) : TfrmAlapVizsgaKepes(parent)
{
    setObjectName(QStringLiteral("frmAlapVizsgaTobbkepes"));
    // The single-picture control stays empty here.
    imgKep->setGeometry(0, 0, 73, pnlCsatolas->height());
}

void TfrmAlapVizsgaTobbkepes::LoadCsatolasok(const QList<QByteArray> &csatolasok)
{
    // The count is kept for AlignCsatolasok, which divides the panel's height by it.
    KepekSzama = int(csatolasok.size());
    for (const QByteArray &csatolas : csatolasok) {
        auto *kep = new PictureBox(pnlCsatolas);
        // A child created after its parent is already visible stays hidden until shown.
        kep->show();
        Kepek.append(kep);
        KepBetoltes(kep, csatolas);
    }
}

void TfrmAlapVizsgaTobbkepes::AlignCsatolasok()
{
    if (KepekSzama <= 0)
        return;   // nothing to lay out
    // With a panel 489 high and 3 pictures, each slot is 163 high: the pictures stand at y 0, 163
    // and 326, each 161 high, and the remainder below stays empty.
    const int h = pnlCsatolas->height() / KepekSzama;
    for (int i = 0; i < Kepek.size(); ++i)
        Kepek[i]->setGeometry(0, i * h, pnlCsatolas->width(), h - 2);
}

void TfrmAlapVizsgaTobbkepes::FreeCsatolasok()
{
    qDeleteAll(Kepek);
    Kepek.clear();
}
