/*
 * Shows one picture beside the answers. PictureBox holds a decoded image and draws it centred and
 * unscaled. The screen decodes the first attachment into imgKep. It then places the picture panel
 * in the space left of the answer panel.
 */
#include "engine/screens/alapVizsgaKepes.h"

#include "engine/pictures/KepDekodolo.h"

#include <QPainter>

TfrmAlapVizsgaKepes *frmAlapVizsgaKepes = nullptr;

// ---- Picture control ------------------------------------------------------------------------------

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through the picture to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    // Converted once: every paint then draws a ready pixmap.
    m_pixmap = picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
    update();
}

QRect PictureBox::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    const QSize s = m_picture.size();
    // Offsets go negative when the picture is larger than the control. A 600-pixel-wide picture in
    // a 450-wide control starts at x = -75, and its sides are cut off.
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(pictureRect().topLeft(), m_pixmap);
}

// ---- Screen ----------------------------------------------------------------------------------------

TfrmAlapVizsgaKepes::TfrmAlapVizsgaKepes(QWidget *parent) : TfrmAlapVizsga(parent)
{
    setObjectName(QStringLiteral("frmAlapVizsgaKepes"));
    pnlCsatolas->setGeometry(30, 240, 450, 489);
    pnlValasz->setGeometry(490, 240, 474, 489);
    imgKep = new PictureBox(pnlCsatolas);
    // The picture control fills the whole panel, so centring in it means centring in the panel.
    imgKep->setGeometry(pnlCsatolas->rect());
}

void TfrmAlapVizsgaKepes::KepBetoltes(PictureBox *kep, const QByteArray &csatolas)
{
    kep->setPicture(decodePicture(csatolas));
}

void TfrmAlapVizsgaKepes::LoadCsatolasok(const QList<QByteArray> &csatolasok)
{
    if (!csatolasok.isEmpty())
        KepBetoltes(imgKep, csatolasok.first());
}

void TfrmAlapVizsgaKepes::AlignCsatolasok()
{
    const int w = Szelesseg;
    // The panel is centred between the screen's left edge and the answer panel: with answers at x
    // 490 and a width of 450 it starts at x 20, and it matches the answers' top and height.
    pnlCsatolas->setGeometry((pnlValasz->x() - w) / 2, pnlValasz->y(), w, pnlValasz->height());
    // The panel's size changes here, so the picture control is refitted to keep the picture
    // centred.
    imgKep->setGeometry(pnlCsatolas->rect());
}

void TfrmAlapVizsgaKepes::AlignValaszok() { ValaszokElhelyezese(); }
