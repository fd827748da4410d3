// Picture decoding by the first 16-bit word: each of the six kinds decodes from small fixtures
// built here (sizes and exact colours, so that a decoder that rounds colours or scales the picture
// is caught); data without a known word shows nothing; damaged data of a known kind is rejected by
// that kind's decoder and never handed to another one.
#include "engine/pictures/KepDekodolo.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <QtTest>

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace {

QByteArray written(const QImage &image, const char *format, int quality = -1)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot write the %s fixture: %s", format, qPrintable(writer.errorString()));
    return out;
}

QImage filled(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Little-endian writers for the metafile fixtures.
struct Le {
    QByteArray bytes;
    Le &u16(int v)
    {
        char b[2];
        qToLittleEndian<quint16>(quint16(v), b);
        bytes.append(b, 2);
        return *this;
    }
    Le &u32(qint64 v)
    {
        char b[4];
        qToLittleEndian<quint32>(quint32(v), b);
        bytes.append(b, 4);
        return *this;
    }
};

constexpr quint32 kFill = 0x00563412;   // COLORREF of RGB(0x12, 0x34, 0x56)

// A 2 x 2 device-independent bitmap, 24 bits, stored bottom-up: red and green on top, blue and
// white below.
QByteArray dib2x2()
{
    Le d;
    d.u32(40).u32(2).u32(2).u16(1).u16(24).u32(0).u32(16).u32(0).u32(0).u32(0).u32(0);
    d.bytes += QByteArray::fromHex("ff0000ffffff0000");   // bottom row: blue, white (BGR), padding
    d.bytes += QByteArray::fromHex("0000ff00ff000000");   // top row: red, green
    return d.bytes;
}

// A placeable metafile 1440 x 720 units at 1440 units per inch (96 x 48 pixels): a solid
// rectangle without outline (by default over the whole picture), or the 2 x 2 bitmap stretched
// over the whole picture.
QByteArray wmfFixture(int inch = 1440, int right = 1440, int bottom = 720, bool bitmap = false, QRect shape = {})
{
    if (shape.isNull())
        shape = QRect(0, 0, right, bottom);
    Le records;
    qint64 longest = 0;
    auto rec = [&](int function, std::initializer_list<int> params, const QByteArray &tail = {}) {
        const qint64 words = 3 + qint64(params.size()) + tail.size() / 2;
        longest = std::max(longest, words);
        records.u32(words).u16(function);
        for (int p : params)
            records.u16(p);
        records.bytes += tail;
    };
    rec(0x020B, {0, 0});                       // SetWindowOrg
    rec(0x020C, {bottom, right});              // SetWindowExt
    rec(0x02FC, {0, kFill & 0xFFFF, int(kFill >> 16), 0});   // CreateBrushIndirect: solid
    rec(0x012D, {0});                          // SelectObject brush
    rec(0x02FA, {5, 0, 0, 0, 0});              // CreatePenIndirect: PS_NULL
    rec(0x012D, {1});                          // SelectObject pen
    if (bitmap)   // StretchDIB, SRCCOPY: source 2 x 2 at 0,0 onto the whole window
        rec(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, bottom, right, 0, 0}, dib2x2());
    else
        rec(0x041B, {shape.y() + shape.height(), shape.x() + shape.width(), shape.y(), shape.x()});   // Rectangle
    rec(0x0000, {});                           // EOF

    Le header;
    header.u16(1).u16(9).u16(0x0300).u32((18 + records.bytes.size()) / 2).u16(2).u32(longest).u16(0);

    Le placeable;
    placeable.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(right).u16(bottom).u16(inch).u32(0);
    quint16 sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= qFromLittleEndian<quint16>(placeable.bytes.constData() + 2 * i);
    placeable.u16(sum);
    return placeable.bytes + header.bytes + records.bytes;
}

// An enhanced metafile recorded on a 96 dpi reference device (1920 x 1080 pixels, 508 x 286 mm)
// with a frame of 25.40 x 12.70 mm (96 x 48 pixels): a solid rectangle, drawn with the null pen,
// by default over the whole picture. The header's bounds are the rectangle's, as recorders write.
QByteArray emfFixture(int frameW = 2540, int frameH = 1270, QRect shape = QRect(0, 0, 96, 48))
{
    Le body;
    body.u32(39).u32(24).u32(1).u32(0).u32(kFill).u32(0);      // EMR_CREATEBRUSHINDIRECT, handle 1
    body.u32(37).u32(12).u32(1);                                // EMR_SELECTOBJECT handle 1
    body.u32(37).u32(12).u32(0x80000008);                       // EMR_SELECTOBJECT NULL_PEN
    body.u32(43).u32(24).u32(shape.left()).u32(shape.top()).u32(shape.left() + shape.width())
        .u32(shape.top() + shape.height());                       // EMR_RECTANGLE
    body.u32(14).u32(20).u32(0).u32(16).u32(20);                 // EMR_EOF
    Le head;
    head.u32(1).u32(88);
    head.u32(shape.left()).u32(shape.top()).u32(shape.right()).u32(shape.bottom());   // bounds, inclusive
    head.u32(0).u32(0).u32(frameW).u32(frameH);                  // frame, 0.01 mm
    head.u32(0x464D4520).u32(0x10000).u32(88 + body.bytes.size()).u32(6);
    head.u16(2).u16(0).u32(0).u32(0).u32(0);                     // handles, reserved, description, palette
    head.u32(1920).u32(1080).u32(508).u32(286);                  // reference device: pixels, millimetres
    return head.bytes + body.bytes;
}

// A 3 x 2 GIF, all red (two palette entries, a graphic control extension, one image).
QByteArray gifFixture()
{
    return QByteArray::fromHex("474946383961030002"
                               "00f00000ff0000000000"
                               "21f90400000000002c000000000300020000"
                               "0202845f00"
                               "3b");
}

QByteArray jpegFixture() { return written(filled(40, 30, qRgb(0x20, 0x90, 0xD0)), "jpg", 95); }

// The JPEG fixture with its frame header changed (height and width).
QByteArray jpegWithSize(int w, int h)
{
    QByteArray j = jpegFixture();
    const qsizetype sof = j.indexOf(QByteArray::fromHex("ffc0"));
    Q_ASSERT(sof > 0);
    qToBigEndian<quint16>(quint16(h), j.data() + sof + 5);
    qToBigEndian<quint16>(quint16(w), j.data() + sof + 7);
    return j;
}

QString jpegError(int code) { return QStringLiteral("JPEG error #%1").arg(code); }

} // namespace

class TstKepesDekodolo : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void metafileBitmapUpright();
    void metafileDrawingKeepsItsPlace_data();
    void metafileDrawingKeepsItsPlace();
    void noPicture_data();
    void noPicture();
    void rejected_data();
    void rejected();
};

void TstKepesDekodolo::decodes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("centre");
    QTest::addColumn<int>("tolerance");

    const QRgb fill = qRgb(0x12, 0x34, 0x56);
    QTest::newRow("bitmap") << written(filled(7, 5, fill), "bmp") << int(PictureKind::Bitmap) << QSize(7, 5) << fill << 0;
    QTest::newRow("placeable metafile") << wmfFixture() << int(PictureKind::Metafile) << QSize(96, 48) << fill << 0;
    // The same drawing at 576 units per inch is bigger on screen: 1440 / 576 x 96 = 240 pixels.
    QTest::newRow("metafile, 576 units per inch")
        << wmfFixture(576) << int(PictureKind::Metafile) << QSize(240, 120) << fill << 0;
    QTest::newRow("jpeg") << jpegFixture() << int(PictureKind::Jpeg) << QSize(40, 30) << qRgb(0x20, 0x90, 0xD0) << 6;
    QTest::newRow("icon") << written(filled(16, 16, fill), "ico") << int(PictureKind::Icon) << QSize(16, 16) << fill << 0;
    QTest::newRow("enhanced metafile") << emfFixture() << int(PictureKind::EnhancedMetafile) << QSize(96, 48) << fill << 0;
    QTest::newRow("gif") << gifFixture() << int(PictureKind::Gif) << QSize(3, 2) << qRgb(0xFF, 0, 0) << 0;
}

void TstKepesDekodolo::decodes()
{
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(QRgb, centre);
    QFETCH(int, tolerance);

    QCOMPARE(int(pictureKind(data)), kind);
    const QImage image = decodePicture(data);
    QCOMPARE(image.size(), size);
    const QColor got = image.pixelColor(size.width() / 2, size.height() / 2);
    const QColor want(centre);
    QVERIFY2(std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
                 std::abs(got.blue() - want.blue()) <= tolerance && got.alpha() == 255,
             qPrintable(QStringLiteral("centre %1, expected %2").arg(got.name(QColor::HexArgb), want.name())));
}

// A bitmap inside a metafile keeps its rows the right way up and its exact colours.
void TstKepesDekodolo::metafileBitmapUpright()
{
    const QImage image = decodePicture(wmfFixture(1440, 1440, 720, true));
    QCOMPARE(image.size(), QSize(96, 48));
    QCOMPARE(image.pixel(20, 10), qRgb(0xFF, 0, 0));
    QCOMPARE(image.pixel(76, 10), qRgb(0, 0xFF, 0));
    QCOMPARE(image.pixel(20, 38), qRgb(0, 0, 0xFF));
    QCOMPARE(image.pixel(76, 38), qRgb(0xFF, 0xFF, 0xFF));
}

// The metafile's window (frame) fills the picture, not the extent of what is drawn: a rectangle in
// the top right quarter stays there, the rest stays transparent.
void TstKepesDekodolo::metafileDrawingKeepsItsPlace_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("placeable metafile") << wmfFixture(1440, 1440, 1440, false, QRect(720, 0, 720, 720));
    QTest::newRow("enhanced metafile") << emfFixture(2540, 2540, QRect(48, 0, 48, 48));
}

void TstKepesDekodolo::metafileDrawingKeepsItsPlace()
{
    QFETCH(QByteArray, data);
    const QImage image = decodePicture(data);
    QCOMPARE(image.size(), QSize(96, 96));
    QCOMPARE(image.pixel(72, 24), qRgb(0x12, 0x34, 0x56));
    QCOMPARE(qAlpha(image.pixel(24, 72)), 0);
    QCOMPARE(qAlpha(image.pixel(24, 24)), 0);
    QCOMPARE(qAlpha(image.pixel(72, 72)), 0);
}

void TstKepesDekodolo::noPicture_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("B");
    QTest::newRow("png") << written(filled(4, 4, qRgb(1, 2, 3)), "png");
    QTest::newRow("unknown word") << QByteArray("ZZ whatever follows");
    // The word is read little-endian: the JPEG marker the wrong way round is nothing.
    QTest::newRow("jpeg marker swapped") << QByteArray::fromHex("d8ffe000104a464946");
}

void TstKepesDekodolo::noPicture()
{
    QFETCH(QByteArray, data);
    QCOMPARE(pictureKind(data), PictureKind::None);
    QVERIFY(decodePicture(data).isNull());
}

void TstKepesDekodolo::rejected_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");   // the whole message for JPEG, its start otherwise

    QTest::newRow("jpeg: start marker only") << QByteArray::fromHex("ffd8") << jpegError(JERR_NO_IMAGE);
    QTest::newRow("jpeg: zero width") << jpegWithSize(0, 30) << jpegError(JERR_EMPTY_IMAGE);
    // A header that asks for 60000 x 60000 pixels (14 GB) is refused before anything is allocated.
    QTest::newRow("jpeg: too big") << jpegWithSize(60000, 60000) << jpegError(JERR_IMAGE_TOO_BIG);
    QTest::newRow("bitmap: damaged") << QByteArray("BM\x10\x00\x00\x00garbage", 13) << QStringLiteral("Bitmap image is not valid");
    // An MPEG film begins with 00 00: as a picture it is a damaged icon.
    QTest::newRow("icon: mpeg bytes") << QByteArray::fromHex("000001ba2100010001800001") << QStringLiteral("Icon image is not valid");
    QTest::newRow("gif: truncated") << gifFixture().left(12) << QStringLiteral("GIF image is not valid");
    QTest::newRow("metafile: no placeable key") << QByteArray::fromHex("d7cd000000000000") << QStringLiteral("Metafile is not valid");
    QTest::newRow("metafile: records garbage")
        << wmfFixture().left(40) + QByteArray(30, '\xff') << QStringLiteral("Metafile is not valid");
    QTest::newRow("metafile: absurd size") << wmfFixture(1, 32767, 32767) << QStringLiteral("Metafile is not valid (size");
    QTest::newRow("enhanced metafile: no signature")
        << QByteArray::fromHex("01000000") + QByteArray(100, '\0') << QStringLiteral("Metafile is not valid");
}

void TstKepesDekodolo::rejected()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    try {
        decodePicture(data);
        QFAIL("decoded without complaint");
    } catch (const PictureDecodeError &e) {
        if (message.startsWith(QLatin1String("JPEG")))
            QCOMPARE(e.message(), message);
        else
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

QTEST_MAIN(TstKepesDekodolo)
#include "tst_kepes_dekodolo.moc"
