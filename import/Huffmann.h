#pragma once
// Decoder of the compressed question-bank file ("*.dat").
//
// The file is a 32-bit little-endian length followed by an LZHUF code: LZSS over a 4096-byte ring
// (prefilled with spaces) whose literals and copy lengths are written with an adaptive Huffman code
// and whose copy positions carry their upper 6 bits in a fixed prefix code. Every constant and
// tie-break of the tree belongs to the format: the files come from an encoder outside this program.
//
// The stored length is never trusted on its own: the output is bounded by what the code can
// produce, and a stream that ends before the promised length (truncated), that carries bytes beyond
// its last symbol (overlong) or whose last copy runs past the length (damaged) is an error.
#include <QByteArray>
#include <QByteArrayView>
#include <QBuffer>
#include <QIODevice>
#include <memory>
#include <stdexcept>

namespace Huffmann {

enum class Status {
    Ok,
    ShortHeader,       // fewer than the four bytes of the length
    NegativeLength,    // a length of 2^31 or more
    ImpossibleLength,  // more bytes promised than the code could ever produce
    Truncated,         // the code ends before the promised length has been produced
    Overlong,          // bytes follow the byte that holds the last bit of the last symbol
    Overshoot,         // the last copy runs past the promised length
};

struct Result {
    QByteArray data;   // the decoded bytes; on an error, what was decoded before it was found
    Status status = Status::Ok;
    bool ok() const { return status == Status::Ok; }
};

// Decodes a whole bank file held in memory. Allocates only in proportion to the output actually
// produced, which is itself bounded by the size of the input.
Result decode(QByteArrayView file);

// A short English description of a status, for logs and error texts.
const char *statusText(Status status);

// The most bytes a code of the given size can decode to: a literal costs at least one bit per byte,
// a copy of at most 60 bytes at least ten bits.
constexpr qint64 maxOutputFor(qint64 codeBytes) { return codeBytes * 48; }

} // namespace Huffmann

// A bank file that does not decode.
class HuffmannError : public std::runtime_error {
public:
    explicit HuffmannError(Huffmann::Status status);
    Huffmann::Status status() const { return m_status; }
private:
    Huffmann::Status m_status;
};

// Decodes the whole input from its first byte (the input's position is set to 0 first) and returns
// a new memory stream holding the decoded bytes, positioned at 0. The caller owns the result; the
// input is only read. A stream that does not decode cleanly raises HuffmannError.
std::unique_ptr<QBuffer> Kitomorit(QIODevice &input);
