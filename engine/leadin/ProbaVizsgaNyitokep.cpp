/*
 * Builds the trial opening screen: the base's forward picture, label and bottom line are hidden,
 * one word-wrapped, centred 32-point label fills the window below the header, and the countdown is
 * 5 seconds.
 */
#include "engine/leadin/ProbaVizsgaNyitokep.h"

#include "engine/leadin/InfoScreenArt.h"

TfrmProbaVizsgaNyitokep *frmProbaVizsgaNyitokep = nullptr;

TfrmProbaVizsgaNyitokep::TfrmProbaVizsgaNyitokep(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmProbaVizsgaNyitokep"));
    lblFejlecSzoveg->setText(QStringLiteral("Gyakorlás indítása"));
    lblFejlecSzoveg->adjustSize();
    // The forward picture stays enabled while hidden, so Esc still closes the screen.
    btKihagyKep->hide();
    lblTovabb->hide();
    ShapeAlsoVonal->hide();

    // The trailing empty lines are centred with the text, so the visible words sit above the
    // middle of the box.
    Label1 = InfoScreen::label(this, "Label1",
                               SortoresekAtalakitasa(QStringLiteral("Figyelem!\r\n \r\nA próbakérdések következnek!\r\n\r\n\r\n ")),
                               TimesFont(32, true), QRect(0, 89, 1024, 768 - 89), Qt::AlignCenter, true);
    stopperTag = 5;
}

TfrmProbaVizsgaNyitokep::~TfrmProbaVizsgaNyitokep()
{
    if (frmProbaVizsgaNyitokep == this)
        frmProbaVizsgaNyitokep = nullptr;
}
