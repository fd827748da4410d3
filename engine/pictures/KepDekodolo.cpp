#include "engine/pictures/KepDekodolo.h"

#include "engine/pictures/WmfPainter.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include <emf2svg.h>

namespace {

// The most memory one decoded picture may take (Qt's readers refuse beyond the same amount).
constexpr qint64 kMaxPictureBytes = 128LL * 1024 * 1024;

bool fitsLimit(qint64 w, qint64 h) { return w > 0 && h > 0 && w * h * 4 <= kMaxPictureBytes; }

// ---- Bitmap, icon, GIF: Qt's readers, pinned to the format the signature chose -----------------

QImage readWithQt(const QByteArray &data, const char *format, const char *what)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The signature decided the kind: no other reader may take the data over.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw PictureDecodeError(QStringLiteral("%1 image is not valid (%2)").arg(QLatin1String(what), reader.errorString()));
    return image;
}

// ---- JPEG: libjpeg from memory ---------------------------------------------------------------------

// Everything the decoding touches lives here, in memory that outlives a longjmp; the function that
// calls setjmp holds no object with a destructor.
struct JpegDecoding {
    struct ErrorManager {
        jpeg_error_mgr pub;   // first, so that the library's pointer is also ours
        std::jmp_buf jump;
    };
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    unsigned char *pixels = nullptr;
    int width = 0;
    int height = 0;
    int components = 0;
    bool cmyk = false;
    bool adobeCmyk = false;
    int code = 0;
};

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<JpegDecoding::ErrorManager *>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file, extraneous bytes) do not stop the decoding and print nothing.
void jpegOutputMessage(j_common_ptr) {}

bool runJpeg(JpegDecoding *d, const unsigned char *data, unsigned long size)
{
    std::memset(&d->cinfo, 0, sizeof d->cinfo);
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = jpegErrorExit;
    d->err.pub.output_message = jpegOutputMessage;
    if (setjmp(d->err.jump)) {
        d->code = d->err.pub.msg_code;
        jpeg_destroy_decompress(&d->cinfo);
        return false;
    }
    jpeg_create_decompress(&d->cinfo);
    jpeg_mem_src(&d->cinfo, const_cast<unsigned char *>(data), size);
    jpeg_read_header(&d->cinfo, TRUE);
    if (d->cinfo.jpeg_color_space == JCS_CMYK || d->cinfo.jpeg_color_space == JCS_YCCK) {
        d->cinfo.out_color_space = JCS_CMYK;
        d->cmyk = true;
        d->adobeCmyk = d->cinfo.saw_Adobe_marker;
    } else {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        d->cinfo.out_color_space = JCS_EXT_BGRX;   // the byte order of QImage::Format_RGB32
#else
        d->cinfo.out_color_space = JCS_EXT_XRGB;
#endif
    }
    jpeg_start_decompress(&d->cinfo);
    d->width = int(d->cinfo.output_width);
    d->height = int(d->cinfo.output_height);
    d->components = d->cinfo.output_components;
    if (!fitsLimit(d->width, d->height))
        ERREXIT1(&d->cinfo, JERR_IMAGE_TOO_BIG, unsigned(d->width > d->height ? d->width : d->height));
    const size_t stride = size_t(d->width) * 4;
    d->pixels = static_cast<unsigned char *>(std::malloc(stride * size_t(d->height)));
    if (!d->pixels)
        ERREXIT1(&d->cinfo, JERR_OUT_OF_MEMORY, 0);
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        JSAMPROW row = d->pixels + size_t(d->cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&d->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d->cinfo);
    jpeg_destroy_decompress(&d->cinfo);
    return true;
}

QImage decodeJpeg(const QByteArray &data)
{
    auto *d = new JpegDecoding;
    const bool ok = runJpeg(d, reinterpret_cast<const unsigned char *>(data.constData()), data.size());
    if (!ok) {
        const int code = d->code;
        std::free(d->pixels);
        delete d;
        throw PictureDecodeError(QStringLiteral("JPEG error #%1").arg(code));
    }
    unsigned char *pixels = d->pixels;
    const int w = d->width;
    const int h = d->height;
    if (d->cmyk && d->components == 4) {
        // CMYK to RGB in place; Adobe's files store the inks inverted.
        const bool inverted = d->adobeCmyk;
        for (qint64 i = 0, n = qint64(w) * h; i < n; ++i) {
            unsigned char *p = pixels + i * 4;
            int c = p[0], m = p[1], y = p[2], k = p[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            const QRgb rgb = qRgb(c * k / 255, m * k / 255, y * k / 255);
            qToUnaligned(rgb, p);
        }
    }
    delete d;
    return QImage(pixels, w, h, w * 4, QImage::Format_RGB32, [](void *p) { std::free(p); }, pixels);
}

// ---- Metafiles, drawn at their own size ------------------------------------------------------------

// Windows' MulDiv: a * b / c rounded half away from zero.
int mulDiv(qint64 a, qint64 b, qint64 c) { return int(std::llround(double(a) * double(b) / double(c))); }

// A placeable metafile: a 22-byte header (key, handle, bounding box, units per inch, checksum)
// before the metafile itself. Its own size is the box at 96 pixels per inch.
QImage decodeWmf(const QByteArray &data)
{
    const auto *b = reinterpret_cast<const uchar *>(data.constData());
    if (data.size() < 22 + 18 || qFromLittleEndian<quint32>(b) != 0x9AC6CDD7u)
        throw PictureDecodeError(QStringLiteral("Metafile is not valid"));
    const int left = qFromLittleEndian<qint16>(b + 6);
    const int top = qFromLittleEndian<qint16>(b + 8);
    const int right = qFromLittleEndian<qint16>(b + 10);
    const int bottom = qFromLittleEndian<qint16>(b + 12);
    const int inch = qFromLittleEndian<quint16>(b + 14);
    if (inch == 0)
        throw PictureDecodeError(QStringLiteral("Metafile is not valid"));
    const int w = std::abs(mulDiv(right - left, 96, inch));
    const int h = std::abs(mulDiv(bottom - top, 96, inch));
    if (!fitsLimit(w, h))
        throw PictureDecodeError(QStringLiteral("Metafile is not valid (size %1 x %2)").arg(w).arg(h));

    QImage image = renderPlaceableWmf(data, w, h);
    if (image.isNull())
        throw PictureDecodeError(QStringLiteral("Metafile is not valid"));
    return image;
}

// An enhanced metafile: its header record (type 1) carries the drawing's bounds in device units,
// the picture's frame in hundredths of a millimetre, the signature " EMF" at offset 40 and the
// size of the reference device in pixels and in millimetres. The frame fills the picture, as when
// the metafile is played into a rectangle; the drawing keeps its place inside the frame.
QImage decodeEmf(const QByteArray &data)
{
    const auto *b = reinterpret_cast<const uchar *>(data.constData());
    if (data.size() < 88 || qFromLittleEndian<quint32>(b) != 1 || qFromLittleEndian<quint32>(b + 40) != 0x464D4520u)
        throw PictureDecodeError(QStringLiteral("Metafile is not valid"));
    auto i32 = [b](int offset) { return qint64(qFromLittleEndian<qint32>(b + offset)); };
    const QRectF bounds(i32(8), i32(12), i32(16) - i32(8) + 1, i32(20) - i32(12) + 1);
    const qint64 frameLeft = i32(24), frameTop = i32(28), frameRight = i32(32), frameBottom = i32(36);
    const int w = mulDiv(frameRight - frameLeft, 96, 2540);
    const int h = mulDiv(frameBottom - frameTop, 96, 2540);
    if (!fitsLimit(w, h))
        throw PictureDecodeError(QStringLiteral("Metafile is not valid (size %1 x %2)").arg(w).arg(h));
    // The frame in device units, through the reference device's pixels per millimetre.
    QRectF frame = bounds;
    const qint64 devW = i32(72), devH = i32(76), mmW = i32(80), mmH = i32(84);
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0 && frameRight > frameLeft && frameBottom > frameTop) {
        const double sx = double(devW) / (double(mmW) * 100.0);
        const double sy = double(devH) / (double(mmH) * 100.0);
        frame = QRectF(frameLeft * sx, frameTop * sy, (frameRight - frameLeft) * sx, (frameBottom - frameTop) * sy);
    }

    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    options.nameSpace = const_cast<char *>("svg");
    options.svgDelimiter = true;
    options.emfplus = true;   // imgWidth and imgHeight 0: device units, moved by the bounds' corner
    QByteArray copy = data;   // the library reads through a non-const pointer
    char *text = nullptr;
    size_t length = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &text, &length, &options);
    const QByteArray svg = text ? QByteArray(text, qsizetype(length)) : QByteArray();
    std::free(text);
    if (ok != 1 || svg.isEmpty())
        throw PictureDecodeError(QStringLiteral("Metafile is not valid"));
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw PictureDecodeError(QStringLiteral("Metafile is not valid"));
    renderer.setViewBox(frame.translated(-bounds.topLeft()));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, w, h));
    return image;
}

} // namespace

PictureKind pictureKind(const QByteArray &data)
{
    if (data.size() < 2)
        return PictureKind::None;
    switch (qFromLittleEndian<quint16>(data.constData())) {
    case 0x4D42: return PictureKind::Bitmap;
    case 0xCDD7: return PictureKind::Metafile;
    case 0xD8FF: return PictureKind::Jpeg;
    case 0x0000: return PictureKind::Icon;
    case 0x0001: return PictureKind::EnhancedMetafile;
    case 0x4947: return PictureKind::Gif;
    default: return PictureKind::None;
    }
}

QImage decodePicture(const QByteArray &data)
{
    switch (pictureKind(data)) {
    case PictureKind::None: return {};
    case PictureKind::Bitmap: return readWithQt(data, "bmp", "Bitmap");
    case PictureKind::Metafile: return decodeWmf(data);
    case PictureKind::Jpeg: return decodeJpeg(data);
    case PictureKind::Icon: return readWithQt(data, "ico", "Icon");
    case PictureKind::EnhancedMetafile: return decodeEmf(data);
    case PictureKind::Gif: return readWithQt(data, "gif", "GIF");
    }
    return {};
}
