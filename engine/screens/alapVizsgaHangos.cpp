/*
 * Builds the sound question screen on the media base. The attachment panel is placed under the
 * answers' left side. A loudspeaker picture, drawn in code by hangszoro, stands in it. Kep shows
 * that picture with its normal look even while the panel is disabled.
 */
#include "engine/screens/alapVizsgaHangos.h"

#include <QLabel>
#include <QPainter>

TfrmAlapVizsgaHangos *frmAlapVizsgaHangos = nullptr;

namespace {

// The loudspeaker, drawn proportionally in the middle of the given box.
QPixmap hangszoro(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is a square of the shorter side, centred in the box. For 120 x 109, s is 109 and
    // the square is shifted 5.5 pixels right.
    const qreal s = std::min(w, h);
    p.translate((w - s) / 2, (h - s) / 2);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), s * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawPolygon(QPolygonF({QPointF(s * 0.08, s * 0.38), QPointF(s * 0.26, s * 0.38), QPointF(s * 0.50, s * 0.16),
                             QPointF(s * 0.50, s * 0.84), QPointF(s * 0.26, s * 0.62), QPointF(s * 0.08, s * 0.62)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), s * 0.05, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = s * (0.08 + 0.11 * i);
        // Angles are in sixteenths of a degree: each arc starts at -45° and spans 90°, so the
        // three waves open to the right of the cone, with radii 0.19, 0.30 and 0.41 of s around
        // the square's centre.
        p.drawArc(QRectF(s * 0.50 - r, s * 0.5 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    return pm;
}

// A picture that keeps its look while the panel around it is disabled.
class Kep : public QLabel {
public:
    explicit Kep(QWidget *parent) : QLabel(parent) {}
protected:
    // QLabel's own painting would draw the pixmap in the style's disabled look; drawing it
    // directly at the top left keeps it unchanged.
    void paintEvent(QPaintEvent *) override
    {
        if (!pixmap().isNull())
            QPainter(this).drawPixmap(0, 0, pixmap());
    }
};

} // namespace

TfrmAlapVizsgaHangos::TfrmAlapVizsgaHangos(QWidget *parent) : MediaQuestionScreen(MediaKind::Sound, 61, parent)
{
    setObjectName(QStringLiteral("frmAlapVizsgaHangos"));
    pnlCsatolas->setGeometry(128, 368, 249, 217);
    Image2 = new Kep(pnlCsatolas);
    Image2->setGeometry(72, 56, 120, 109);
    // The pixmap is made at the label's exact size, so it is drawn unscaled.
    Image2->setPixmap(hangszoro(120, 109));
}
