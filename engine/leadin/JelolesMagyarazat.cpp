/*
 * Builds the legend screen and fills its time sentence from a log header. The constructor lays out
 * the header text, the time sentence line, the rounded "Jelmagyarázat" box with its centred
 * caption, and three sample buttons, each with a shared caption strip and a rich-text row label,
 * then sets a 20-second countdown. Betolt is called afterwards: it reads the header's
 * question-group key and either hides the time sentence or writes the review minutes into it with
 * the number coloured.
 */
#include "engine/leadin/JelolesMagyarazat.h"

#include "data/AdatModul.h"
#include "data/SzinBeallitas.h"
#include "engine/leadin/InfoScreenArt.h"
#include "engine/screens/JustifyRichEdit.h"

#include <QSqlQuery>
#include <QTextCursor>

#include <cmath>
#include <tuple>

// Cleared by the destructor only while it still points at that instance, so a newer instance
// stored here is left alone.
TfrmJelolesMagyarazat *frmJelolesMagyarazat = nullptr;

// One statement, kept as lines for DM->UjQuery; :VFEJPK is bound in Betolt, and only
// vfej_krc_pk_fk is read.
const QStringList TfrmJelolesMagyarazat::qryKerdescsoportSQL = {
    QStringLiteral("select vfej_megfelelte, vfej_v_osszpontszam, vfej_pk, vfej_gy_futasmodja, vfej_krc_pk_fk"),
    QStringLiteral("from vizsganaplofejek"),
    QStringLiteral("where VFEJ_PK=:VFEJPK"),
};

using namespace InfoScreen;

TfrmJelolesMagyarazat::TfrmJelolesMagyarazat(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmJelolesMagyarazat"));
    lblFejlecSzoveg->setText(QStringLiteral("A hibás válaszok áttekintése"));
    lblFejlecSzoveg->adjustSize();

    // The panel and its rich text come back as a pair and are unpacked into the two fields.
    std::tie(pnlIdo, RedIdo) = sentenceLine(this, "pnlIdo", "RedIdo", QRect(0, 112, 1017, 33));

    Shape1 = new ShapeFrame(this, ShapeFrame::RoundRect);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(92, 214, 154, 41);
    Shape1->setPen(SzinbolQColor(0x77664D), 2);
    Shape1->setBrush(Qt::transparent);
    // The caption takes Shape1's geometry at this moment, so it sits centred in the box; moving
    // Shape1 later would not move it.
    Label10 = label(this, "Label10", QStringLiteral("Jelmagyarázat"), TimesFont(17, true), Shape1->geometry(),
                    Qt::AlignCenter);

    // Three sample buttons, one per mark, each with a caption strip and its row text.
    legendSamples(this, {QPoint(376, 265), QPoint(376, 353), QPoint(376, 441)},
                  {&imgHelyesgomb, &imgHelytelengomb, &imgNemValaszoltgomb}, {&lblA, &lblB, &lblC},
                  {&lblHelyes, &lblHelytelen, &lblNemvalaszolt});

    // One strip is drawn and shared by the three rows; each strip lies 12 pixels below its
    // sample's top corner (265 + 12 = 277).
    const QPixmap csik = captionStrip(QSize(233, 41));
    Image2 = picture(this, "Image2", QRect(456, 277, 233, 41), csik);
    Image3 = picture(this, "Image3", QRect(456, 365, 233, 41), csik);
    Image4 = picture(this, "Image4", QRect(456, 453, 233, 41), csik);
    // Each row label has the strip's width and lies 10 pixels below the strip's top (277 → 287);
    // rich text format makes the <b> tags render as bold instead of showing.
    auto sor = [this](const char *nev, const QString &html, int teto) {
        QLabel *l = label(this, nev, html, TimesFont(17, false), QRect(456, teto, 233, 21), Qt::AlignHCenter | Qt::AlignTop);
        l->setTextFormat(Qt::RichText);
        return l;
    };
    lblSor1 = sor("lblSor1", QStringLiteral("A <b>helyes</b> válasz jelölése"), 287);
    lblSor2 = sor("lblSor2", QStringLiteral("Az Ön <b>hibás</b> jelölése"), 375);
    lblSor3 = sor("lblSor3", QStringLiteral("<b>Nem adott</b> választ"), 463);

    stopperTag = 20;
}

TfrmJelolesMagyarazat::~TfrmJelolesMagyarazat()
{
    if (frmJelolesMagyarazat == this)
        frmJelolesMagyarazat = nullptr;
}

void TfrmJelolesMagyarazat::Betolt(int vfejPk, int masodperc)
{
    // Stays 0 when no row matches, so an unknown header is treated like a subject run and the time
    // sentence shows.
    int krc = 0;
    {
        QSqlQuery q = DM->UjQuery(qryKerdescsoportSQL);
        q.bindValue(QStringLiteral(":VFEJPK"), vfejPk);
        TDM::Futtat(q);
        if (q.next())
            krc = q.value(QStringLiteral("VFEJ_KRC_PK_FK")).toInt();
    }
    if (krc != 0) {
        // A question-group run has no review countdown: only the legend shows.
        pnlIdo->hide();
        return;
    }
    // Whole minutes, a half rounded to the even neighbour (480 s: 8, 90 s: 2, 150 s: 2).
    const int perc = int(std::nearbyint(masodperc / 60.0));
    const QString eleje = QStringLiteral("A következőkben megtekintheti a hibás válaszait, erre összesen ");
    const QString szam = QString::number(perc);
    RedIdo->SetText(eleje + szam + QStringLiteral(" perc áll a rendelkezésére!"));
    // Positions count characters: the number starts right after eleje, so for "8" exactly one
    // character at eleje's length is coloured, and it is not made bold.
    InfoScreen::emphasise(RedIdo, int(eleje.size()), int(szam.size()), false, SzinbolQColor(0x0066FF));
    // A cursor on the document sits at its start, so the line is shown from its beginning.
    RedIdo->setTextCursor(QTextCursor(RedIdo->document()));
}
