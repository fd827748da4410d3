#include "import/Huffmann.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Huffmann {
namespace {

// Constants of the scheme. They are part of the file format.
constexpr int N = 4096;                          // ring size
constexpr int F = 60;                            // longest copy
constexpr int THRESHOLD = 2;                     // a copy is at least THRESHOLD + 1 bytes
constexpr int N_CHAR = 256 - THRESHOLD + F;      // 314 symbols: 256 literals, 58 copy lengths
constexpr int T = N_CHAR * 2 - 1;                // 627 tree nodes
constexpr int R = T - 1;                         // root
constexpr unsigned MAX_FREQ = 0x8000;            // root frequency that triggers a rebuild

static_assert(N_CHAR == 314 && T == 627 && R == 626);

// d_code / d_len: the upper 6 bits of a copy position and the length of their prefix code, indexed by
// the next 8 bits of the code. Values 0..63 laid out in increasing order, each repeated 32, 16, 8,
// 4, 2 or 1 times for code lengths 3 to 8.
struct PositionTables {
    std::array<uint8_t, 256> d_code{};
    std::array<uint8_t, 256> d_len{};
};

constexpr PositionTables makePositionTables()
{
    // (values with this code length, code length)
    constexpr int groups[6][2] = {{1, 3}, {3, 4}, {8, 5}, {12, 6}, {24, 7}, {16, 8}};
    PositionTables t;
    int index = 0, value = 0;
    for (const auto &g : groups) {
        const int repeat = 1 << (8 - g[1]);
        for (int v = 0; v < g[0]; ++v, ++value)
            for (int k = 0; k < repeat; ++k, ++index) {
                t.d_code[index] = uint8_t(value);
                t.d_len[index] = uint8_t(g[1]);
            }
    }
    return t;
}

constexpr PositionTables kPositions = makePositionTables();
static_assert(kPositions.d_code[0] == 0 && kPositions.d_len[0] == 3);
static_assert(kPositions.d_code[0x20] == 1 && kPositions.d_len[0x20] == 4);
static_assert(kPositions.d_code[0x50] == 4 && kPositions.d_len[0x50] == 5);
static_assert(kPositions.d_code[0x90] == 12 && kPositions.d_len[0x90] == 6);
static_assert(kPositions.d_code[0xC0] == 24 && kPositions.d_len[0xC0] == 7);
static_assert(kPositions.d_code[0xF0] == 48 && kPositions.d_code[0xFF] == 63 && kPositions.d_len[0xFF] == 8);

class Decoder {
public:
    explicit Decoder(QByteArrayView code)
        : m_in(reinterpret_cast<const uint8_t *>(code.data())), m_size(code.size()) {}

    Status Decode(qint64 length, QByteArray &out);

private:
    // Input past the end reads as zero bytes; the count of bytes fetched keeps going so that the bits
    // actually consumed can be told apart from the bits that exist.
    uint8_t nextByte()
    {
        const qint64 at = m_fetched++;
        return at < m_size ? m_in[at] : 0;
    }

    void refill()
    {
        while (m_bitCount <= 8) {
            m_bitBuf = uint16_t(m_bitBuf | (unsigned(nextByte()) << (8 - m_bitCount)));
            m_bitCount += 8;
        }
    }

    unsigned GetBit()
    {
        refill();
        const unsigned bit = m_bitBuf >> 15;
        m_bitBuf = uint16_t(m_bitBuf << 1);
        m_bitCount -= 1;
        return bit;
    }

    unsigned GetByte()
    {
        refill();
        const unsigned byte = m_bitBuf >> 8;
        m_bitBuf = uint16_t(m_bitBuf << 8);
        m_bitCount -= 8;
        return byte;
    }

    qint64 consumedBits() const { return m_fetched * 8 - m_bitCount; }

    void StartHuff();
    unsigned DecodeChar();
    unsigned DecodePosition();
    void Update(unsigned symbol);
    void Reconst();

    const uint8_t *m_in;
    qint64 m_size;
    qint64 m_fetched = 0;
    uint16_t m_bitBuf = 0;
    int m_bitCount = 0;

    uint16_t freq[T + 1];
    uint16_t son[T];
    uint16_t prnt[T + N_CHAR];
    uint8_t m_ring[N];
};

void Decoder::StartHuff()
{
    for (int i = 0; i < N_CHAR; ++i) {
        freq[i] = 1;
        son[i] = uint16_t(i + T);
        prnt[i + T] = uint16_t(i);
    }
    for (int i = 0, j = N_CHAR; j <= R; i += 2, ++j) {
        freq[j] = uint16_t(freq[i] + freq[i + 1]);
        son[j] = uint16_t(i);
        prnt[i] = prnt[i + 1] = uint16_t(j);
    }
    freq[T] = 0xFFFF;   // stops the upward search in Update()
    prnt[R] = 0;        // ends the walk to the root
}

// Rebuilds the tree with halved counts. Leaves keep their order; a new internal node goes after
// every node of equal frequency.
void Decoder::Reconst()
{
    int j = 0;
    for (int i = 0; i < T; ++i) {
        if (son[i] >= T) {
            freq[j] = uint16_t((freq[i] + 1) / 2);
            son[j] = son[i];
            ++j;
        }
    }
    for (int i = 0, j = N_CHAR; j < T; i += 2, ++j) {
        const unsigned f = unsigned(freq[i]) + freq[i + 1];
        int k = j - 1;
        while (f < freq[k])
            --k;
        ++k;
        const size_t moved = size_t(j - k) * sizeof(uint16_t);
        std::memmove(&freq[k + 1], &freq[k], moved);
        std::memmove(&son[k + 1], &son[k], moved);
        freq[k] = uint16_t(f);
        son[k] = uint16_t(i);
    }
    for (int i = 0; i < T; ++i) {
        const unsigned k = son[i];
        prnt[k] = uint16_t(i);
        if (k < T)
            prnt[k + 1] = uint16_t(i);
    }
}

// Counts one symbol and restores the sibling property: a node whose count passes its right-hand
// neighbours is exchanged with the last (highest) node that still has a lower count.
void Decoder::Update(unsigned symbol)
{
    if (freq[R] == MAX_FREQ)
        Reconst();
    unsigned c = prnt[T + symbol];
    do {
        const unsigned k = ++freq[c];
        if (k > freq[c + 1]) {
            unsigned l = c + 1;
            while (freq[l + 1] < k)
                ++l;
            freq[c] = freq[l];
            freq[l] = uint16_t(k);

            const unsigned i = son[c];
            prnt[i] = uint16_t(l);
            if (i < T)
                prnt[i + 1] = uint16_t(l);

            const unsigned m = son[l];
            son[l] = uint16_t(i);
            prnt[m] = uint16_t(c);
            if (m < T)
                prnt[m + 1] = uint16_t(c);
            son[c] = uint16_t(m);

            c = l;
        }
        c = prnt[c];
    } while (c != 0);
}

unsigned Decoder::DecodeChar()
{
    unsigned c = son[R];
    while (c < T)
        c = son[c + GetBit()];
    c -= T;
    Update(c);
    return c;
}

unsigned Decoder::DecodePosition()
{
    unsigned i = GetByte();
    const unsigned upper = unsigned(kPositions.d_code[i]) << 6;
    for (int n = kPositions.d_len[i] - 2; n > 0; --n)
        i = (i << 1) | GetBit();
    return upper | (i & 0x3F);
}

Status Decoder::Decode(qint64 length, QByteArray &out)
{
    StartHuff();
    std::memset(m_ring, ' ', N - F);
    std::memset(m_ring + (N - F), 0, F);
    unsigned r = N - F;

    // Grow with the output rather than reserving the promised length: the length is only a claim.
    qint64 capacity = std::min<qint64>(length, 1 << 20);
    out.resize(capacity);
    char *dst = out.data();
    auto put = [&](uint8_t b, qint64 at) {
        if (at == capacity) {
            capacity = std::min<qint64>(length, capacity * 2);
            out.resize(capacity);
            dst = out.data();
        }
        dst[at] = char(b);
    };

    const qint64 availableBits = m_size * 8;
    qint64 count = 0;
    Status status = Status::Ok;
    while (count < length) {
        const unsigned c = DecodeChar();
        if (c < 256) {
            put(uint8_t(c), count);
            m_ring[r] = uint8_t(c);
            r = (r + 1) & (N - 1);
            ++count;
        } else {
            const unsigned s = (r - DecodePosition() - 1) & (N - 1);
            const qint64 j = c - 255 + THRESHOLD;
            if (count + j > length) {
                status = Status::Overshoot;
                break;
            }
            for (qint64 k = 0; k < j; ++k) {
                const uint8_t b = m_ring[(s + k) & (N - 1)];
                put(b, count + k);
                m_ring[r] = b;
                r = (r + 1) & (N - 1);
            }
            count += j;
        }
        if (consumedBits() > availableBits) {
            status = Status::Truncated;
            break;
        }
    }
    out.truncate(count);
    if (status != Status::Ok)
        return status;
    // A valid code ends within its last byte; a whole byte beyond that belongs to no symbol.
    if ((consumedBits() + 7) / 8 < m_size)
        return Status::Overlong;
    return Status::Ok;
}

} // namespace

Result decode(QByteArrayView file)
{
    Result result;
    if (file.size() < 4) {
        result.status = Status::ShortHeader;
        return result;
    }
    const auto *b = reinterpret_cast<const uint8_t *>(file.data());
    const int32_t length = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    const QByteArrayView code = file.sliced(4);
    if (length < 0) {
        result.status = Status::NegativeLength;
        return result;
    }
    if (length == 0) {
        // A legitimately empty bank: nothing may follow the length.
        result.status = code.isEmpty() ? Status::Ok : Status::Overlong;
        return result;
    }
    if (length > maxOutputFor(code.size())) {
        result.status = Status::ImpossibleLength;
        return result;
    }
    auto decoder = std::make_unique<Decoder>(code);   // about 14 KB of tables and ring: keep it off the stack
    result.status = decoder->Decode(length, result.data);
    return result;
}

const char *statusText(Status status)
{
    switch (status) {
    case Status::Ok: return "decoded";
    case Status::ShortHeader: return "the file is shorter than its length field";
    case Status::NegativeLength: return "the length field is negative";
    case Status::ImpossibleLength: return "the length field promises more than the file can hold";
    case Status::Truncated: return "the file ends before the promised length";
    case Status::Overlong: return "bytes follow the end of the code";
    case Status::Overshoot: return "the last copy runs past the promised length";
    }
    return "unknown";
}

} // namespace Huffmann

HuffmannError::HuffmannError(Huffmann::Status status)
    : std::runtime_error(std::string("Damaged question-bank file: ") + Huffmann::statusText(status)),
      m_status(status)
{
}

std::unique_ptr<QBuffer> Kitomorit(QIODevice &input)
{
    if (!input.isOpen() && !input.open(QIODevice::ReadOnly))
        throw std::runtime_error("The question-bank file cannot be opened: " + input.errorString().toStdString());
    if (!input.seek(0))
        throw std::runtime_error("The question-bank file cannot be read: " + input.errorString().toStdString());
    const QByteArray bytes = input.readAll();
    if (input.bytesAvailable() > 0 || (!input.isSequential() && input.size() != bytes.size()))
        throw std::runtime_error("The question-bank file cannot be read: " + input.errorString().toStdString());

    Huffmann::Result decoded = Huffmann::decode(bytes);
    if (!decoded.ok())
        throw HuffmannError(decoded.status);

    auto result = std::make_unique<QBuffer>();
    result->setData(std::move(decoded.data));
    result->open(QIODevice::ReadOnly);
    return result;
}
