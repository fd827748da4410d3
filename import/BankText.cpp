/*
 * Turns the bytes of a decoded question bank into procedure records. decodeCp1250 gives the text
 * and splitLines gives its lines. A Reader walks the lines with step, matching each header against
 * the fixed section table. It reads each record's fields up to their "###" lines and converts them
 * into typed procedure inputs. The Reader carries the current section and the latest bank key from
 * step to step, so records must be read in file order. attachmentFolder and attachmentFile build
 * attachment paths from a bank file's name and from an attachment record's keys.
 */
#include "import/BankText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <limits>
#include <iconv.h>

namespace BankText {

// The text shown carries a "line N: " prefix only when a line is known, while line() gives the
// number separately.
FormatError::FormatError(const QString &message, qsizetype line)
    : std::runtime_error((line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message).toStdString()),
      m_line(line)
{
}

// iconv, for a Qt without the ICU code pages.
QString decodeCp1250WithIconv(QByteArrayView bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == iconv_t(-1))
        throw FormatError(QStringLiteral("no converter for code page 1250"));
    // Every character of code page 1250 lies in the Basic Multilingual Plane, so each input byte
    // takes at most 3 bytes of UTF-8; the output buffer can therefore not run short.
    QByteArray out(bytes.size() * 3 + 4, Qt::Uninitialized);
    // iconv's POSIX signature takes a non-const pointer to the input.
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    // errno is saved before iconv_close, which may overwrite it.
    const int err = errno;
    iconv_close(cd);
    if (rc == size_t(-1)) {
        // On EILSEQ iconv leaves the input pointer at the rejected byte, so its distance from the
        // start is the byte's offset.
        if (err == EILSEQ)
            throw FormatError(QStringLiteral("byte 0x%1 at offset %2 has no character in code page 1250")
                                  .arg(uchar(*in), 2, 16, QLatin1Char('0'))
                                  .arg(in - bytes.data()));
        throw FormatError(QStringLiteral("code page 1250 conversion failed"));
    }
    // The output pointer has moved past the last byte written, which marks the converted length.
    out.truncate(o - out.data());
    return QString::fromUtf8(out);
}

QString decodeCp1250(QByteArrayView bytes)
{
    // Cutting here also applies to the iconv path below, which does not cut by itself.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes = bytes.first(zero);

    QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return decodeCp1250WithIconv(bytes);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FormatError(QStringLiteral("the text is not valid code page 1250"));
    // The ICU table passes the five unassigned bytes through as C1 controls; refuse them instead.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80 && c <= 0x9F)
            throw FormatError(QStringLiteral("byte 0x%1 at offset %2 has no character in code page 1250")
                                  .arg(int(c), 2, 16, QLatin1Char('0'))
                                  .arg(i));
    }
    return text;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // "a\r\nb\rc\n" gives "a", "b" and "c". "a\n\nb" gives "a", an empty line and "b". An
        // empty text gives no lines.
        if (c == u'\r' || c == u'\n') {
            lines.append(text.sliced(start, i - start).toString());
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A last line without a line end is still kept.
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

bool isHeader(QStringView line)
{
    // "[]" counts as a header, a lone "[" does not.
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

std::optional<qint32> parseInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // An empty text or a bare sign is not a number.
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The cap stops a long digit string from overflowing the 64-bit sum. It still lets 2^31
        // through, so "-2147483648" converts, while "+2147483648" is refused by the range check
        // below. "007" gives 7.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

int Section::fieldCount() const
{
    // Only parameters taken from the file have a field; the current user and the bank key are
    // supplied by the reader.
    int n = 0;
    for (const Parameter &p : parameters)
        if (p.source != Source::CurrentUser && p.source != Source::BankKey)
            ++n;
    return n;
}

const QList<Section> &sections()
{
    using S = Source;
    // The order of each parameter list is both the order of the fields in the file and the
    // procedure's input order. The table is built once, on first use.
    static const QList<Section> all = {
        {kBankSection, "P_UJ_SZUKITETT_KERDESBANKOK",
         {{"SZKB_PK", S::RequiredInteger}, {"FLH_ID", S::CurrentUser}, {"NEV", S::Text}, {"PROBA", S::Text},
          {"VIZSGA", S::Text}, {"GYAK", S::Text}, {"LATHATO", S::Integer}, {"EREDMENYTORLODIK", S::Integer},
          {"SZIN_BETU", S::Text}, {"SZIN_HATTER", S::Text}, {"EMAILCIM", S::Text}}},
        {"[KEPESITESEK]", "P_UJ_KEPESITESEK", {{"KEP_PK", S::Integer}, {"KEP_NEV", S::Text}}},
        {"[KATEGORIAK]", "P_UJ_KATEGORIAK", {{"KAT_PK", S::Integer}, {"KEP_PK", S::Integer}, {"NEV", S::Text}}},
        {kSubjectSection, "P_UJ_VIZSGATARGYAK",
         {{"VIZ_PK", S::Integer}, {"SZKB_PK_FK", S::BankKey}, {"KAT_PK_FK", S::Integer}, {"NEV", S::Text},
          {"ROVIDNEV", S::Text}, {"KERDESEKSZAMA", S::Integer}, {"RENDELKIDO", S::Integer},
          {"MAXPONTSZAM", S::Integer}, {"SZUKSPONTSZAM", S::Integer}, {"IDO_PRO_KERDES", S::Text},
          {"KIJELOLESVALTOZHAT", S::Text}, {"VISSZALAPOZHATOE", S::Text}, {"HIBASVISSZANEZHETOE", S::Integer},
          {"MAGYARAZATKERHETOE", S::Integer}, {"RENDEZESIKULCS", S::Integer}}},
        {"[KERDESCSOPORTOK]", "P_UJ_KERDESCSOPORTOK",
         {{"KRC_PK", S::Integer}, {"VIZ_PK_FK", S::Integer}, {"NEV", S::Text}, {"HELY_ELEJE", S::Integer},
          {"HELY_VEGE", S::Integer}, {"PONTSZAM", S::Integer}}},
        {"[MAGYARAZATOK]", "P_UJ_MAGYARAZATOK",
         {{"MGY_PK", S::Integer}, {"MGY_SZOVEG1", S::Text}, {"MGY_SZOVEG2", S::Text}}},
        {"[KERDESEK]", "P_UJ_KERDESEK",
         {{"KRD_PK", S::Integer}, {"KRD_KRC_PK_FK", S::Integer}, {"KRD_MGY_PK_FK", S::Integer},
          {"KRD_KRT_PK_FK", S::Integer}, {"KRD_FRM_PK_FK", S::Integer}, {"SZOVEG", S::Text},
          {"PERMUTALHATO_E", S::Text}, {"LEJATSZ_DB", S::Integer}, {"MAXPONT", S::Integer},
          {"MINPONT", S::Integer}, {"IDOKORLAT", S::Integer}, {"VEMZAZONOSITO", S::Text},
          {"GYAKORISAG", S::Integer}}},
        {"[VALASZOK]", "P_UJ_VALASZOK",
         {{"VAL_PK", S::Integer}, {"VAL_KRD_PK_FK", S::Integer}, {"VAL_SZOVEG", S::Text},
          {"VAL_HELYESE", S::Text}, {"VAL_PONTOT_ER", S::Integer}}},
        // Both keys name the attachment file, so both must be plain integers before a path is built.
        {kAttachmentSection, "P_UJ_CSATOLASOK", {{"CSA_PK", S::RequiredInteger}, {"CSA_KRD_PK_FK", S::RequiredInteger}}},
        {"[KAT_OSSZERENDELES]", "P_UJ_KAT_OSSZERENDELES",
         {{"ZELK_NEV", S::Text}, {"KAT_PK_FK", S::RequiredInteger}, {"HOSSZU_MEGNEVEZES", S::Text}}},
    };
    return all;
}

const Section *findSection(QStringView header)
{
    // A linear, case-sensitive comparison with the whole header line, brackets included.
    for (const Section &s : sections())
        if (header == QLatin1StringView(s.header))
            return &s;
    return nullptr;
}

Reader::Reader(QStringList lines, int currentUser)
    : m_lines(std::move(lines)), m_user(currentUser)
{
}

QString Reader::readField()
{
    // The empty text, not the null one: a text field is stored as text even when it is empty, and
    // the driver would bind a null string as NULL.
    QString value = QStringLiteral("");
    for (;;) {
        if (m_pos >= m_lines.size())
            throw FormatError(QStringLiteral("the text ends inside a field (no closing \"###\")"), m_lines.size());
        const QString &line = m_lines.at(m_pos++);
        if (line == u"###")
            return value;
        // Lines "", "a", "", "b", "###" give "a\r\rb": only empty lines before the first text are
        // dropped, and later ones are kept. A field closed at once is the empty text.
        if (value.isEmpty()) {
            if (!line.isEmpty())   // empty lines before the first text are dropped
                value = line;
        } else {
            value += QChar(u'\r');
            value += line;
        }
    }
}

QVariant Reader::convert(const Parameter &p, const QString &field, qsizetype line) const
{
    switch (p.source) {
    case Source::Text:
        return field;
    case Source::Integer:
    case Source::RequiredInteger: {
        if (field.isEmpty()) {
            if (p.source == Source::RequiredInteger)
                throw FormatError(QStringLiteral("%1 must not be empty").arg(QLatin1StringView(p.name)), line);
            // A null of type int, so an empty integer is bound as an integer NULL rather than an
            // untyped one.
            return QVariant(QMetaType(QMetaType::Int));
        }
        const auto v = parseInteger(field);
        if (!v)
            throw FormatError(QStringLiteral("%1 is not an integer: \"%2\"").arg(QLatin1StringView(p.name), field), line);
        return *v;
    }
    case Source::CurrentUser:
        return m_user;
    case Source::BankKey:
        // The bank key exists only after a bank record has been stepped through.
        if (!m_bankKey)
            throw FormatError(QStringLiteral("a subject record comes before any question-bank record"), line);
        return *m_bankKey;
    }
    return {};
}

std::optional<Record> Reader::step()
{
    if (atEnd())
        return std::nullopt;
    // A header line is taken first; a header followed by the end or by another header ends the
    // step with no record, but the position has still moved on.
    if (isHeader(m_lines.at(m_pos))) {
        m_section = m_lines.at(m_pos);
        ++m_pos;
    }
    if (atEnd() || isHeader(m_lines.at(m_pos)))
        return std::nullopt;

    const qsizetype first = m_pos;
    // firstLine is an index, while lineNo counts from 1 for error messages.
    const qsizetype lineNo = first + 1;
    if (m_lines.at(first).isEmpty())
        throw FormatError(QStringLiteral("an empty line where a header or a record should begin"), lineNo);
    if (m_section.isEmpty())
        throw FormatError(QStringLiteral("a record before the first section header"), lineNo);
    const Section *section = findSection(m_section);
    if (!section)
        throw FormatError(QStringLiteral("a record under the unknown section %1").arg(m_section), lineNo);

    Record record;
    record.section = section;
    record.firstLine = first;
    QList<qsizetype> fieldLines;
    for (int i = 0; i < section->fieldCount(); ++i) {
        // The 1-based line where each field begins, so a conversion error names the field's own
        // line.
        fieldLines.append(m_pos + 1);
        record.fields.append(readField());
    }

    qsizetype f = 0;
    // Fields go, in order, only to the parameters read from the file. For a subject record,
    // SZKB_PK_FK takes the bank key, so the file's second field goes to KAT_PK_FK.
    for (const Parameter &p : section->parameters) {
        const bool fromFile = p.source != Source::CurrentUser && p.source != Source::BankKey;
        const QString field = fromFile ? record.fields.at(f) : QString();
        const qsizetype line = fromFile ? fieldLines.at(f) : lineNo;
        if (fromFile)
            ++f;
        // Every parameter gets a value, so the list always has the section's parameter count.
        record.parameters.append(convert(p, field, line));
    }
    // The bank key is the one of the latest bank record, for the subject records that follow it.
    if (qstrcmp(section->header, kBankSection) == 0)
        m_bankKey = record.parameters.first().toInt();
    return record;
}

QString attachmentFolder(const QString &bankFile)
{
    const QFileInfo info(bankFile);
    // The folder sits in the file's absolute directory; "b.2006.dat" gives the folder "b".
    return QDir(info.absolutePath()).filePath(info.baseName()) + u'/';
}

QString attachmentFile(const QString &folder, const QString &keyText, const QString &questionText)
{
    // Both keys must parse, but the name keeps them as written, so "007" stays "007" in the file
    // name.
    if (!parseInteger(keyText) || !parseInteger(questionText))
        return {};
    const QString path = folder + keyText + u'_' + questionText + QStringLiteral(".blb");
    // Digits and a sign cannot leave the folder; it is checked all the same, as the names come from a file.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QFileInfo(folder + u'x').absolutePath()))
        return {};
    return path;
}

} // namespace BankText
