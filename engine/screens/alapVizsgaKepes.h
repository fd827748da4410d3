#pragma once
// The question screen with one picture (screen form codes 11 and 12): the first attachment shows
// left of the answers, centred in a picture panel 150 or 450 pixels wide, at its own size and cut at
// the panel's edges.
#include "engine/screens/alapVizsga.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A picture control: shows its picture at its own size, centred and cut at its edges, and paints
// no background of its own (the screen's colour shows around and through the picture).
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // Where the picture stands within the control (may reach beyond it).
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QImage m_picture;
    QPixmap m_pixmap;
};

class TfrmAlapVizsgaKepes : public TfrmAlapVizsga {
    Q_OBJECT
public:
    explicit TfrmAlapVizsgaKepes(QWidget *parent = nullptr);

    // The first attachment into imgKep; without attachments no picture.
    void LoadCsatolasok(const QList<QByteArray> &csatolasok) override;
    // The picture panel Szelesseg wide, centred in the space left of the answers, as high as they.
    void AlignCsatolasok() override;
    // The answers stacked where the answer panel stands (it is not moved or sized).
    void AlignValaszok() override;

    // Decodes one attachment by its signature into a picture control: an empty picture for an
    // empty attachment or an unknown signature; PictureDecodeError when the decoder rejects it.
    static void KepBetoltes(PictureBox *kep, const QByteArray &csatolas);

    PictureBox *imgKep = nullptr;
};

extern TfrmAlapVizsgaKepes *frmAlapVizsgaKepes;
