/*
 * Turns the trial text question into the trial picture question by adjusting the base's finished
 * layout: second question, one unanswered, the answer pictures moved, and a third picture, hidden
 * letter, wrapped answer text and button added for C, plus a drawn pedestrian-crossing sign.
 * BetuValasz extends the base's key mapping with C, and FormClose frees ValaszC after the base's
 * widgets.
 */
#include "engine/leadin/ProbaKerdesKepes.h"

#include "engine/leadin/InfoScreenArt.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/screens/ValaszPanel.h"

TfrmProbaKerdesKepes *frmProbaKerdesKepes = nullptr;

using namespace InfoScreen;

TfrmProbaKerdesKepes::TfrmProbaKerdesKepes(QWidget *parent) : TfrmProbaKerdes(parent)
{
    setObjectName(QStringLiteral("frmProbaKerdesKepes"));
    // The base construction put the text question's text; this screen has its own.
    SetKerdesSzoveg();
    lblSorszam->setText(QStringLiteral("2"));
    lblMegvalaszolatlanSzama->setText(QStringLiteral("1 db"));

    imgA->setGeometry(488, 305, 80, 80);
    imgB->setGeometry(488, 436, 80, 80);
    imgC = picture(this, "imgC", QRect(488, 575, 80, 80), answerButtonUp());
    lblA->setGeometry(imgA->geometry());
    lblB->setGeometry(imgB->geometry());
    // Takes lblA's font, so C's letter matches A and B in 40-point bold.
    lblC = label(this, "lblC", QStringLiteral("C"), lblA->font(), imgC->geometry(), Qt::AlignCenter);
    setTextColor(lblC, schemeTextColor());
    lblC->hide();

    const QFont betu = TimesFont(17, false);
    lblValaszA->setText(QStringLiteral("Járműve sebessége és mozgása időben jelezze, hogy közvetlenül a gyalogos előtt "
                                       "vagy mögött fog továbbhaladni."));
    lblValaszA->setGeometry(592, 315, 320, 57);
    lblValaszB->setText(SortoresekAtalakitasa(QStringLiteral(
        "Járműve nagy sebessége keltsen félelmet a gyalo-\r\ngosban, hogy csökkenjen a biztonságérzete, és ne\r\n"
        "akadályozza Önt a továbbhaladásban.")));
    lblValaszB->setGeometry(592, 445, 337, 57);
    lblValaszC = label(this, "lblValaszC",
                       SortoresekAtalakitasa(QStringLiteral(
                           "Járműve csökkentett sebessége egyértelműen je-\r\nlezze a gyalogosnak, hogy akadálytalan "
                           "áthala-\r\ndását lehetővé fogja tenni.")),
                       betu, QRect(592, 586, 332, 57), Qt::AlignLeft | Qt::AlignTop, true);
    // A and B were single-line labels sized to their first text; word wrap and top-left alignment
    // let the longer answers break into lines like C's.
    for (QLabel *l : {lblValaszA, lblValaszB}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The geometries above are starting sizes; each label is then grown to show its text whole.
    for (QLabel *l : {lblValaszA, lblValaszB, lblValaszC})
        growToText(l);

    imgTabla = picture(this, "imgTabla", QRect(176, 408, 150, 131), pedestrianCrossingSign(QSize(150, 131)));

    // The base buttons copied the pictures' old geometry in ujValasz, so they are moved with the
    // pictures here.
    ValaszA->setGeometry(imgA->geometry());
    ValaszB->setGeometry(imgB->geometry());
    // Made last, so C's button lies over its picture and letter and sends its clicks to the same
    // one-answer handler.
    ValaszC = ujValasz(imgC, QStringLiteral("C"));
}

TfrmProbaKerdesKepes::~TfrmProbaKerdesKepes()
{
    if (frmProbaKerdesKepes == this)
        frmProbaKerdesKepes = nullptr;
}

void TfrmProbaKerdesKepes::SetKerdesSzoveg()
{
    Kerdes->SetText(QStringLiteral("Hogyan kell megközelítenie a táblával jelzett helyet, ha ott gyalogos közlekedik?"));
}

TValaszPanel *TfrmProbaKerdesKepes::BetuValasz(int key) const
{
    // C is answered here; every other key falls back to the base's A/B mapping.
    return key == Qt::Key_C ? ValaszC : TfrmProbaKerdes::BetuValasz(key);
}

void TfrmProbaKerdesKepes::FormClose()
{
    // The base frees Kerdes, A and B first; ValaszC is then scheduled and nulled the same way.
    TfrmProbaKerdes::FormClose();
    if (ValaszC)
        ValaszC->deleteLater();
    ValaszC = nullptr;
}
