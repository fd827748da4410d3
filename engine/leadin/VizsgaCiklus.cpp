/*
 * Builds the second-pass notice: the header text is set, the base's forward picture, label and
 * bottom line are hidden, a centred 32-point two-line label fills the window below the header, and
 * the countdown is 10 seconds.
 */
#include "engine/leadin/VizsgaCiklus.h"

TfrmVizsgaCiklus *frmVizsgaCiklus = nullptr;

TfrmVizsgaCiklus::TfrmVizsgaCiklus(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    lblFejlecSzoveg->setText(QStringLiteral("Pelvanos"));
    lblFejlecSzoveg->adjustSize();
    btKihagyKep->hide();
    lblTovabb->hide();
    ShapeAlsoVonal->hide();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 89, 1024, 768 - 89);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(TimesFont(32, true));
    // Not transparent: the label paints its own background in the window's colour.
    Label1->setAutoFillBackground(true);
    Label1->setText(SortoresekAtalakitasa(QStringLiteral("Figyelem!\r\nA továbbléptetett kérdései következnek!")));

    stopperTag = 10;
}
