// Draws the 32 button pictures of the four colour schemes into resources/bitmaps/ as BMP files.
// Run on demand after changing a colour or a shape, then look at the results:
//
//   g++ -std=c++20 -fPIC -O2 tools/draw_buttons.cpp -o /tmp/draw_buttons $(pkg-config --cflags --libs Qt6Gui) && /tmp/draw_buttons resources/bitmaps
//
// Each scheme has an answer tile, a skip bar, a forward and a back button, each raised and pressed.
// Sizes and bit depths are fixed because the screens stretch the pictures into boxes laid out for
// them: the answer tile 95 x 95 (gold 151 x 152), 24-bit; the skip bar 296 x 114 with an 8-bit palette
// (gold 271 x 107, 24-bit); forward and back 83 x 58 (gold 98 x 58), 24-bit.
// BMP has no transparency: the tiles and the bar fill their whole picture, and the corners of the
// rounded buttons take the scheme's light colour, which is close to the screens' pale backgrounds.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSet>
#include <QString>
#include <cmath>
#include <cstdio>

namespace {

struct Scheme {
    const char *suffix;
    QSize tile, bar, arrow;
    bool barIndexed;       // the skip bar is stored with an 8-bit palette
    QColor corner;         // the scheme's light colour, behind rounded corners
    QColor faceLight, face, faceDark;
    QColor bevelLight, bevelDark, outline;
    QColor arrowColour, arrowEdge;
};

const Scheme kSchemes[] = {
    // grey-blue
    {"SZURKE", {95, 95}, {296, 114}, {83, 58}, true, QColor(0xFF, 0xFF, 0xEB),
     QColor(206, 216, 232), QColor(184, 197, 217), QColor(160, 175, 200),
     QColor(238, 243, 250), QColor(96, 112, 140), QColor(48, 60, 84),
     QColor(0x36, 0x44, 0x5C), QColor(22, 30, 46)},
    // gold
    {"SARGA", {151, 152}, {271, 107}, {98, 58}, false, QColor(0xFF, 0xFF, 0xBF),
     QColor(255, 222, 128), QColor(244, 200, 88), QColor(226, 174, 52),
     QColor(255, 242, 190), QColor(170, 118, 22), QColor(104, 70, 14),
     QColor(0x4E, 0x34, 0x1A), QColor(52, 32, 10)},
    // green
    {"ZOLD", {95, 95}, {296, 114}, {83, 58}, true, QColor(0xEF, 0xFF, 0xDB),
     QColor(198, 234, 186), QColor(172, 220, 160), QColor(146, 202, 134),
     QColor(228, 247, 222), QColor(66, 132, 78), QColor(28, 84, 44),
     QColor(0x2C, 0x6C, 0x40), QColor(16, 60, 30)},
    // beige with red edges
    {"PIROS", {95, 95}, {296, 114}, {83, 58}, true, QColor(0xEF, 0xEF, 0xE2),
     QColor(250, 240, 218), QColor(240, 226, 196), QColor(226, 208, 172),
     QColor(232, 104, 96), QColor(150, 14, 14), QColor(104, 0, 0),
     QColor(196, 22, 22), QColor(120, 0, 0)},
};

QColor darker(const QColor &c, int percent) { return c.darker(100 + percent); }

// A square-cornered bevelled button: a one-pixel outline, mitred bevel bands and a plain face with a
// faint vertical shading. Pressed, the bands swap light and dark and the top-left band widens while
// the bottom-right one narrows, so the face looks pushed in and shifted down to the right.
QImage bevelled(const Scheme &s, QSize size, int bevel, bool pressed, bool smooth)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = size.width(), h = size.height();

    p.fillRect(img.rect(), s.outline);

    const int tl = pressed ? bevel + bevel / 3 : bevel;          // top and left band
    const int br = pressed ? qMax(2, bevel / 2) : bevel;         // bottom and right band
    const QColor topLeft = pressed ? darker(s.bevelDark, 10) : s.bevelLight;
    const QColor bottomRight = pressed ? s.bevelLight : s.bevelDark;

    // Outer rectangle inside the outline; the face is inset by the bands.
    const QRectF outer(1, 1, w - 2, h - 2);
    const QRectF face(1 + tl, 1 + tl, w - 2 - tl - br, h - 2 - tl - br);

    const QPolygonF upper({outer.topLeft(), outer.topRight(), face.topRight(), face.topLeft(), face.bottomLeft(),
                           outer.bottomLeft()});
    const QPolygonF lower({outer.bottomRight(), outer.bottomLeft(), face.bottomLeft(), face.bottomRight(),
                           face.topRight(), outer.topRight()});
    p.setPen(Qt::NoPen);
    p.setBrush(topLeft);
    p.drawPolygon(upper);
    p.setBrush(bottomRight);
    p.drawPolygon(lower);

    // Pressed, a dark line along the top and left of the face deepens the shadow of the sunk face.
    if (pressed) {
        p.setPen(darker(s.bevelDark, 25));
        p.drawLine(QPointF(face.left() - 1, face.top() - 1), QPointF(face.right(), face.top() - 1));
        p.drawLine(QPointF(face.left() - 1, face.top() - 1), QPointF(face.left() - 1, face.bottom()));
    }

    // The face: plain, shaded a little from top to bottom. The 8-bit bar gets a stepped shade so that
    // its colours fit one palette exactly.
    const QColor top = pressed ? darker(s.face, 6) : s.faceLight;
    const QColor mid = pressed ? darker(s.face, 3) : s.face;
    const QColor bottom = pressed ? darker(s.faceDark, 6) : s.faceDark;
    const QRect faceRect = face.toRect();
    for (int y = faceRect.top(); y <= faceRect.bottom(); ++y) {
        double t = faceRect.height() > 1 ? double(y - faceRect.top()) / (faceRect.height() - 1) : 0.0;
        if (!smooth)
            t = std::round(t * 64) / 64;
        // Most of the face stays at the middle colour; the shade shows near the top and bottom.
        QColor c;
        if (t < 0.5) {
            const double u = t / 0.5;
            c = QColor::fromRgbF(top.redF() + (mid.redF() - top.redF()) * u,
                                 top.greenF() + (mid.greenF() - top.greenF()) * u,
                                 top.blueF() + (mid.blueF() - top.blueF()) * u);
        } else {
            const double u = (t - 0.5) / 0.5;
            c = QColor::fromRgbF(mid.redF() + (bottom.redF() - mid.redF()) * u,
                                 mid.greenF() + (bottom.greenF() - mid.greenF()) * u,
                                 mid.blueF() + (bottom.blueF() - mid.blueF()) * u);
        }
        p.setPen(c);
        p.drawLine(faceRect.left(), y, faceRect.right(), y);
    }
    p.end();
    return img;
}

// A rounded button with a triangle pointing right (forward) or left (back). Pressed, the shading is
// reversed, the face darkens and the triangle moves down and to the right.
QImage arrowButton(const Scheme &s, QSize size, bool right, bool pressed)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(s.corner);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = size.width(), h = size.height();
    const qreal radius = h * 0.26;

    const QRectF body(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(s.outline, 1.2));
    p.setBrush(pressed ? darker(s.bevelDark, 5) : s.bevelLight);
    p.drawRoundedRect(body, radius, radius);

    // The bevel ring: lit from above, so light at the top and dark at the bottom (reversed pressed).
    const QRectF inner = body.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient ringGrad(inner.topLeft(), inner.bottomLeft());
    ringGrad.setColorAt(0.0, pressed ? darker(s.bevelDark, 10) : s.bevelLight);
    ringGrad.setColorAt(1.0, pressed ? s.bevelLight : s.bevelDark);
    p.setPen(Qt::NoPen);
    p.setBrush(ringGrad);
    p.drawRoundedRect(inner, radius - 1.5, radius - 1.5);

    // The face, shifted down and to the right when pressed.
    const qreal inset = 4.0;
    const QPointF shift = pressed ? QPointF(1.0, 1.0) : QPointF(0, 0);
    const QRectF face = inner.adjusted(inset, inset, -inset, -inset).translated(shift);
    QLinearGradient faceGrad(face.topLeft(), face.bottomLeft());
    faceGrad.setColorAt(0.0, pressed ? darker(s.face, 6) : s.faceLight);
    faceGrad.setColorAt(0.5, pressed ? darker(s.face, 4) : s.face);
    faceGrad.setColorAt(1.0, pressed ? s.face : s.faceDark);
    p.setBrush(faceGrad);
    p.drawRoundedRect(face, radius - 5, radius - 5);

    // The triangle, centred on the face, a third of the button high.
    const qreal th = h * 0.44, tw = th * 0.9;
    const QPointF c = face.center();
    const qreal dir = right ? 1.0 : -1.0;
    const QPolygonF tri({QPointF(c.x() - dir * tw / 2 + dir * 1.5, c.y() - th / 2),
                         QPointF(c.x() + dir * tw / 2 + dir * 1.5, c.y()),
                         QPointF(c.x() - dir * tw / 2 + dir * 1.5, c.y() + th / 2)});
    if (!pressed) {
        // A soft light edge under the triangle lifts it off the face.
        p.setBrush(s.faceLight.lighter(104));
        p.drawPolygon(tri.translated(1, 1));
    }
    QLinearGradient triGrad(tri.boundingRect().topLeft(), tri.boundingRect().bottomLeft());
    triGrad.setColorAt(0.0, s.arrowColour.lighter(125));
    triGrad.setColorAt(1.0, s.arrowColour);
    p.setBrush(triGrad);
    p.setPen(QPen(s.arrowEdge, 1.0));
    p.drawPolygon(tri);
    p.end();
    return img;
}

// Converts to an 8-bit palette image; the picture must hold at most 256 colours, so that the
// palette is exact and nothing is dithered.
QImage toIndexed(const QImage &img, const char *name)
{
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y));
    if (colours.size() > 256)
        std::fprintf(stderr, "warning: %s has %lld colours; the palette will be approximate\n", name,
                     static_cast<long long>(colours.size()));
    return img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

bool save(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + ".bmp");
    const QImage out = img.format() == QImage::Format_Indexed8 ? img : img.convertToFormat(QImage::Format_RGB888);
    if (!out.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d %d-bit\n", qPrintable(path), out.width(), out.height(), out.depth());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (const Scheme &s : kSchemes) {
        const QString sfx = QString::fromLatin1(s.suffix);
        const int tileBevel = qRound(s.tile.width() * 0.075);
        const int barBevel = qRound(s.bar.height() * 0.075);

        ok &= save(bevelled(s, s.tile, tileBevel, false, true), dir, "VALASZ_GOMB_" + sfx + "_UP");
        ok &= save(bevelled(s, s.tile, tileBevel, true, true), dir, "VALASZ_GOMB_" + sfx + "_DOWN");

        for (bool pressed : {false, true}) {
            const QString name = "KIHAGY_GOMB_" + sfx + (pressed ? "_DOWN" : "");
            QImage bar = bevelled(s, s.bar, barBevel, pressed, !s.barIndexed);
            if (s.barIndexed)
                bar = toIndexed(bar, qPrintable(name));
            ok &= save(bar, dir, name);
        }

        ok &= save(arrowButton(s, s.arrow, true, false), dir, "ELORE_GOMB_" + sfx);
        ok &= save(arrowButton(s, s.arrow, true, true), dir, "ELORE_GOMB_" + sfx + "_DOWN");
        ok &= save(arrowButton(s, s.arrow, false, false), dir, "HATRA_GOMB_" + sfx);
        ok &= save(arrowButton(s, s.arrow, false, true), dir, "HATRA_GOMB_" + sfx + "_DOWN");
    }
    return ok ? 0 : 1;
}
