// The colour scheme: bank letter to scheme, colours in $00BBGGRR order, and the button pictures.
#include "data/SzinBeallitas.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QtEndian>

namespace {

// Converting both sides to RGB32 makes picture comparisons pixel by pixel, whatever format each
// pixmap was held in.
QImage image(const QPixmap &p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

// Width, height and bits per pixel from a BMP file's header.
struct BmpHeader {
    // All three stay zero when the file cannot be read as a BMP, so a bad file fails the size and
    // bit-count comparisons instead of stopping the test.
    int width = 0, height = 0, bits = 0;
};
BmpHeader bmpHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Thirty bytes reach the bits-per-pixel field. Width is at offset 18 and height at 22, both
    // signed 32-bit little-endian, and bits per pixel is at 28 as an unsigned 16-bit value.
    const QByteArray head = f.read(30);
    // A short read or a missing "BM" signature gives the all-zero header.
    if (head.size() < 30 || !head.startsWith("BM"))
        return {};
    const auto *d = reinterpret_cast<const uchar *>(head.constData());
    return {qFromLittleEndian<qint32>(d + 18), qFromLittleEndian<qint32>(d + 22), qFromLittleEndian<quint16>(d + 28)};
}

using Kep = TSzinBeallitas::Kep;
// The eight pictures in raised/pressed pairs; schemeFromLetter takes each pressed value to be its
// raised value plus one.
const Kep kAll[] = {TSzinBeallitas::ValaszFel, TSzinBeallitas::ValaszLe, TSzinBeallitas::Kihagy,
                    TSzinBeallitas::KihagyLe,  TSzinBeallitas::Elore,    TSzinBeallitas::EloreLe,
                    TSzinBeallitas::Hatra,     TSzinBeallitas::HatraLe};

} // namespace

class TestSzinBeallitas : public QObject {
    Q_OBJECT
private slots:
    void schemeFromLetter_data();
    void schemeFromLetter();
    void colourByteOrder_data();
    void colourByteOrder();
    void colourText_data();
    void colourText();
    void undefinedScheme();
    void bitmapAndLabelGetTheSamePicture();
    void pictureFiles_data();
    void pictureFiles();
    void missingResourceThrows();
};

void TestSzinBeallitas::schemeFromLetter_data()
{
    // The letters cross over: "2" gives scheme 3 and "3" gives scheme 2. The text and light
    // colours are in $00BBGGRR form, and the suffix names the scheme's resource files.
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<quint32>("text");
    QTest::addColumn<quint32>("light");

    QTest::newRow("0 blue-grey") << "0" << 0 << "SZURKE" << 0x005C4436u << 0x00EBFFFFu;
    QTest::newRow("1 yellow") << "1" << 1 << "SARGA" << 0x001A344Eu << 0x00BFFFFFu;
    QTest::newRow("2 is red (scheme 3)") << "2" << 3 << "PIROS" << 0x0000006Au << 0x00E2EFEFu;
    QTest::newRow("3 is green (scheme 2)") << "3" << 2 << "ZOLD" << 0x00406C2Cu << 0x00DBFFEFu;
    QTest::newRow("4 no scheme") << "4" << -1 << "" << 0u << 0u;
    QTest::newRow("letter no scheme") << "x" << -1 << "" << 0u << 0u;
    QTest::newRow("empty no scheme") << "" << -1 << "" << 0u << 0u;
    QTest::newRow("negative no scheme") << "-1" << -1 << "" << 0u << 0u;
}

void TestSzinBeallitas::schemeFromLetter()
{
    QFETCH(QString, letter);
    QFETCH(int, scheme);
    QFETCH(QString, suffix);
    QFETCH(quint32, text);
    QFETCH(quint32, light);

    QCOMPARE(SemaBetubol(letter), scheme);
    // Rows without a scheme (-1) only check the letter mapping; nothing is built for them.
    if (scheme < 0)
        return;

    // 0x00C8F0F0 read as $00BBGGRR is R=0xF0, G=0xF0, B=0xC8, which is why the QColor below is
    // built in that order.
    const TSzinBeallitas s(quint8(scheme), 0x00C8F0F0);
    QCOMPARE(s.Sema(), quint8(scheme));
    QCOMPARE(s.SzovegSzin(), text);
    QCOMPARE(s.VilagosSzin(), light);
    QCOMPARE(s.HatterSzin(), 0x00C8F0F0u);
    QCOMPARE(s.GetHatterSzin(), QColor(0xF0, 0xF0, 0xC8));
    QCOMPARE(s.GetSzovegSzin(), SzinbolQColor(text));
    // Every picture is the scheme's own, and each pressed state differs from its raised one.
    for (Kep k : kAll) {
        const QImage expected = image(QPixmap(TSzinBeallitas::ResourcePath(k, suffix)));
        // A null image means the resource path did not load, and the failure message shows which
        // path.
        QVERIFY2(!expected.isNull(), qPrintable(TSzinBeallitas::ResourcePath(k, suffix)));
        QCOMPARE(image(s.kep(k)), expected);
    }
    for (Kep up : {TSzinBeallitas::ValaszFel, TSzinBeallitas::Kihagy, TSzinBeallitas::Elore, TSzinBeallitas::Hatra})
        QVERIFY(image(s.kep(up)) != image(s.kep(Kep(up + 1))));
}

void TestSzinBeallitas::colourByteOrder_data()
{
    // Each row pairs a stored number with the QColor it must give; in "all bytes differ",
    // 0x00123456 gives R=0x56, G=0x34, B=0x12, so any swap of channels shows.
    QTest::addColumn<quint32>("bbggrr");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("blue") << 0x00FF0000u << QColor(0, 0, 255);
    QTest::newRow("green") << 0x00008000u << QColor(0, 128, 0);
    QTest::newRow("bank default") << 0x00C8F0F0u << QColor(0xF0, 0xF0, 0xC8);
    QTest::newRow("all bytes differ") << 0x00123456u << QColor(0x56, 0x34, 0x12);
}

void TestSzinBeallitas::colourByteOrder()
{
    QFETCH(quint32, bbggrr);
    QFETCH(QColor, colour);
    QCOMPARE(SzinbolQColor(bbggrr), colour);
}

void TestSzinBeallitas::colourText_data()
{
    // Accepted forms are $, 0x, decimal and colour names in any case; "$FF" gives 0xFF. Rejected
    // are bare hex, a sign, more than eight hex digits and a high byte of FF.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    QTest::newRow("stored form") << "$00C8F0F0" << true << 0x00C8F0F0u;
    QTest::newRow("lower case") << "$00c8f0f0" << true << 0x00C8F0F0u;
    QTest::newRow("0x prefix") << "0x00C8F0F0" << true << 0x00C8F0F0u;
    QTest::newRow("decimal") << "13168880" << true << 0x00C8F0F0u;
    QTest::newRow("hex digits without a prefix") << "00c8f0f0" << false << 0u;
    QTest::newRow("colour name, any case") << "clwhite" << true << 0x00FFFFFFu;
    QTest::newRow("system colour code") << "$FF000005" << false << 0u;
    QTest::newRow("short") << "$FF" << true << 0xFFu;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("dollar only") << "$" << false << 0u;
    QTest::newRow("not hex") << "$00C8F0FG" << false << 0u;
    QTest::newRow("too long") << "$100C8F0F0" << false << 0u;
    QTest::newRow("sign") << "-1" << false << 0u;
}

void TestSzinBeallitas::colourText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    // The flag starts as the opposite of the expected result, so a call that never writes it fails
    // the second comparison.
    bool parsed = !ok;
    QCOMPARE(SzinSzovegbol(text, &parsed), value);
    QCOMPARE(parsed, ok);
}

// Any scheme number but 0..3: black colours, empty pictures, the background not kept, no exception.
void TestSzinBeallitas::undefinedScheme()
{
    const TSzinBeallitas s(4, 0x00C8F0F0);
    QCOMPARE(s.Sema(), quint8(4));
    QCOMPARE(s.HatterSzin(), 0u);
    QCOMPARE(s.SzovegSzin(), 0u);
    QCOMPARE(s.VilagosSzin(), 0u);
    QCOMPARE(s.GetHatterSzin(), QColor(Qt::black));
    for (Kep k : kAll)
        QVERIFY(s.kep(k).isNull());
    QLabel label;
    // A non-null pixmap is set first, so a null one afterwards proves KihagyGomb replaced it.
    label.setPixmap(QPixmap(5, 5));
    s.KihagyGomb(&label);
    QVERIFY(label.pixmap().isNull());
}

void TestSzinBeallitas::bitmapAndLabelGetTheSamePicture()
{
    const TSzinBeallitas s(1, 0x00C8F0F0);
    QPixmap bitmap;
    QLabel label;
    // One overload fills a QPixmap and the other sets a label; both must give the same picture.
    s.ValaszGombLe(bitmap);
    s.ValaszGombLe(&label);
    QVERIFY(!bitmap.isNull());
    QCOMPARE(image(label.pixmap()), image(bitmap));

    // The copy is the screen's own: painting on it leaves the scheme's picture as it was.
    const QImage before = image(s.kep(TSzinBeallitas::ValaszLe));
    bitmap.fill(Qt::magenta);
    QCOMPARE(image(s.kep(TSzinBeallitas::ValaszLe)), before);
}

void TestSzinBeallitas::pictureFiles_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bits");

    // Per scheme: the Valasz tile size, the Kihagy bar size with its bit depth, and the
    // Elore/Hatra arrow size.
    struct Row { const char *suffix; QSize tile, bar; int barBits; QSize arrow; };
    const Row rows[] = {
        {"SZURKE", {95, 95}, {296, 114}, 8, {83, 58}},
        {"SARGA", {151, 152}, {271, 107}, 24, {98, 58}},
        {"ZOLD", {95, 95}, {296, 114}, 8, {83, 58}},
        {"PIROS", {95, 95}, {296, 114}, 8, {83, 58}},
    };
    for (const Row &r : rows) {
        for (Kep k : kAll) {
            // The row name is the file name, the last '/' section of the resource path.
            const QString name = TSzinBeallitas::ResourcePath(k, QString::fromLatin1(r.suffix)).section('/', -1);
            QSize size = r.arrow;
            int bits = 24;
            // Arrows and tiles stay at 24 bits; only the Kihagy pair takes the bar's depth. For
            // example, SARGA's KihagyLe expects 271x107 at 24 bits and SZURKE's expects 296x114 at
            // 8.
            if (k == TSzinBeallitas::ValaszFel || k == TSzinBeallitas::ValaszLe)
                size = r.tile;
            else if (k == TSzinBeallitas::Kihagy || k == TSzinBeallitas::KihagyLe) {
                size = r.bar;
                bits = r.barBits;
            }
            QTest::newRow(qPrintable(name)) << QString::fromLatin1(r.suffix) << int(k) << size << bits;
        }
    }
}

// The screens lay the pictures out at these sizes, so the files must keep them.
void TestSzinBeallitas::pictureFiles()
{
    QFETCH(QString, suffix);
    QFETCH(int, picture);
    QFETCH(QSize, size);
    QFETCH(int, bits);
    // The temporary is destroyed at once; only its registration side effect is needed before the
    // path is opened.
    TSzinBeallitas(0, 0);   // registers the picture resources
    const QString path = TSzinBeallitas::ResourcePath(Kep(picture), suffix);
    const BmpHeader h = bmpHeader(path);
    QCOMPARE(QSize(h.width, h.height), size);
    QCOMPARE(h.bits, bits);
}

void TestSzinBeallitas::missingResourceThrows()
{
    TSzinBeallitas(0, 0);   // registers the picture resources once
    // With the resources removed, building a scheme must fail. The guard registers them again when
    // the function returns, including the return inside QFAIL, so later tests still find the
    // pictures.
    Q_CLEANUP_RESOURCE(resources);
    const auto reRegister = qScopeGuard([] { Q_INIT_RESOURCE(resources); });
    try {
        TSzinBeallitas s(2, 0x00C8F0F0);
        QFAIL("no exception without the pictures");
    } catch (const std::runtime_error &e) {
        // Scheme 2 uses the ZOLD suffix, and the exception names the first picture it could not
        // find.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Resource VALASZ_GOMB_ZOLD_UP not found"));
    }
}

QTEST_MAIN(TestSzinBeallitas)
#include "tst_szinbeallitas.moc"
