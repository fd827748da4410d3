/*
 * Gives libwmf a device layer of callbacks that draw each played record onto a QPainter, plus the
 * entry point that runs the whole play. renderPlaceableWmf creates the API with deviceFunction,
 * which fills the function table and allocates a slot for a Device pointer. It then opens the data
 * from memory, scans it for its bounding box, points the slot at a stack Device holding the
 * painter, image size and scanned extent, plays the records and empties the slot again. Each
 * drawing callback starts with painterOf, which returns null while the slot is empty and otherwise
 * resets the painter's transform from the record's device context. Pen, brush and background come
 * from that context through prepare.
 */
#include "engine/pictures/WmfPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>

#include <cmath>
#include <cstring>

#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>

namespace {

// The device data libwmf hands back to every drawing call.
struct Device {
    QPainter *painter = nullptr;
    QSizeF size;        // the image
    QRectF scanned;     // the drawing's extent in device units, as libwmf scanned it
};

// The painter, mapping the device context's window onto the whole image as Windows maps a
// metafile's window onto the rectangle it is played into: libwmf's device coordinates put the
// window's origin at 0 and its extent at width x pixel width. A context without a window falls
// back to the scanned extent of the drawing.
QPainter *painterOf(wmfAPI *api, wmfDC *dc = nullptr)
{
    // device_data is the slot deviceFunction allocated; it holds null outside wmf_play, so a
    // callback made then draws nothing.
    auto *holder = static_cast<Device **>(api->device_data);
    Device *d = holder ? *holder : nullptr;
    if (!d)
        return nullptr;
    QRectF frame = d->scanned;
    if (dc) {
        // Example: a window extent of 1000 x 500 with a pixel size of 0.1 gives a frame of 100 x
        // 50 device units.
        const QRectF window(0, 0, dc->Window.width * dc->pixel_width, dc->Window.height * dc->pixel_height);
        // A zero extent would divide by zero in the scale below, so such a context keeps the
        // scanned extent.
        if (std::abs(window.width()) > 1e-9 && std::abs(window.height()) > 1e-9)
            frame = window.normalized();
    }
    QTransform t;
    // The translation is applied to a point before the scale. Example: frame (10, 20, 100 x 50) on
    // a 200 x 100 image scales by 2 both ways, so device point (60, 45) moves to (50, 25) and
    // lands at (100, 50).
    t.scale(d->size.width() / frame.width(), d->size.height() / frame.height());
    t.translate(-frame.left(), -frame.top());
    d->painter->setTransform(t);
    return d->painter;
}

QColor colorOf(const wmfRGB *rgb) { return QColor(rgb->r, rgb->g, rgb->b); }

QPointF pointOf(const wmfD_Coord &c) { return QPointF(c.x, c.y); }

// Normalized, so corners given in either order give a rectangle with positive width and height.
QRectF rectOf(const wmfD_Coord &tl, const wmfD_Coord &br) { return QRectF(pointOf(tl), pointOf(br)).normalized(); }

// The bitmap libwmf read, cropped; its rows are stored bottom-up. A crop beyond any sensible
// picture (the record's numbers are the file's) gives nothing rather than gigabytes.
QImage imageOf(wmfAPI *api, wmfBMP *bmp, int cx, int cy, int cw, int ch)
{
    // The ceiling is 32 Mi pixels of 4 bytes each, 128 MiB.
    if (cw <= 0 || ch <= 0 || qint64(cw) * ch > 32LL * 1024 * 1024)
        return {};
    QImage image(cw, ch, QImage::Format_ARGB32);
    // Allocation can fail and give a null image, which is returned as it is.
    if (image.isNull())
        return image;
    for (int j = 0; j < ch; ++j) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(ch - 1 - j));
        for (int i = 0; i < cw; ++i) {
            wmfRGB rgb;
            // Coordinates are offset by the crop's corner; the returned value becomes the alpha,
            // negatives clamped to 0 and values above 255 to 255.
            const int opacity = wmf_ipa_bmp_color(api, bmp, &rgb, unsigned(cx + i), unsigned(cy + j));
            line[i] = qRgba(rgb.r, rgb.g, rgb.b, opacity < 0 ? 0 : std::min(opacity, 255));
        }
    }
    return image;
}

QBrush brushOf(wmfAPI *api, wmfDC *dc)
{
    wmfBrush *brush = WMF_DC_BRUSH(dc);
    const QColor color = colorOf(WMF_BRUSH_COLOR(brush));
    switch (WMF_BRUSH_STYLE(brush)) {
    // A null brush leaves shapes unfilled.
    case BS_NULL:
        return Qt::NoBrush;
    case BS_HATCHED:
        switch (WMF_BRUSH_HATCH(brush)) {
        case HS_HORIZONTAL: return QBrush(color, Qt::HorPattern);
        case HS_VERTICAL: return QBrush(color, Qt::VerPattern);
        case HS_FDIAGONAL: return QBrush(color, Qt::FDiagPattern);
        case HS_BDIAGONAL: return QBrush(color, Qt::BDiagPattern);
        case HS_CROSS: return QBrush(color, Qt::CrossPattern);
        case HS_DIAGCROSS: return QBrush(color, Qt::DiagCrossPattern);
        // An unknown hatch style fills solid in the brush colour.
        default: return QBrush(color);
        }
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT: {
        wmfBMP *bmp = WMF_BRUSH_BITMAP(brush);
        // A pattern brush without bitmap data, or one whose bitmap imageOf refuses, falls back to
        // the solid colour.
        if (bmp->data) {
            const QImage pattern = imageOf(api, bmp, 0, 0, bmp->width, bmp->height);
            if (!pattern.isNull())
                return QBrush(pattern);
        }
        return QBrush(color);
    }
    default:
        return QBrush(color);
    }
}

QPen penOf(wmfDC *dc)
{
    wmfPen *pen = WMF_DC_PEN(dc);
    // A null pen returns before width, style, cap and join are read.
    if (WMF_PEN_STYLE(pen) == PS_NULL)
        return Qt::NoPen;
    QPen p(colorOf(WMF_PEN_COLOR(pen)));
    // The width is the mean of the pen's width and height: 3 and 1 give 2.
    p.setWidthF(std::max(0.0, (WMF_PEN_WIDTH(pen) + WMF_PEN_HEIGHT(pen)) / 2));   // 0: one pixel
    switch (WMF_PEN_STYLE(pen)) {
    case PS_DASH: p.setStyle(Qt::DashLine); break;
    case PS_DOT:
    // The alternate style is drawn as dots as well.
    case PS_ALTERNATE: p.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: p.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: p.setStyle(Qt::DashDotDotLine); break;
    default: p.setStyle(Qt::SolidLine); break;
    }
    switch (WMF_PEN_ENDCAP(pen)) {
    case PS_ENDCAP_SQUARE: p.setCapStyle(Qt::SquareCap); break;
    case PS_ENDCAP_FLAT: p.setCapStyle(Qt::FlatCap); break;
    // Any other cap, including round, is drawn round.
    default: p.setCapStyle(Qt::RoundCap); break;
    }
    switch (WMF_PEN_JOIN(pen)) {
    case PS_JOIN_BEVEL: p.setJoinStyle(Qt::BevelJoin); break;
    case PS_JOIN_MITER: p.setJoinStyle(Qt::MiterJoin); break;
    // Any other join, including round, is drawn round.
    default: p.setJoinStyle(Qt::RoundJoin); break;
    }
    return p;
}

// Pen, brush, fill rule and background of the device context, for one shape.
void prepare(wmfAPI *api, QPainter *p, wmfDC *dc, bool fill = true)
{
    p->setPen(penOf(dc));
    // Lines and open arcs pass fill false, so they get no brush whatever the context holds.
    p->setBrush(fill ? brushOf(api, dc) : QBrush(Qt::NoBrush));
    // The background colour shows only in the gaps of hatches and styled lines.
    p->setBackgroundMode(WMF_DC_OPAQUE(dc) ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(colorOf(WMF_DC_BACKGROUND(dc)));
}

// Any mode other than WINDING is drawn with the odd-even rule.
Qt::FillRule fillRuleOf(wmfDC *dc) { return dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

// Direction of a point relative to the ellipse's centre as QPainter's angle parameter (degrees,
// counter-clockwise), which for an ellipse is the parametric angle, not the geometric one.
qreal parametricAngle(const QRectF &r, const wmfD_Coord &d)
{
    const qreal rx = r.width() / 2;
    const qreal ry = r.height() / 2;
    // A degenerate ellipse has no direction, so both ends get angle 0.
    if (rx <= 0 || ry <= 0)
        return 0;
    // Dividing by the radii maps the point onto the unit circle, and the sign turns the screen's
    // downward y into Qt's counter-clockwise angle. Example: in a 200 x 100 rectangle, offset (0,
    // -50) gives atan2(-1, 0) = -90, negated to 90, the top of the ellipse.
    return -std::atan2(d.y / ry, d.x / rx) * 180.0 / M_PI;
}

enum class ArcKind { Open, Chord, Pie };

void drawArc(wmfAPI *api, wmfDrawArc_t *a, ArcKind kind)
{
    QPainter *p = painterOf(api, a->dc);
    if (!p)
        return;
    const QRectF r = rectOf(a->TL, a->BR);
    // libwmf gives the end points relative to the centre; the arc runs clockwise on screen from
    // the start to the end.
    const qreal start = parametricAngle(r, a->start);
    const qreal end = parametricAngle(r, a->end);
    // Example: start 90 and end 0 give -90, a clockwise quarter; start 0 and end 90 give 90,
    // turned into -270.
    qreal span = end - start;
    if (span >= 0)
        span -= 360;   // equal ends: the whole ellipse
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        // A pie runs from the centre out to the arc, along it and closes back to the centre.
        path.moveTo(r.center());
        path.arcTo(r, start, span);
        path.closeSubpath();
    } else {
        // Moves to the arc's start without drawing a line from any earlier point.
        path.arcMoveTo(r, start);
        path.arcTo(r, start, span);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    // Only chords and pies get the brush; an open arc is stroked only.
    prepare(api, p, a->dc, kind != ArcKind::Open);
    p->drawPath(path);
}

// Device open, close, begin and end, flood fills and user data are given handlers that do nothing.
void deviceNothing(wmfAPI *) {}
void floodNothing(wmfAPI *, wmfFlood_t *) {}
void userDataNothing(wmfAPI *, wmfUserData_t *) {}

void drawPixel(wmfAPI *api, wmfDrawPixel_t *d)
{
    if (QPainter *p = painterOf(api, d->dc))
        p->fillRect(QRectF(pointOf(d->pt), QSizeF(d->pixel_width, d->pixel_height)), colorOf(&d->color));
}

void drawPie(wmfAPI *api, wmfDrawArc_t *a) { drawArc(api, a, ArcKind::Pie); }
void drawChord(wmfAPI *api, wmfDrawArc_t *a) { drawArc(api, a, ArcKind::Chord); }
void drawOpenArc(wmfAPI *api, wmfDrawArc_t *a) { drawArc(api, a, ArcKind::Open); }

void drawEllipse(wmfAPI *api, wmfDrawArc_t *a)
{
    if (QPainter *p = painterOf(api, a->dc)) {
        prepare(api, p, a->dc);
        p->drawEllipse(rectOf(a->TL, a->BR));
    }
}

void drawLine(wmfAPI *api, wmfDrawLine_t *l)
{
    if (QPainter *p = painterOf(api, l->dc)) {
        prepare(api, p, l->dc, false);
        p->drawLine(pointOf(l->from), pointOf(l->to));
    }
}

QPolygonF polygonOf(const wmfD_Coord *pts, int count)
{
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << pointOf(pts[i]);
    return poly;
}

void polyLine(wmfAPI *api, wmfPolyLine_t *l)
{
    if (QPainter *p = painterOf(api, l->dc)) {
        prepare(api, p, l->dc, false);
        // A polyline is stroked with no brush, even when the path would close.
        p->drawPolyline(polygonOf(l->pt, l->count));
    }
}

void drawPolygon(wmfAPI *api, wmfPolyLine_t *l)
{
    if (QPainter *p = painterOf(api, l->dc)) {
        prepare(api, p, l->dc);
        // The polygon is filled with the context's fill mode.
        p->drawPolygon(polygonOf(l->pt, l->count), fillRuleOf(l->dc));
    }
}

void drawPolyPolygon(wmfAPI *api, wmfPolyPoly_t *pp)
{
    QPainter *p = painterOf(api, pp->dc);
    if (!p)
        return;
    QPainterPath path;
    path.setFillRule(fillRuleOf(pp->dc));
    for (int i = 0; i < pp->npoly; ++i) {
        // Polygons with a null point list or no points are skipped.
        if (pp->pt[i] && pp->count[i] > 0) {
            path.addPolygon(polygonOf(pp->pt[i], pp->count[i]));
            // Each ring is closed on its own so no edge joins one polygon to the next.
            path.closeSubpath();
        }
    }
    prepare(api, p, pp->dc);
    // drawPath fills with the rule set on the path above.
    p->drawPath(path);
}

void drawRectangle(wmfAPI *api, wmfDrawRectangle_t *r)
{
    QPainter *p = painterOf(api, r->dc);
    if (!p)
        return;
    prepare(api, p, r->dc);
    const QRectF rect = rectOf(r->TL, r->BR);
    // Any nonzero corner size draws rounded corners; the record's width and height are corner
    // ellipse diameters, halved to Qt's radii, so 20 x 10 gives radii 10 and 5 in device units.
    if (r->width > 0 || r->height > 0)
        p->drawRoundedRect(rect, r->width / 2, r->height / 2);
    else
        p->drawRect(rect);
}

// Pattern block transfers: the common raster operations that paint a rectangle.
void ropDraw(wmfAPI *api, wmfROP_Draw_t *r)
{
    QPainter *p = painterOf(api, r->dc);
    if (!p)
        return;
    const QRectF rect = rectOf(r->TL, r->BR);
    switch (r->ROP) {
    case 0x00000042: p->fillRect(rect, Qt::black); break;   // BLACKNESS
    case 0x00FF0062: p->fillRect(rect, Qt::white); break;   // WHITENESS
    case 0x00F00021:                                        // PATCOPY
        p->fillRect(rect, brushOf(api, r->dc));
        break;
    // Any other raster operation draws nothing.
    default: break;
    }
}

void bmpDraw(wmfAPI *api, wmfBMP_Draw_t *b)
{
    QPainter *p = painterOf(api, b->dc);
    // Nothing is drawn without bitmap data or with an empty crop.
    if (!p || !b->bmp.data || b->crop.w == 0 || b->crop.h == 0)
        return;
    const QImage image = imageOf(api, &b->bmp, b->crop.x, b->crop.y, b->crop.w, b->crop.h);
    if (image.isNull())
        return;
    // The target is the crop's size in pixels times the record's pixel size, normalized so a
    // negative pixel size still gives a rectangle with positive width and height.
    const QRectF target(pointOf(b->pt), QSizeF(b->crop.w * b->pixel_width, b->crop.h * b->pixel_height));
    p->drawImage(target.normalized(), image);
}

// Bitmap reading and freeing are left to libwmf's own helpers.
void bmpRead(wmfAPI *api, wmfBMP_Read_t *r) { wmf_ipa_bmp_read(api, r); }
void bmpFree(wmfAPI *api, wmfBMP *b) { wmf_ipa_bmp_free(api, b); }

QString textOf(const char *bytes, int charset)
{
    // Text records carry the bytes of the font's character set.
    const char *codec = charset == 238 ? "windows-1250" : charset == 204 ? "windows-1251" : "windows-1252";
    // Any other charset, including 0 when the context has no font, is read as windows-1252; if the
    // codec is unavailable the bytes are taken as Latin-1.
    QStringDecoder decode(codec);
    return decode.isValid() ? decode(QByteArray(bytes)) : QString::fromLatin1(bytes);
}

void drawText(wmfAPI *api, wmfDrawText_t *t)
{
    QPainter *p = painterOf(api, t->dc);
    if (!p || !t->str)
        return;
    wmfFont *font = WMF_DC_FONT(t->dc);
    // No font or no font name falls back to Arial.
    QFont f(QString::fromLatin1(font && WMF_FONT_NAME(font) ? WMF_FONT_NAME(font) : "Arial"));
    if (font) {
        // Weights of 600 and above draw bold, all others normal.
        f.setWeight(WMF_FONT_WEIGHT(font) >= 600 ? QFont::Bold : QFont::Normal);
        f.setItalic(WMF_FONT_ITALIC(font));
        f.setUnderline(WMF_TEXT_UNDERLINE(font));
        f.setStrikeOut(WMF_TEXT_STRIKEOUT(font));
    }
    const QString text = textOf(t->str, font ? WMF_FONT_CHARSET(font) : 0);
    // Saving and restoring keeps this text's translation, rotation, scale, font and pen out of the
    // painter state the next callback sees.
    p->save();
    // The font is set at 100 pixels and scaled to the text's height in device units, so that
    // heights below a pixel of the device space keep their size once the painter maps them.
    p->translate(pointOf(t->pt));
    if (font)
        p->rotate(-WMF_TEXT_ANGLE(font) * 180.0 / M_PI);
    // A height of zero or below is drawn one device unit high.
    const qreal h = t->font_height > 0 ? t->font_height : 1;
    f.setPixelSize(100);
    // Example: a font height of 12 scales by 0.12, so the 100-pixel font ends 12 device units
    // high.
    p->scale(h / 100.0, h / 100.0);
    p->setFont(f);
    if (WMF_DC_OPAQUE(t->dc)) {
        const QFontMetricsF fm(f);
        // In opaque mode the text's box, from its ascent above the baseline down over its full
        // height, is filled with the background colour first.
        p->fillRect(QRectF(0, -fm.ascent(), fm.horizontalAdvance(text), fm.height()), colorOf(WMF_DC_BACKGROUND(t->dc)));
    }
    p->setPen(colorOf(WMF_DC_TEXTCOLOR(t->dc)));
    // The text's baseline starts at the translated record point.
    p->drawText(QPointF(0, 0), text);
    p->restore();
}

QRectF regionBounds(wmfPolyRectangle_t *r, unsigned i) { return rectOf(r->TL[i], r->BR[i]); }

void regionFrame(wmfAPI *api, wmfPolyRectangle_t *r)
{
    QPainter *p = painterOf(api, r->dc);
    if (!p)
        return;
    const QBrush brush = brushOf(api, r->dc);
    for (unsigned i = 0; i < r->count; ++i) {
        const QRectF b = regionBounds(r, i);
        QPainterPath frame;
        frame.addRect(b);
        // Under the path's default odd-even rule the inner rectangle, inset by the record's width
        // and height, cuts a hole and leaves a border of that thickness: 100 x 50 inset by 2 and 1
        // leaves a 96 x 48 hole.
        frame.addRect(b.adjusted(r->width, r->height, -r->width, -r->height));
        p->fillPath(frame, brush);
    }
}

void regionPaint(wmfAPI *api, wmfPolyRectangle_t *r)
{
    QPainter *p = painterOf(api, r->dc);
    if (!p)
        return;
    const QBrush brush = brushOf(api, r->dc);
    // Each rectangle of the list is filled with the context's brush.
    for (unsigned i = 0; i < r->count; ++i)
        p->fillRect(regionBounds(r, i), brush);
}

void regionClip(wmfAPI *api, wmfPolyRectangle_t *r)
{
    QPainter *p = painterOf(api, r->dc);
    if (!p)
        return;
    // An empty rectangle list switches clipping off.
    if (r->count == 0) {
        p->setClipping(false);
        return;
    }
    QPainterPath clip;
    for (unsigned i = 0; i < r->count; ++i)
        clip.addRect(regionBounds(r, i));
    // Replaces any earlier clip with the union of the listed rectangles.
    p->setClipPath(clip);
}

// The device layer's set-up, called by wmf_api_create.
void deviceFunction(wmfAPI *api)
{
    auto *fr = static_cast<wmfFunctionReference *>(api->function_reference);
    // Calls this layer does not draw still get no-op handlers.
    fr->device_open = deviceNothing;
    fr->device_close = deviceNothing;
    fr->device_begin = deviceNothing;
    fr->device_end = deviceNothing;
    fr->flood_interior = floodNothing;
    fr->flood_exterior = floodNothing;
    fr->draw_pixel = drawPixel;
    fr->draw_pie = drawPie;
    fr->draw_chord = drawChord;
    fr->draw_arc = drawOpenArc;
    fr->draw_ellipse = drawEllipse;
    fr->draw_line = drawLine;
    fr->poly_line = polyLine;
    fr->draw_polygon = drawPolygon;
    fr->draw_polypolygon = drawPolyPolygon;
    fr->draw_rectangle = drawRectangle;
    fr->rop_draw = ropDraw;
    fr->bmp_draw = bmpDraw;
    fr->bmp_read = bmpRead;
    fr->bmp_free = bmpFree;
    fr->draw_text = drawText;
    fr->udata_init = userDataNothing;
    fr->udata_copy = userDataNothing;
    fr->udata_set = userDataNothing;
    fr->udata_free = userDataNothing;
    fr->region_frame = regionFrame;
    fr->region_paint = regionPaint;
    fr->region_clip = regionClip;
    // A slot for our Device pointer, in memory that the library releases with the API.
    auto *slot = static_cast<Device **>(wmf_malloc(api, sizeof(Device *)));
    // If the allocation fails the slot stays null, and renderPlaceableWmf gives up right after
    // wmf_api_create.
    if (slot)
        *slot = nullptr;
    api->device_data = slot;
}

} // namespace

QImage renderPlaceableWmf(const QByteArray &data, int w, int h)
{
    wmfAPI *api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = deviceFunction;
    // Non-fatal errors are ignored, and libwmf's error and debug output are switched off.
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None || !api || !api->device_data) {
        // A partly created API is destroyed before the null image is returned.
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    // From here on the guard destroys the API on every return, the early ones included.
    struct ApiGuard {
        wmfAPI *api;
        ~ApiGuard() { wmf_api_destroy(api); }
    } guard{api};

    QByteArray copy = data;   // the library reads through a non-const pointer
    wmfD_Rect bbox;
    // Scanning fills bbox with the drawing's extent in device units, which play then uses again.
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size())) != wmf_E_None ||
        wmf_scan(api, 0, &bbox) != wmf_E_None)
        return {};
    const double bw = double(bbox.BR.x) - double(bbox.TL.x);
    const double bh = double(bbox.BR.y) - double(bbox.TL.y);
    // The negated comparisons also reject NaN, so an empty, inverted or unreadable box gives a
    // null image.
    if (!(bw > 0) || !(bh > 0))
        return {};

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scanned extent is the frame painterOf falls back to for a context without a window.
    Device device{&painter, QSizeF(w, h), QRectF(bbox.TL.x, bbox.TL.y, bw, bh)};
    *static_cast<Device **>(api->device_data) = &device;
    const wmf_error_t played = wmf_play(api, 0, &bbox);
    *static_cast<Device **>(api->device_data) = nullptr;
    // Drawing is finished before the image is returned.
    painter.end();
    // A failed play discards whatever was drawn so far.
    if (played != wmf_E_None)
        return {};
    return image;
}
