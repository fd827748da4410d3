/*
 * Helpers that the lead-in's info screens use to build fixed layouts. They create labels, pictures
 * and rich-text boxes at given geometry and apply the scheme's button pixmaps and text colour.
 * They also paint frames, arrows and a sign on transparent pixmaps, build the three-sample
 * legends, and format seconds as mm:ss. Helpers that read the colour scheme (SzinBeall) return a
 * null pixmap or black when no scheme is set. The rich-text helpers address the document by
 * character position, so callers must give positions with one character per line break.
 */
#include "engine/leadin/InfoScreenArt.h"

#include "data/SzinBeallitas.h"
#include "engine/leadin/AlapFelvezeto.h"
#include "engine/screens/JustifyRichEdit.h"
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace InfoScreen {

namespace {
// Pen of the layouts' frames ($77664D).
const QColor kKeretSzin(0x4D, 0x66, 0x77);
// Background of the guide's explanations ($B4F0F0).
const QColor kMagyarazatHatter(0xF0, 0xF0, 0xB4);
}

// When word wrap is off, the height grows to at least the number of lines times the font's line
// height. For example, two lines at a 20-pixel line height lift a 30-pixel box to 40. With word
// wrap on, the given height is kept.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QRect &geometry,
              Qt::Alignment alignment, bool wordWrap)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->setAlignment(alignment);
    l->setWordWrap(wordWrap);
    // The layouts size their labels for Times New Roman; a substitute font with taller lines must
    // not lose the descenders, so a label is at least as high as its lines.
    QRect g = geometry;
    if (!wordWrap) {
        const int sorok = int(text.count(QLatin1Char('\n'))) + 1;
        g.setHeight(std::max(g.height(), sorok * QFontMetrics(font).height()));
    }
    l->setGeometry(g);
    return l;
}

// Takes no size: adjustSize fits the label to its text and font, then it is moved to pos.
QLabel *autoLabel(QWidget *parent, const char *name, const QString &text, const QFont &font, const QPoint &pos)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    l->adjustSize();
    l->move(pos);
    return l;
}

// Scaled contents stretch the pixmap to the geometry. A null pixmap leaves an empty label.
QLabel *picture(QWidget *parent, const char *name, const QRect &geometry, const QPixmap &pixmap)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setScaledContents(true);
    l->setGeometry(geometry);
    l->setPixmap(pixmap);
    return l;
}

// Only multi-line text widens the label, to its widest line plus 2 pixels. A single line keeps the
// current width. The height then becomes at least what that width needs, and it never shrinks.
void growToText(QLabel *label)
{
    const QFontMetrics fm(label->font());
    int w = label->width();
    const QStringList sorok = label->text().split(QLatin1Char('\n'));
    if (sorok.size() > 1)
        for (const QString &sor : sorok)
            w = std::max(w, fm.horizontalAdvance(sor) + 2);
    const int h = std::max(label->height(), label->heightForWidth(w));
    label->resize(w, h);
}

// The colour is set for all three groups so it also holds while the window is inactive or the
// label is disabled.
void setTextColor(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::WindowText, color);
    label->setPalette(p);
}

QPixmap answerButtonUp()
{
    QPixmap pm;
    if (SzinBeall)
        SzinBeall->ValaszGombFel(pm);
    return pm;
}

QPixmap skipButton()
{
    QPixmap pm;
    if (SzinBeall)
        SzinBeall->KihagyGomb(pm);
    return pm;
}

QColor schemeTextColor() { return SzinBeall ? SzinBeall->GetSzovegSzin() : QColor(Qt::black); }

// The answer component draws its marks with these characters and colours; the legends repeat them.
QString markText(TJeloles mark)
{
    // tjNone, and any other value, gives an empty string.
    switch (mark) {
    case tjTrue: return QStringLiteral("\u2713");
    case tjFalse: return QStringLiteral("X");
    case tjWasTrue: return QStringLiteral("\u2717");
    case tjNone: break;
    }
    return {};
}

QString markFontFamily(TJeloles mark)
{
    // Only tjFalse's "X" uses Times New Roman. Every other mark, tjNone included, uses Wingdings
    // 2.
    return QString::fromLatin1(mark == tjFalse ? Fonts::TimesNewRoman : Fonts::Wingdings2);
}

QColor markColor(TJeloles mark)
{
    // For tjNone, and any value not listed, the switch falls through to black.
    switch (mark) {
    case tjTrue: return SzinbolQColor(0x00CC00);
    case tjFalse: return SzinbolQColor(0x0033FF);
    case tjWasTrue: return SzinbolQColor(0x996666);
    case tjNone: break;
    }
    return Qt::black;
}

QLabel *markLabel(QWidget *parent, const char *name, TJeloles mark, int pixelSize, const QRect &geometry,
                  Qt::Alignment alignment)
{
    // The mark's font, bold at the given pixel size. label() then raises the height if that size
    // needs more room.
    QFont f(markFontFamily(mark));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    QLabel *l = label(parent, name, markText(mark), f, geometry, alignment);
    setTextColor(l, markColor(mark));
    return l;
}

void legendSamples(QWidget *parent, const std::array<QPoint, 3> &corners, const LabelSlots &buttons,
                   const LabelSlots &letters, const LabelSlots &marks)
{
    // The three samples follow this order in every array: right, wrong, unanswered. Each created
    // label is stored through the matching slot of the caller.
    static const char *const buttonNames[3] = {"imgHelyesgomb", "imgHelytelengomb", "imgNemValaszoltgomb"};
    static const char *const letterNames[3] = {"lblA", "lblB", "lblC"};
    const QPixmap gomb = answerButtonUp();
    for (int i = 0; i < 3; ++i) {
        // Each sample is a 65 x 65 box at its corner. The letter is 'A' + i, so the letters are A,
        // B and C.
        const QRect doboz(corners[i], QSize(65, 65));
        *buttons[i] = picture(parent, buttonNames[i], doboz, gomb);
        *letters[i] = label(parent, letterNames[i], QString(QChar(char16_t(u'A' + i))), TfrmAlapFelvezeto::TimesFont(33, true),
                            doboz, Qt::AlignCenter);
        setTextColor(*letters[i], schemeTextColor());
    }
    // The crossed box of an unanswered question sits 2 pixels lower than its button.
    *marks[0] = markLabel(parent, "lblHelyes", tjTrue, 47, QRect(corners[0], QSize(65, 65)),
                          Qt::AlignHCenter | Qt::AlignBottom);
    *marks[1] = markLabel(parent, "lblHelytelen", tjFalse, 35, QRect(corners[1], QSize(65, 65)), Qt::AlignCenter);
    *marks[2] = markLabel(parent, "lblNemvalaszolt", tjWasTrue, 37, QRect(corners[2] + QPoint(0, 2), QSize(65, 65)),
                          Qt::AlignCenter);
}

std::pair<QWidget *, TJustifyRichEdit *> sentenceLine(QWidget *parent, const char *panelName, const char *textName,
                                                      const QRect &geometry)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(panelName));
    panel->setGeometry(geometry);
    // The panel and its text pass mouse events through. The text fills the panel, is bold 17
    // pixels and is centred horizontally.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    TJustifyRichEdit *text = richText(panel, textName, panel->rect(), TfrmAlapFelvezeto::TimesFont(17, true));
    text->SetAlignment(Qt::AlignHCenter);
    return {panel, text};
}

QPixmap drawn(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    QPixmap pm(size);
    // The pixmap starts fully transparent, so only what paint draws is opaque.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    p.end();
    return pm;
}

QPixmap captionStrip(const QSize &size)
{
    return drawn(size, [&](QPainter &p) {
        // The rectangle is inset by 1 pixel on each side so the 1.5-pixel pen is not clipped at
        // the pixmap edge. Corner radius is height / 2.5.
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xF4));
        g.setColorAt(1, kMagyarazatHatter);
        p.setBrush(g);
        p.setPen(QPen(kKeretSzin, 1.5));
        p.drawRoundedRect(r, r.height() / 2.5, r.height() / 2.5);
    });
}

QPixmap explanationFrame(const QSize &size, const QRect &body, const QPoint &tip)
{
    return drawn(size, [&](QPainter &p) {
        const QRectF doboz = QRectF(body).adjusted(1, 1, -1, -1);
        QPainterPath keret;
        keret.addRoundedRect(doboz, 8, 8);
        // The pointer leaves the box on the side facing the tip, from a base a third of the box wide.
        const QPointF c = doboz.center();
        const QPointF t(tip);
        QPolygonF mutato;
        // A tip outside the box horizontally gets a side pointer, otherwise one from the top or
        // bottom. For Image1 (body 48,0 258 x 51, tip 2,26), the inset box starts at x 49,
        // half-base min(49/4, 10) = 10, giving the triangle (59,15.5), (2,26), (59,35.5).
        if (t.x() < doboz.left() || t.x() > doboz.right()) {
            const qreal x = t.x() < doboz.left() ? doboz.left() + 10 : doboz.right() - 10;
            const qreal fel = std::min(doboz.height() / 4, qreal(10));
            mutato << QPointF(x, c.y() - fel) << t << QPointF(x, c.y() + fel);
        } else {
            const qreal y = t.y() < doboz.top() ? doboz.top() + 10 : doboz.bottom() - 10;
            const qreal fel = std::min(doboz.width() / 6, qreal(18));
            // Keeps the pointer's base on the straight part of the edge, at least 8 pixels clear
            // of the rounded corners.
            const qreal x = std::clamp(t.x(), doboz.left() + fel + 8, doboz.right() - fel - 8);
            mutato << QPointF(x - fel, y) << t << QPointF(x + fel, y);
        }
        QPainterPath hegy;
        hegy.addPolygon(mutato);
        hegy.closeSubpath();
        p.setBrush(kMagyarazatHatter);
        p.setPen(QPen(kKeretSzin, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The box and the pointer are united into one outline, so the pen draws no line where the
        // pointer joins the box.
        p.drawPath(keret.united(hegy).simplified());
    });
}

QPixmap pointerArrow(const QSize &size)
{
    // A double-headed arrow from the explanation above towards the answer buttons above and below.
    return drawn(size, [&](QPainter &p) {
        const qreal w = size.width(), h = size.height();
        // For 40 x 55: cx 20, heads min(18.3, 13.3) = 13.3 deep and wide, shaft 10 wide (2 x 5).
        const qreal cx = w / 2, fej = std::min(h / 3, w / 3), szar = w / 8;
        QPainterPath path;
        path.moveTo(cx, 0);
        path.lineTo(cx + fej, fej);
        path.lineTo(cx + szar, fej);
        path.lineTo(cx + szar, h - fej);
        path.lineTo(cx + fej, h - fej);
        path.lineTo(cx, h);
        path.lineTo(cx - fej, h - fej);
        path.lineTo(cx - szar, h - fej);
        path.lineTo(cx - szar, fej);
        path.lineTo(cx - fej, fej);
        path.closeSubpath();
        p.setBrush(kMagyarazatHatter);
        p.setPen(QPen(kKeretSzin, 2));
        p.drawPath(path);
    });
}

QPixmap pedestrianCrossingSign(const QSize &size)
{
    return drawn(size, [&](QPainter &p) {
        const qreal w = size.width(), h = size.height();
        // 0.866 is the height-to-side ratio of an equilateral triangle. The side is as long as
        // both width and height allow, and the triangle is centred vertically.
        const qreal oldal = std::min(w, h / 0.866);
        const qreal m = oldal * 0.866;
        const QPointF csucs(w / 2, (h - m) / 2);
        const QPointF bal(w / 2 - oldal / 2, csucs.y() + m), jobb(w / 2 + oldal / 2, csucs.y() + m);
        QPainterPath haromszog;
        haromszog.moveTo(csucs);
        haromszog.lineTo(jobb);
        haromszog.lineTo(bal);
        haromszog.closeSubpath();
        // White field, red border with rounded corners.
        p.setPen(QPen(QColor(0xD0, 0x10, 0x10), oldal * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(haromszog);

        // Zebra stripes under the walker.
        const qreal alap = csucs.y() + m * 0.80;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Four slanted stripes, 0.12 of a side apart, starting 0.22 of a side left of centre,
        // sitting at 80% of the triangle's height.
        for (int i = 0; i < 4; ++i) {
            const qreal x = w / 2 - oldal * 0.22 + i * oldal * 0.12;
            QPolygonF csik;
            csik << QPointF(x, alap) << QPointF(x + oldal * 0.07, alap) << QPointF(x + oldal * 0.05, alap + m * 0.07)
                 << QPointF(x - oldal * 0.02, alap + m * 0.07);
            p.drawPolygon(csik);
        }
        // The walker: head, body, arms and legs in black.
        const qreal u = oldal / 100.0;
        const QPointF fej(w / 2 + 2 * u, csucs.y() + m * 0.33);
        p.drawEllipse(fej, 5 * u, 5 * u);
        QPen vonal(Qt::black, 5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(vonal);
        p.setBrush(Qt::NoBrush);
        const QPointF vall(w / 2 + 1 * u, csucs.y() + m * 0.42), csipo(w / 2 - 1 * u, csucs.y() + m * 0.62);
        p.drawLine(vall, csipo);
        p.drawPolyline(QPolygonF(
            {QPointF(vall.x() - 9 * u, vall.y() + 12 * u), vall, QPointF(vall.x() + 9 * u, vall.y() + 10 * u)}));
        p.drawPolyline(QPolygonF(
            {QPointF(csipo.x() - 10 * u, alap - 2 * u), csipo, QPointF(csipo.x() + 10 * u, alap - 2 * u)}));
    });
}

QString minutesSeconds(int seconds)
{
    // Negative input shows as "00:00". Minutes are not wrapped at 60: 75 gives "01:15" and 3600
    // gives "60:00".
    const int s = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

TJustifyRichEdit *richText(QWidget *parent, const char *name, const QRect &geometry, const QFont &font)
{
    auto *e = new TJustifyRichEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(font);
    // The document's default font is set as well as the widget's, so text set later starts in this
    // font.
    e->document()->setDefaultFont(font);
    e->setGeometry(geometry);
    return e;
}

void setLineHeight(TJustifyRichEdit *edit, int pixels)
{
    QTextCursor c(edit->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    // FixedHeight gives every line exactly this pitch whatever the font's own line height. Blocks
    // added after this call do not get it.
    f.setLineHeight(pixels, QTextBlockFormat::FixedHeight);
    c.mergeBlockFormat(f);
}

void emphasise(TJustifyRichEdit *edit, int start, int length, bool bold, const QColor &color)
{
    QTextCursor c(edit->document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    if (bold)
        f.setFontWeight(QFont::Bold);
    if (color.isValid())
        f.setForeground(color);
    // The format is merged, so attributes not set here stay as they are. With bold false the
    // weight is left alone rather than cleared, and an invalid colour leaves the colour unchanged.
    c.mergeCharFormat(f);
}

} // namespace InfoScreen
