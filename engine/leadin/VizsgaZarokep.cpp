/*
 * Sets up the closing screen on the base lead-in form: its header text and two bold 32-point
 * labels meeting at y 361, the first aligned to its bottom, the second to its top.
 */
#include "engine/leadin/VizsgaZarokep.h"

#include "engine/leadin/InfoScreenArt.h"

TfrmVizsgaZaroKep *frmVizsgaZaroKep = nullptr;

TfrmVizsgaZaroKep::TfrmVizsgaZaroKep(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmVizsgaZaroKep"));
    lblFejlecSzoveg->setText(QStringLiteral("Gyakorlás befejezése"));
    lblFejlecSzoveg->adjustSize();
    Label1 = InfoScreen::label(this, "Label1", QStringLiteral("Elkövetkező vizsgáihoz"), TimesFont(32, true),
                               QRect(0, 89, 1024, 272), Qt::AlignHCenter | Qt::AlignBottom);
    Label2 = InfoScreen::label(this, "Label2", QStringLiteral("eredményes felkészülést kívánunk!"), TimesFont(32, true),
                               QRect(0, 89 + 272, 1024, 304), Qt::AlignHCenter | Qt::AlignTop);
    stopperTag = 10;
}

TfrmVizsgaZaroKep::~TfrmVizsgaZaroKep()
{
    // Clears the global only when it points here, leaving any other instance's pointer intact.
    if (frmVizsgaZaroKep == this)
        frmVizsgaZaroKep = nullptr;
}
