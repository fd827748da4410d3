// The bankpack tool as the build uses it for the demo bank: readable UTF-8 text with LF line ends in,
// a bank file whose decoded text is code page 1250 with CR LF out; a character the code page lacks is
// refused without leaving a file.
#include "import/Huffmann.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestBankPack : public QObject {
    Q_OBJECT
private slots:
    void packs_data();
    void packs();
};

void TestBankPack::packs_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("decoded");
    QTest::newRow("UTF-8 and LF to code page 1250 and CR LF")
        << QStringList{"--utf8", "--crlf"} << QByteArray("[KEPESITESEK]\n1\n###\nJármű ő\r\n###\n")
        << 0 << QByteArray("[KEPESITESEK]\r\n1\r\n###\r\nJ\xe1rm\xfb \xf5\r\n###\r\n");
    QTest::newRow("byte-order mark dropped") << QStringList{"--utf8"} << QByteArray("\xef\xbb\xbf[X]\n") << 0
                                             << QByteArray("[X]\n");
    QTest::newRow("bytes as they stand") << QStringList{} << QByteArray("a\xf5\nb") << 0 << QByteArray("a\xf5\nb");
    QTest::newRow("no code page form") << QStringList{"--utf8"} << QByteArray("ok \xc4\x81") << 1 << QByteArray();
}

void TestBankPack::packs()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, decoded);
    const QString tool = QStringLiteral(BUILD_DIR "/bankpack");
    if (!QFile::exists(tool))
        QSKIP("bankpack is not built");
    QTemporaryDir dir;
    QFile in(dir.filePath("bank.txt"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(input);
    in.close();
    const QString out = dir.filePath("bank.dat");
    QCOMPARE(QProcess::execute(tool, options + QStringList{in.fileName(), out}), exitCode);
    if (exitCode != 0) {
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(out + ".part"));
        return;
    }
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const Huffmann::Result r = Huffmann::decode(f.readAll());
    QVERIFY(r.ok());
    QCOMPARE(r.data, decoded);
}

QTEST_APPLESS_MAIN(TestBankPack)
#include "tst_bankpack.moc"
