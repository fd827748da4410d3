// The bank-file decoder against the fixture packer, fixed byte vectors that pin the format, and the
// refusal of damaged files.
#include "BankFixture.h"
#include "import/Huffmann.h"
#include "tools/BankPacker.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

using bankpack::Op;

namespace {

QByteArray toBytes(const std::vector<uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

QByteArray sha256(const QByteArray &b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

// Text that looks like a bank: Hungarian words in code page 1250, line ends, field ends, numbers.
QByteArray bankLikeText(qsizetype size, quint32 seed)
{
    static const char *words[] = {"[KERDESEK]", "###", "A", "jármű", "vezetője", "köteles", "útkereszteződés",
                                  "előtt", "megállni", "Igen", "Nem", "sebesség", "km/h", "gyalogos", "kerékpár"};
    QRandomGenerator rng(seed);
    QByteArray out;
    while (out.size() < size + size / 4) {
        out += QByteArray(words[rng.bounded(int(std::size(words)))]);
        out += rng.bounded(5) == 0 ? QByteArray("\r\n") : QByteArray(" ");
        if (rng.bounded(7) == 0)
            out += QByteArray::number(rng.bounded(100000));
    }
    // The code page of the bank, not UTF-8: fold the two-byte forms to single bytes.
    out.replace("á", "\xe1").replace("ű", "\xfb").replace("ő", "\xf5").replace("ö", "\xf6").replace("é", "\xe9").replace("ü", "\xfc");
    out.truncate(size);
    return out;
}

} // namespace

class TestHuffmann : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void goldenVectors_data();
    void goldenVectors();
    void goldenStreamsAcrossRebuild();
    void damagedFiles_data();
    void damagedFiles();
    void impossibleLengthAllocatesNothing();
    void kitomoritReadsFromTheStart();
    void kitomoritRaisesOnDamage();
};

// Every size class the decoder's buffers and ring care about, and texts long enough (more than
// 32768 - 314 symbols) to make both sides rebuild the tree, some of them several times.
void TestHuffmann::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("line") << QByteArray("Hi\r\n");
    QTest::newRow("59 spaces") << QByteArray(59, ' ');
    QTest::newRow("61 spaces") << QByteArray(61, ' ');
    QTest::newRow("one repeated byte, 1000") << QByteArray(1000, 'a');
    QTest::newRow("random 4035") << randomBytes(4035, 1);
    QTest::newRow("random 4097") << randomBytes(4097, 2);
    QTest::newRow("bank text 10239") << bankLikeText(10239, 3);
    QTest::newRow("bank text 10241") << bankLikeText(10241, 4);
    QTest::newRow("bank text 64 KB") << bankLikeText(65536, 5);
    QTest::newRow("random 100 KB (literals, rebuilds)") << randomBytes(100000, 6);
    QTest::newRow("bank text 3 MB (copies, rebuilds)") << bankLikeText(3 << 20, 7);
    // A long run makes one symbol dominate the tree; the rare bytes after it get codes deeper than
    // 16 bits, which a 16-bit code register would mangle.
    QByteArray skewed(300000, 'e');
    for (int i = 0; i < 256; ++i)
        skewed += char(i);
    QTest::newRow("skewed tree, deep codes") << skewed;
    QTest::newRow("all zero bytes") << QByteArray(5000, '\0');
}

void TestHuffmann::roundTrip()
{
    QFETCH(QByteArray, text);
    const QByteArray file = BankFixture::pack(text);
    QCOMPARE(file.size() >= 4, true);
    const Huffmann::Result r = Huffmann::decode(file);
    QCOMPARE(Huffmann::statusText(r.status), Huffmann::statusText(Huffmann::Status::Ok));
    QCOMPARE(r.data.size(), text.size());
    QVERIFY(r.data == text);
}

// Byte streams worked out independently of both implementations. Each op: 'L' + byte, or
// 'C' + length + position (position = distance - 1, as the decoder reads it).
void TestHuffmann::goldenVectors_data()
{
    QTest::addColumn<QList<QList<int>>>("ops");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("one literal") << QList<QList<int>>{{'L', 'A'}} << QByteArray::fromHex("01000000e680") << QByteArray("A");
    QTest::newRow("60 spaces from the prefilled ring") << QList<QList<int>>{{'C', 60, 0}}
                                                       << QByteArray::fromHex("3c000000c50000") << QByteArray(60, ' ');
    QTest::newRow("overlapping copy repeats the pattern")
        << QList<QList<int>>{{'L', 'A'}, {'L', 'B'}, {'L', 'C'}, {'C', 9, 2}}
        << QByteArray::fromHex("0c000000e6f3b9f24020") << QByteArray("ABCABCABCABC");
    QTest::newRow("line end") << QList<QList<int>>{{'L', 'H'}, {'L', 'i'}, {'L', '\r'}, {'L', '\n'}}
                              << QByteArray::fromHex("04000000ea7d733960") << QByteArray("Hi\r\n");
    QTest::newRow("far position, 8-bit prefix") << QList<QList<int>>{{'C', 3, 4000}}
                                                 << QByteArray::fromHex("030000008cfe80") << QByteArray(3, ' ');
    QTest::newRow("empty") << QList<QList<int>>{} << QByteArray::fromHex("00000000") << QByteArray();
}

void TestHuffmann::goldenVectors()
{
    QFETCH(QList<QList<int>>, ops);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    std::vector<Op> script;
    for (const auto &o : ops)
        script.push_back(o[0] == 'L' ? Op::literal(uint8_t(o[1])) : Op::copyOf(o[1], o[2] + 1));
    QCOMPARE(toBytes(bankpack::packOps(script)).toHex(), file.toHex());
    const Huffmann::Result r = Huffmann::decode(file);
    QVERIFY(r.ok());
    QCOMPARE(r.data, text);
}

// Long streams whose hashes were fixed independently: a tree rebuild after 32454 symbols, and copies
// of every prefix-code class decoded right after a rebuild.
void TestHuffmann::goldenStreamsAcrossRebuild()
{
    std::vector<Op> literals;
    QByteArray literalText;
    for (int i = 0; i < 40000; ++i) {
        literals.push_back(Op::literal(uint8_t((i * 7 + 3) & 0xFF)));
        literalText += char((i * 7 + 3) & 0xFF);
    }
    const QByteArray file1 = toBytes(bankpack::packOps(literals));
    QCOMPARE(file1.size(), 40083);
    QCOMPARE(sha256(file1), QByteArray("d7819f9289f2b03f4583feeecbc83f02e4b12ae68a1baec616c0695254ae27b6"));
    QCOMPARE(Huffmann::decode(file1).data, literalText);

    std::vector<Op> script(literals.begin(), literals.begin() + 33000);
    for (int i = 0; i < 10; ++i)
        script.push_back(Op::copyOf(60, 1));
    script.push_back(Op::copyOf(3, 4095));
    script.push_back(Op::copyOf(17, 101));
    script.push_back(Op::copyOf(60, 4001));
    const QByteArray file2 = toBytes(bankpack::packOps(script));
    QCOMPARE(file2.size(), 33116);
    QCOMPARE(sha256(file2), QByteArray("8d1949fa3721f3332f60ec76eaaa74215dcbe9742893d32fc2f423da006d5a73"));
    const Huffmann::Result r = Huffmann::decode(file2);
    QVERIFY(r.ok());
    QCOMPARE(r.data.size(), 33680);
    QCOMPARE(sha256(r.data), QByteArray("b011d25e935be2bf4097e57bc69ee7cbc57e1e4a80a531762d9ff4a1e4833d1d"));
}

void TestHuffmann::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    using S = Huffmann::Status;
    const QByteArray goodText = bankLikeText(20000, 11);
    const QByteArray good = BankFixture::pack(goodText);
    const qint32 n = qint32(goodText.size());
    auto withLength = [](QByteArray f, qint32 len) { qToLittleEndian(len, f.data()); return f; };

    QTest::newRow("empty file") << QByteArray() << int(S::ShortHeader);
    QTest::newRow("three bytes") << QByteArray::fromHex("010000") << int(S::ShortHeader);
    QTest::newRow("negative length") << QByteArray::fromHex("00000080e680") << int(S::NegativeLength);
    QTest::newRow("length -1") << QByteArray::fromHex("ffffffff00") << int(S::NegativeLength);
    QTest::newRow("2^31-1 from one byte") << QByteArray::fromHex("ffffff7f00") << int(S::ImpossibleLength);
    QTest::newRow("length only, no code") << QByteArray::fromHex("01000000") << int(S::ImpossibleLength);
    QTest::newRow("zero length with trailing bytes") << QByteArray::fromHex("00000000e680") << int(S::Overlong);
    QTest::newRow("last byte cut off") << good.chopped(1) << int(S::Truncated);
    QTest::newRow("half the code cut off") << good.left(good.size() / 2) << int(S::Truncated);
    QTest::newRow("one byte appended") << good + '\0' << int(S::Overlong);
    // Whether a wrong length shows as running out of code, leftover code or a copy past the end
    // depends on the stream's last symbols: any refusal will do (-1).
    QTest::newRow("length one too long") << withLength(good, n + 1) << -1;
    QTest::newRow("length one too short") << withLength(good, n - 1) << -1;
    QTest::newRow("last copy past the length") << QByteArray::fromHex("3b000000c50000") << int(S::Overshoot);
}

void TestHuffmann::damagedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    const Huffmann::Result r = Huffmann::decode(file);
    if (status < 0)
        QVERIFY2(!r.ok(), "a damaged file decoded");
    else
        QCOMPARE(Huffmann::statusText(r.status), Huffmann::statusText(Huffmann::Status(status)));
}

// A few bytes claiming two gigabytes must be refused before any work or allocation.
void TestHuffmann::impossibleLengthAllocatesNothing()
{
    QByteArray file = QByteArray::fromHex("ffffff7f") + QByteArray(1000, '\xff');
    QElapsedTimer t;
    t.start();
    const Huffmann::Result r = Huffmann::decode(file);
    QCOMPARE(int(r.status), int(Huffmann::Status::ImpossibleLength));
    QVERIFY(r.data.capacity() == 0);
    // Random code claiming its maximum decodes to junk but stops within the input's worth of bits.
    QByteArray junk = randomBytes(4000, 12);
    qToLittleEndian(qint32(Huffmann::maxOutputFor(junk.size())), junk.data());
    const Huffmann::Result j = Huffmann::decode(junk);
    QVERIFY(!j.ok());
    QVERIFY(j.data.size() <= Huffmann::maxOutputFor(junk.size()));
}

void TestHuffmann::kitomoritReadsFromTheStart()
{
    const QByteArray text = bankLikeText(30000, 13);
    QByteArray file = BankFixture::pack(text);
    QBuffer input(&file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    input.seek(input.size());   // the position left by whoever read it before
    const std::unique_ptr<QBuffer> out = Kitomorit(input);
    QCOMPARE(out->pos(), qint64(0));
    QCOMPARE(out->readAll(), text);
    QCOMPARE(input.isOpen(), true);
}

void TestHuffmann::kitomoritRaisesOnDamage()
{
    QByteArray file = BankFixture::pack(bankLikeText(5000, 14)).chopped(3);
    QBuffer input(&file);
    input.open(QIODevice::ReadOnly);
    try {
        Kitomorit(input);
        QFAIL("a truncated file decoded");
    } catch (const HuffmannError &e) {
        QCOMPARE(int(e.status()), int(Huffmann::Status::Truncated));
    }
}

QTEST_APPLESS_MAIN(TestHuffmann)
#include "tst_huffmann.moc"
