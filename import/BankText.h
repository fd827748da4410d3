#pragma once
// The text of a decoded question bank: code page, lines, section headers, records and fields.
//
// The text is 8-bit code page 1250; a zero byte ends it. Lines end at CR LF, CR or LF. A header is a
// line that begins with "[" and ends with "]"; it names the section whose records follow it. A record
// is a fixed number of fields, each one or more lines closed by a line that is exactly "###"; the
// field's lines are joined with CR, dropping empty lines before its first text.
//
// Nothing here touches the database: the reader turns the text into procedure calls (a procedure
// name and its input values in declared order) and the import runs them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace BankText {

// An error of the file: the import refuses it whole. Line numbers count from 1 (0: not tied to a line).
class FormatError : public std::runtime_error {
public:
    FormatError(const QString &message, qsizetype line = 0);
    qsizetype line() const { return m_line; }
private:
    qsizetype m_line;
};

// The text up to its first zero byte, from code page 1250. A byte that has no character in that code
// page (0x81, 0x83, 0x88, 0x90, 0x98) is an error rather than a guess.
QString decodeCp1250(QByteArrayView bytes);
// The same conversion through iconv, used when Qt has no converter for the code page. Does not cut
// at a zero byte.
QString decodeCp1250WithIconv(QByteArrayView bytes);

// Splits at CR LF, CR or LF; a line end at the very end adds no empty line.
QStringList splitLines(QStringView text);

bool isHeader(QStringView line);

// A plain 32-bit integer: an optional sign and ASCII digits, nothing else (leading zeros allowed).
std::optional<qint32> parseInteger(QStringView text);

enum class Source {
    Integer,           // next field; empty gives NULL
    RequiredInteger,   // next field; empty is an error
    Text,              // next field, as it stands
    CurrentUser,       // no field: the logged-in user's key
    BankKey,           // no field: the key of the bank record read last
};

struct Parameter {
    const char *name;
    Source source;
};

struct Section {
    const char *header;       // e.g. "[KERDESEK]"
    const char *procedure;    // e.g. "P_UJ_KERDESEK"
    QList<Parameter> parameters;
    int fieldCount() const;
};

// The ten known sections, in the order a bank file usually holds them.
const QList<Section> &sections();
// The section of a header line, compared exactly; nullptr for an unknown name.
const Section *findSection(QStringView header);

inline constexpr const char *kBankSection = "[SZUKITETT_KERDESBANKOK]";
inline constexpr const char *kSubjectSection = "[VIZSGATARGYAK]";
inline constexpr const char *kAttachmentSection = "[CSATOLASOK]";

struct Record {
    const Section *section = nullptr;
    QStringList fields;          // the field texts as they stand in the file
    QVariantList parameters;     // the procedure's inputs in declared order (NULL integers typed)
    qsizetype firstLine = 0;     // index of the record's first line
};

// Walks the lines the way the import does: each step takes a header at the current line, if there
// is one, and then the record that starts at the line after it, if there is one.
//
// A record under an unknown header or before any header, a record that begins with an empty line,
// a field that runs past the last line, an integer that does not convert, an empty required field
// and a subject record before any bank record are all errors of the file.
class Reader {
public:
    Reader(QStringList lines, int currentUser);

    qsizetype lineCount() const { return m_lines.size(); }
    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_lines.size(); }
    QString currentSection() const { return m_section; }

    // One step of the line loop. Returns the record read, or nothing when the step held only a
    // header. Throws FormatError.
    std::optional<Record> step();

private:
    QString readField();
    QVariant convert(const Parameter &p, const QString &field, qsizetype line) const;

    QStringList m_lines;
    qsizetype m_pos = 0;
    QString m_section;
    int m_user;
    std::optional<qint32> m_bankKey;
};

// The folder of a bank file's attachments: beside the file, named after the file's base name (its
// name up to the first dot), with a trailing "/". "/x/bankok/b2006.dat" gives "/x/bankok/b2006/".
QString attachmentFolder(const QString &bankFile);

// The attachment file of one attachment record, from the two key fields as they stand in the bank
// text ("007" and "12" give "007_12.blb"). Both must be plain integers, and the result always lies
// directly inside the folder; empty when either does not hold.
QString attachmentFile(const QString &folder, const QString &keyText, const QString &questionText);

} // namespace BankText
