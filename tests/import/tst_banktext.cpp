// The text level of a question bank: code page, lines, headers, fields, integers and the record
// reader that turns a bank text into procedure calls. No database involved.
#include "import/BankText.h"

#include <QDir>
#include <QTest>

using namespace BankText;

namespace {

// Decodes a UTF-8 literal and cuts it with splitLines, so that tests written with CR LF line ends
// get the same line list the Reader is given.
QStringList lines(const char *utf8)
{
    return splitLines(QString::fromUtf8(utf8));
}

// One procedure call produced by the reader: the section's procedure name, read as Latin-1, and
// the parameters in the order they are bound.
struct Call {
    QString procedure;
    QVariantList parameters;
};

// Steps a Reader to its end and keeps a Call for each step that yields a record. Steps that return
// no value, such as a header followed by another header, add nothing. The user number becomes the
// second parameter of each bank call (see readsEverySection).
QList<Call> readAll(const QStringList &text, int user = 7)
{
    Reader reader(text, user);
    QList<Call> calls;
    while (!reader.atEnd())
        if (auto r = reader.step())
            calls.append({QString::fromLatin1(r->section->procedure), r->parameters});
    return calls;
}

// A null QVariant that still carries the Int type. It stands for an empty integer field, which
// must stay distinguishable from an empty text field.
const QVariant kNullInt = QVariant(QMetaType(QMetaType::Int));

} // namespace

// Each *_data slot adds columns and rows, and the slot of the same name then runs once per row,
// reading that row with QFETCH.
class TestBankText : public QObject {
    Q_OBJECT
private slots:
    void splitsLines_data();
    void splitsLines();
    void decodesCodePage1250();
    void headers_data();
    void headers();
    void integers_data();
    void integers();
    void joinsFieldLines_data();
    void joinsFieldLines();
    void readsEverySection();
    void bankKeyFollowsTheLatestBankRecord();
    void emptyAndHeaderOnlyTexts_data();
    void emptyAndHeaderOnlyTexts();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void stepsLikeTheGauge();
    void attachmentFolders_data();
    void attachmentFolders();
    void attachmentFiles_data();
    void attachmentFiles();
};

void TestBankText::splitsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // The splitting rules: CR LF, a lone CR and a lone LF each end a line. A final line end opens
    // no new line, so "A\r\n" gives one line and "A\r\n\r\n" gives "A" and "". LF followed by CR
    // counts as two ends, leaving an empty line between them.
    QTest::newRow("CR LF") << "A\r\nB" << QStringList{"A", "B"};
    QTest::newRow("final line end adds nothing") << "A\r\n" << QStringList{"A"};
    QTest::newRow("final empty line") << "A\r\n\r\n" << QStringList{"A", ""};
    QTest::newRow("only a line end") << "\r\n" << QStringList{""};
    QTest::newRow("nothing") << "" << QStringList{};
    QTest::newRow("CR alone and LF alone") << "A\rB\nC\r\n" << QStringList{"A", "B", "C"};
    QTest::newRow("LF then CR is two ends") << "A\n\rB" << QStringList{"A", "", "B"};
}

void TestBankText::splitsLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(splitLines(text), expected);
}

void TestBankText::decodesCodePage1250()
{
    // ő ű Ő Ű € Š and a zero byte that ends the text.
    const QByteArray bytes("\xf5\xfb\xd5\xdb\x80\x8a\r\nx\0junk", 12);
    // The explicit size of 12 keeps the zero byte and the trailing "junk" inside the array. The
    // expected text stops at x, so decoding ends at the zero byte.
    QCOMPARE(decodeCp1250(bytes), QString::fromUtf8("őűŐŰ€Š\r\nx"));
    // Bytes that code page 1250 leaves undefined make both decoders throw FormatError. They are
    // placed after "ok " so that the refusal does not depend on the byte coming first.
    for (char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'}) {
        const QByteArray b = QByteArray("ok ") + undefined;
        QVERIFY_THROWS_EXCEPTION(FormatError, decodeCp1250(b));
        QVERIFY_THROWS_EXCEPTION(FormatError, decodeCp1250WithIconv(b));
    }
    // Both converters agree on every byte.
    for (int b = 1; b < 256; ++b) {
        // Each byte from 1 to 255 goes through both decoders, and a refusal is turned into the
        // marker "refused". The two must therefore agree both on the decoded text and on which
        // bytes they reject. Byte zero is left out because it ends the text.
        const QByteArray one(1, char(b));
        QString viaQt, viaIconv;
        try { viaQt = decodeCp1250(one); } catch (const FormatError &) { viaQt = "refused"; }
        try { viaIconv = decodeCp1250WithIconv(one); } catch (const FormatError &) { viaIconv = "refused"; }
        QVERIFY2(viaQt == viaIconv, qPrintable(QString::number(b, 16)));
    }
}

void TestBankText::headers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("header");
    // A header is a line that starts with '[' and ends with ']', with nothing before or after. An
    // empty name still counts, and spaces are not trimmed.
    QTest::newRow("known") << "[KERDESEK]" << true;
    QTest::newRow("empty name") << "[]" << true;
    QTest::newRow("trailing space") << "[KERDESEK] " << false;
    QTest::newRow("leading space") << " [KERDESEK]" << false;
    QTest::newRow("lone bracket") << "[" << false;
    QTest::newRow("unclosed") << "[KERDESEK" << false;
}

void TestBankText::headers()
{
    QFETCH(QString, line);
    QFETCH(bool, header);
    QCOMPARE(isHeader(line), header);
}

void TestBankText::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    // Only plain decimal text is accepted: an optional sign followed by ASCII digits, anywhere
    // within the 32-bit range. Overflow, spaces, hex, control characters and other scripts' digits
    // are refused rather than cut off or wrapped.
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("negative") << "-12" << true << -12;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    // The value is written through a long long, because 2147483648 alone does not fit in int
    // before it is negated.
    QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("long overflow") << "99999999999999999999999" << false << 0;
    QTest::newRow("letter") << "12a" << false << 0;
    QTest::newRow("trailing space") << "12 " << false << 0;
    QTest::newRow("leading space") << " 12" << false << 0;
    QTest::newRow("hex") << "0x1F" << false << 0;
    QTest::newRow("CR inside") << "1\r2" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("path") << "../1" << false << 0;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٢") << false << 0;
}

void TestBankText::integers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto v = parseInteger(text);
    // parseInteger returns an optional. The value is compared only for accepted rows, since
    // refused rows carry a placeholder 0.
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

// The second field of a [KEPESITESEK] record, made of the given lines.
void TestBankText::joinsFieldLines_data()
{
    // Lines of one field are joined with a lone CR. An empty first line is dropped, but inner and
    // trailing empty lines are kept: {"A", "", "B"} gives "A\r\rB". Once a field has begun, a line
    // shaped like a header is field text.
    QTest::addColumn<QStringList>("fieldLines");
    QTest::addColumn<QString>("value");
    QTest::newRow("one line") << QStringList{"A"} << "A";
    QTest::newRow("two lines joined with CR only") << QStringList{"A", "B"} << "A\rB";
    QTest::newRow("inner empty line kept") << QStringList{"A", "", "B"} << "A\r\rB";
    QTest::newRow("leading empty line dropped") << QStringList{"", "A"} << "A";
    QTest::newRow("trailing empty line kept") << QStringList{"A", ""} << "A\r";
    QTest::newRow("only an empty line") << QStringList{""} << "";
    QTest::newRow("no line at all") << QStringList{} << "";
    QTest::newRow("a later line of header form is text") << QStringList{"A", "[KERDESEK]"} << "A\r[KERDESEK]";
}

void TestBankText::joinsFieldLines()
{
    QFETCH(QStringList, fieldLines);
    QFETCH(QString, value);
    // Wraps the field lines into a whole [KEPESITESEK] record: header, key 1, its ###, the field
    // lines, and a closing ###.
    const QStringList text = QStringList{"[KEPESITESEK]", "1", "###"} + fieldLines + QStringList{"###"};
    const QList<Call> calls = readAll(text);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].parameters, (QVariantList{1, value}));
    // The driver binds a null string as NULL; an empty field is the empty text.
    QVERIFY(!calls[0].parameters[1].toString().isNull());
}

void TestBankText::readsEverySection()
{
    // One record under each of the ten known sections, including empty integer and text fields and
    // a key with leading zeros.
    const QStringList text = lines(
        "[SZUKITETT_KERDESBANKOK]\r\n12\r\n###\r\nDemó\r\n###\r\np\r\n###\r\nv\r\n###\r\ng\r\n###\r\n10\r\n###\r\n"
        "30\r\n###\r\n1\r\n###\r\n$00C8F0F0\r\n###\r\na@b.hu\r\n###\r\n"
        "[KEPESITESEK]\r\n1\r\n###\r\nJármű\r\n###\r\n"
        "[KATEGORIAK]\r\n2\r\n###\r\n1\r\n###\r\nB\r\n###\r\n"
        "[VIZSGATARGYAK]\r\n3\r\n###\r\n2\r\n###\r\nKRESZ\r\n###\r\nK\r\n###\r\n10\r\n###\r\n25\r\n###\r\n"
        "75\r\n###\r\n65\r\n###\r\nI\r\n###\r\nN\r\n###\r\nI\r\n###\r\n480\r\n###\r\n1\r\n###\r\n\r\n###\r\n"
        "[KERDESCSOPORTOK]\r\n4\r\n###\r\n3\r\n###\r\nG1\r\n###\r\n1\r\n###\r\n4\r\n###\r\n3\r\n###\r\n"
        "[MAGYARAZATOK]\r\n5\r\n###\r\nelső\r\n###\r\n\r\n###\r\n"
        "[KERDESEK]\r\n6\r\n###\r\n4\r\n###\r\n\r\n###\r\n1\r\n###\r\n1\r\n###\r\nKérdés?\r\n###\r\nI\r\n###\r\n"
        "0\r\n###\r\n3\r\n###\r\n0\r\n###\r\n60\r\n###\r\nV1\r\n###\r\n5\r\n###\r\n"
        "[VALASZOK]\r\n7\r\n###\r\n6\r\n###\r\nIgen\r\n###\r\nI\r\n###\r\n3\r\n###\r\n"
        "[CSATOLASOK]\r\n007\r\n###\r\n6\r\n###\r\n"
        "[KAT_OSSZERENDELES]\r\nB\r\n###\r\n2\r\n###\r\nB kategória\r\n###\r\n");
    const QList<Call> calls = readAll(text, 7);
    // One call per record; header lines produce no call of their own.
    QCOMPARE(calls.size(), 10);
    // The reader adds parameters that are not in the text. The bank call gets the user (7) after
    // its key, and the subject call gets the latest bank key (12) after its own. Empty integer
    // fields become a typed null, an empty text field stays "", and "007" becomes 7.
    const QList<QPair<QString, QVariantList>> expected = {
        {"P_UJ_SZUKITETT_KERDESBANKOK", {12, 7, u"Demó"_qs, "p", "v", "g", 10, 30, "1", "$00C8F0F0", "a@b.hu"}},
        {"P_UJ_KEPESITESEK", {1, u"Jármű"_qs}},
        {"P_UJ_KATEGORIAK", {2, 1, "B"}},
        {"P_UJ_VIZSGATARGYAK", {3, 12, 2, "KRESZ", "K", 10, 25, 75, 65, "I", "N", "I", 480, 1, kNullInt}},
        {"P_UJ_KERDESCSOPORTOK", {4, 3, "G1", 1, 4, 3}},
        {"P_UJ_MAGYARAZATOK", {5, u"első"_qs, ""}},
        {"P_UJ_KERDESEK", {6, 4, kNullInt, 1, 1, u"Kérdés?"_qs, "I", 0, 3, 0, 60, "V1", 5}},
        {"P_UJ_VALASZOK", {7, 6, "Igen", "I", 3}},
        {"P_UJ_CSATOLASOK", {7, 6}},
        {"P_UJ_KAT_OSSZERENDELES", {"B", 2, u"B kategória"_qs}},
    };
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(calls[i].procedure, expected[i].first);
        QCOMPARE(calls[i].parameters.size(), expected[i].second.size());
        for (int p = 0; p < expected[i].second.size(); ++p) {
            const QVariant &got = calls[i].parameters[p];
            const QVariant &want = expected[i].second[p];
            // Parameters are compared only by null-ness and string form, so 10 and "10" match
            // here. The type of a value is checked only for the null integer below.
            QVERIFY2(got.isNull() == want.isNull() && got.toString() == want.toString(),
                     qPrintable(QStringLiteral("%1 parameter %2: %3").arg(calls[i].procedure).arg(p).arg(got.toString())));
        }
    }
    // A NULL integer stays typed, so the driver binds it as an integer.
    QCOMPARE(calls[3].parameters[14].metaType().id(), int(QMetaType::Int));
}

void TestBankText::bankKeyFollowsTheLatestBankRecord()
{
    QStringList text;
    auto bank = [&](const QString &key) {
        // A bank record has ten fields (the key and nine empty ones), matching the ten text fields
        // of the bank call in readsEverySection. A subject record has fourteen.
        text << "[SZUKITETT_KERDESBANKOK]" << key << "###";
        for (int i = 0; i < 9; ++i)
            text << "###";
    };
    auto subject = [&](const QString &key) {
        text << "[VIZSGATARGYAK]" << key << "###";
        for (int i = 0; i < 13; ++i)
            text << "###";
    };
    bank("1");
    subject("10");
    subject("11");
    bank("2");
    subject("20");
    QList<int> keys;
    for (const Call &c : readAll(text))
        if (c.procedure == "P_UJ_VIZSGATARGYAK")
            keys << c.parameters[1].toInt();
    // Each subject takes the key of the bank record read most recently before it: 10 and 11 follow
    // bank 1, and 20 follows bank 2.
    QCOMPARE(keys, (QList<int>{1, 1, 2}));
}

void TestBankText::emptyAndHeaderOnlyTexts_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<QString>("section");
    // After a full read, currentSection is the last header seen, brackets included, or empty when
    // there was none. A header with no record after it, even an unknown or empty one, is accepted.
    QTest::newRow("no lines") << QStringList{} << "";
    QTest::newRow("headers only, one unknown and empty") << QStringList{"[KEPESITESEK]", "[]", "[KERDESEK]"} << "[KERDESEK]";
    QTest::newRow("header on the last line") << QStringList{"[KEPESITESEK]", "1", "###", "x", "###", "[VALASZOK]"} << "[VALASZOK]";
}

void TestBankText::emptyAndHeaderOnlyTexts()
{
    QFETCH(QStringList, text);
    QFETCH(QString, section);
    Reader reader(text, 1);
    while (!reader.atEnd())
        reader.step();
    QCOMPARE(reader.currentSection(), section);
}

// Every kind of file error, with the line it is reported at.
void TestBankText::refusesBadFiles_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("line");
    const QStringList kep = {"[KEPESITESEK]", "1", "###", "x", "###"};
    // A valid bank record, placed after the subject in the "subject before any bank" row, so that
    // it comes too late for it.
    const QStringList bank = QStringList{"[SZUKITETT_KERDESBANKOK]", "1", "###"} + QStringList(9, "###");
    // Lines are counted from 1 here. The error is reported at the first offending line: the empty
    // line itself, the unclosed field's line, the first line of a two-line integer, or the ###
    // that closes a bad or missing field.
    QTest::newRow("record before any header") << QStringList{"1", "###", "x", "###"} << 1;
    QTest::newRow("record under an unknown header") << QStringList{"[ISMERETLEN]", "1", "###"} << 2;
    QTest::newRow("header name with a trailing space") << QStringList{"[KEPESITESEK] ", "1", "###", "x", "###"} << 1;
    QTest::newRow("empty line after a header") << QStringList{"[KEPESITESEK]", "", "1", "###", "x", "###"} << 2;
    QTest::newRow("empty line between records") << kep + QStringList{"", "2", "###", "y", "###"} << 6;
    QTest::newRow("empty line at the end") << kep + QStringList{""} << 6;
    QTest::newRow("last field without ###") << QStringList{"[KEPESITESEK]", "1", "###", "x"} << 4;
    QTest::newRow("too few fields") << QStringList{"[KATEGORIAK]", "1", "###", "2", "###"} << 5;
    QTest::newRow("letter in an integer") << QStringList{"[KEPESITESEK]", "12a", "###", "x", "###"} << 2;
    QTest::newRow("trailing space in an integer") << QStringList{"[KEPESITESEK]", "12 ", "###", "x", "###"} << 2;
    QTest::newRow("two-line integer") << QStringList{"[KATEGORIAK]", "1", "###", "1", "2", "###", "B", "###"} << 4;
    QTest::newRow("empty bank key") << QStringList{"[SZUKITETT_KERDESBANKOK]", "###"} + QStringList(9, "###") << 2;
    QTest::newRow("empty category key of a mapping")
        << QStringList{"[KAT_OSSZERENDELES]", "B", "###", "###", "x", "###"} << 4;
    QTest::newRow("subject before any bank")
        << QStringList{"[VIZSGATARGYAK]", "3", "###"} + QStringList(13, "###") + bank << 2;
    QTest::newRow("empty attachment key") << QStringList{"[CSATOLASOK]", "###", "4", "###"} << 2;
    QTest::newRow("attachment key leading out") << QStringList{"[CSATOLASOK]", "../../etc/x", "###", "4", "###"} << 2;
    QTest::newRow("attachment question key leading out") << QStringList{"[CSATOLASOK]", "1", "###", "4/../..", "###"} << 4;
}

void TestBankText::refusesBadFiles()
{
    QFETCH(QStringList, text);
    QFETCH(int, line);
    Reader reader(text, 1);
    try {
        while (!reader.atEnd())
            reader.step();
        // Reaching the end without an exception means the bad text was accepted.
        QFAIL("a bad file was read without an error");
    } catch (const FormatError &e) {
        QCOMPARE(int(e.line()), line);
    }
}

// Each step begins at the line the import's gauge shows, and a step takes a header together with the
// record after it.
void TestBankText::stepsLikeTheGauge()
{
    const QStringList text = {"[KEPESITESEK]", "1", "###", "x", "###", "2", "###", "y", "###", "[]", "[KATEGORIAK]"};
    Reader reader(text, 1);
    QList<qsizetype> starts;
    QList<bool> records;
    while (!reader.atEnd()) {
        // position() is a 0-based line index, whereas FormatError::line() counts from 1.
        starts << reader.position();
        records << reader.step().has_value();
    }
    QCOMPARE(starts, (QList<qsizetype>{0, 5, 9, 10}));
    QCOMPARE(records, (QList<bool>{true, true, false, false}));
}

// The folder beside the bank file, named after the file's name up to its first dot; dots in the
// folders above do not count.
void TestBankText::attachmentFolders_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("folder");
    // The folder is the bank file's absolute directory plus the file name up to its first dot,
    // with a trailing slash. A relative name is resolved against the current directory, so
    // "/x/bank.v2.dat" gives "/x/bank/".
    QTest::newRow("plain") << "/x/bankok/b2006.dat" << "/x/bankok/b2006/";
    QTest::newRow("dot in a folder name") << "/x/adat.regi/bank.dat" << "/x/adat.regi/bank/";
    QTest::newRow("hidden folder above") << "/home/u/.local/b.dat" << "/home/u/.local/b/";
    QTest::newRow("two dots in the name") << "/x/bank.v2.dat" << "/x/bank/";
    QTest::newRow("relative") << "b.dat" << QDir::currentPath() + "/b/";
}

void TestBankText::attachmentFolders()
{
    QFETCH(QString, bank);
    QFETCH(QString, folder);
    QCOMPARE(attachmentFolder(bank), folder);
}

void TestBankText::attachmentFiles_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("file");
    // A file name is folder + key + "_" + question + ".blb", with both texts kept as they are,
    // leading zeros and minus included. The result is empty when either part is empty, is "..", or
    // contains a path separator.
    QTest::newRow("texts as they stand") << "007" << "12" << "/b/bank/007_12.blb";
    QTest::newRow("negative") << "-1" << "4" << "/b/bank/-1_4.blb";
    QTest::newRow("parent folder") << ".." << "4" << "";
    QTest::newRow("separator") << "1/.." << "4" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "4" << "";
    QTest::newRow("empty key") << "" << "4" << "";
    QTest::newRow("empty question") << "1" << "" << "";
}

void TestBankText::attachmentFiles()
{
    QFETCH(QString, key);
    QFETCH(QString, question);
    QFETCH(QString, file);
    QCOMPARE(attachmentFile("/b/bank/", key, question), file);
}

// Creates no application object; these tests use no widgets.
QTEST_APPLESS_MAIN(TestBankText)
#include "tst_banktext.moc"
