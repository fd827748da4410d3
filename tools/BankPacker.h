#pragma once
// Encoder of the compressed question-bank container: the inverse of the program's decoder, for
// making fixtures (tests, the demo bank, benchmarks). It is not part of the program.
//
// Container: the decoded length as a 32-bit little-endian integer, then the code, most significant
// bit of each byte first, the last byte padded with zero bits. The code is LZSS over a 4096-byte
// ring prefilled with spaces (positions 0..4035, writing starts at 4036), literals and copy lengths
// 3..60 under an adaptive Huffman code over 314 symbols, and the upper 6 bits of each copy position
// under a fixed prefix code followed by its low 6 bits.
//
// The tree here is written independently of the decoder's so that round trips test both; its
// update and rebuild rules must match the decoder's exactly.
//
// Plain C++ (no Qt), header-only: the tests, the benchmarks and the bankpack tool include it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace bankpack {

constexpr int kRing = 4096;
constexpr int kMaxCopy = 60;
constexpr int kMinCopy = 3;
constexpr int kPrefill = kRing - kMaxCopy;   // 4036 spaces before the first written byte
constexpr int kSymbols = 314;
constexpr int kNodes = 2 * kSymbols - 1;
constexpr int kRoot = kNodes - 1;
constexpr unsigned kMaxFreq = 0x8000;

// One step of an explicit encoding: a literal byte, or a copy of `length` bytes from `distance`
// bytes back (1..4096; the decoder sees position = distance - 1). Used to pin exact bit streams.
struct Op {
    bool copy = false;
    uint8_t byte = 0;
    int length = 0;
    int distance = 0;
    static Op literal(uint8_t b) { Op o; o.byte = b; return o; }
    static Op copyOf(int length, int distance) { Op o; o.copy = true; o.length = length; o.distance = distance; return o; }
};

class Encoder {
public:
    Encoder() { startTree(); }

    // Encodes a sequence of steps whose decoded length is `length` (the sum of the steps).
    std::vector<uint8_t> encode(const std::vector<Op> &ops)
    {
        uint64_t length = 0;
        for (const Op &op : ops)
            length += op.copy ? uint64_t(op.length) : 1u;
        if (length > uint64_t(std::numeric_limits<int32_t>::max()))
            throw std::length_error("a bank file holds at most 2^31-1 bytes");
        std::vector<uint8_t> out;
        writeLength(out, uint32_t(length));
        uint64_t produced = 0;
        for (const Op &op : ops) {
            if (op.copy) {
                if (op.length < kMinCopy || op.length > kMaxCopy)
                    throw std::invalid_argument("copy length outside 3..60");
                if (op.distance < 1 || op.distance > kRing)
                    throw std::invalid_argument("copy distance outside 1..4096");
                // Ring positions 4036..4095 hold nothing known until they are first written.
                if (produced + kPrefill < uint64_t(op.distance))
                    throw std::invalid_argument("copy reaches before the prefilled ring");
                putSymbol(unsigned(253 + op.length));
                putPosition(unsigned(op.distance - 1));
                produced += unsigned(op.length);
            } else {
                putSymbol(op.byte);
                ++produced;
            }
        }
        flush(out);
        return out;
    }

    // Encodes arbitrary bytes with a greedy longest-match search over hash chains.
    std::vector<uint8_t> encode(const uint8_t *data, size_t size, int chainLimit = 64)
    {
        return encode(parse(data, size, chainLimit));
    }

    // Turns bytes into literal and copy steps. The history is the prefilled spaces followed by the
    // data, so early copies may reach into the spaces as the decoder's ring allows.
    static std::vector<Op> parse(const uint8_t *data, size_t size, int chainLimit = 64)
    {
        std::vector<uint8_t> hist(size_t(kPrefill) + size);
        std::memset(hist.data(), ' ', kPrefill);
        if (size)
            std::memcpy(hist.data() + kPrefill, data, size);
        constexpr int kHashBits = 16;
        std::vector<int64_t> head(size_t(1) << kHashBits, -1);
        std::vector<int64_t> prev(hist.size(), -1);
        auto hashAt = [&](size_t p) {
            return (uint32_t(hist[p]) * 506832829u ^ uint32_t(hist[p + 1]) * 2654435761u ^ uint32_t(hist[p + 2]) * 40503u)
                   >> (32 - kHashBits);
        };
        auto insert = [&](size_t p) {
            if (p + 2 < hist.size()) {
                const uint32_t h = hashAt(p);
                prev[p] = head[h];
                head[h] = int64_t(p);
            }
        };
        for (size_t p = 0; p < size_t(kPrefill); ++p)
            insert(p);

        std::vector<Op> ops;
        size_t cur = kPrefill;
        while (cur < hist.size()) {
            const size_t remaining = hist.size() - cur;
            const size_t maxLen = std::min<size_t>(kMaxCopy, remaining);
            size_t bestLen = 0, bestDist = 0;
            if (maxLen >= size_t(kMinCopy)) {
                int64_t cand = head[hashAt(cur)];
                for (int n = 0; cand >= 0 && n < chainLimit; ++n, cand = prev[size_t(cand)]) {
                    const size_t dist = cur - size_t(cand);
                    if (dist > size_t(kRing))
                        break;
                    size_t len = 0;
                    while (len < maxLen && hist[size_t(cand) + len] == hist[cur + len])
                        ++len;
                    if (len > bestLen) {
                        bestLen = len;
                        bestDist = dist;
                        if (len == maxLen)
                            break;
                    }
                }
            }
            if (bestLen >= size_t(kMinCopy)) {
                ops.push_back(Op::copyOf(int(bestLen), int(bestDist)));
                for (size_t k = 0; k < bestLen; ++k)
                    insert(cur + k);
                cur += bestLen;
            } else {
                ops.push_back(Op::literal(hist[cur]));
                insert(cur);
                ++cur;
            }
        }
        return ops;
    }

private:
    static void writeLength(std::vector<uint8_t> &out, uint32_t length)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(length >> (8 * i)));
    }

    void putBit(unsigned bit)
    {
        m_acc = uint8_t((m_acc << 1) | (bit & 1));
        if (++m_accBits == 8) {
            m_code.push_back(m_acc);
            m_acc = 0;
            m_accBits = 0;
        }
    }

    void putBits(unsigned value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            putBit((value >> i) & 1);
    }

    void flush(std::vector<uint8_t> &out)
    {
        if (m_accBits)
            m_code.push_back(uint8_t(m_acc << (8 - m_accBits)));
        m_accBits = 0;
        out.insert(out.end(), m_code.begin(), m_code.end());
        m_code.clear();
    }

    // The code of a symbol is the path from the root to its leaf: which of the two children each
    // step takes. Adaptive codes can grow beyond 16 bits, so the path is kept whole.
    void putSymbol(unsigned symbol)
    {
        m_path.clear();
        // Walk from the leaf up; each node is one of a sibling pair under its parent.
        unsigned child = m_parent[kNodes + symbol];
        while (child != kRoot) {
            const unsigned parent = m_parent[child];
            m_path.push_back(uint8_t(child - m_child[parent]));
            child = parent;
        }
        for (auto it = m_path.rbegin(); it != m_path.rend(); ++it)
            putBit(*it);
        count(symbol);
    }

    // The upper 6 bits as a prefix code of 3..8 bits (codes handed out in increasing order of value),
    // then the low 6 bits.
    void putPosition(unsigned position)
    {
        static constexpr int lengths[6] = {3, 4, 5, 6, 7, 8};
        static constexpr int values[6] = {1, 3, 8, 12, 24, 16};
        const unsigned upper = position >> 6;
        unsigned first = 0, code = 0;
        int len = 0;
        for (int g = 0; g < 6; ++g) {
            const unsigned span = 1u << (8 - lengths[g]);   // table entries per value
            if (upper < first + unsigned(values[g])) {
                code = (upper - first) * span + codeBase(g);
                len = lengths[g];
                break;
            }
            first += unsigned(values[g]);
        }
        putBits(code >> (8 - len), len);
        putBits(position & 0x3F, 6);
    }

    // First 8-bit table index of the group of code length lengths[g].
    static unsigned codeBase(int g)
    {
        static constexpr unsigned bases[6] = {0x00, 0x20, 0x50, 0x90, 0xC0, 0xF0};
        return bases[g];
    }

    void startTree()
    {
        for (unsigned s = 0; s < kSymbols; ++s) {
            m_freq[s] = 1;
            m_child[s] = uint16_t(kNodes + s);
            m_parent[kNodes + s] = uint16_t(s);
        }
        unsigned next = 0;
        for (unsigned node = kSymbols; node < kNodes; ++node, next += 2) {
            m_freq[node] = uint16_t(m_freq[next] + m_freq[next + 1]);
            m_child[node] = uint16_t(next);
            m_parent[next] = m_parent[next + 1] = uint16_t(node);
        }
        m_freq[kNodes] = 0xFFFF;
        m_parent[kRoot] = 0;
    }

    void rebuild()
    {
        unsigned leaves = 0;
        for (unsigned node = 0; node < kNodes; ++node)
            if (m_child[node] >= kNodes) {
                m_freq[leaves] = uint16_t((m_freq[node] + 1u) / 2u);
                m_child[leaves] = m_child[node];
                ++leaves;
            }
        unsigned pair = 0;
        for (unsigned node = kSymbols; node < kNodes; ++node, pair += 2) {
            const unsigned f = unsigned(m_freq[pair]) + m_freq[pair + 1];
            unsigned at = node;   // insert after every entry of frequency <= f
            while (at > 0 && f < m_freq[at - 1])
                --at;
            for (unsigned k = node; k > at; --k) {
                m_freq[k] = m_freq[k - 1];
                m_child[k] = m_child[k - 1];
            }
            m_freq[at] = uint16_t(f);
            m_child[at] = uint16_t(pair);
        }
        for (unsigned node = 0; node < kNodes; ++node) {
            const unsigned c = m_child[node];
            m_parent[c] = uint16_t(node);
            if (c < kNodes)
                m_parent[c + 1] = uint16_t(node);
        }
    }

    void count(unsigned symbol)
    {
        if (m_freq[kRoot] == kMaxFreq)
            rebuild();
        // The leaf's node may be node 0, so count before testing for the end of the walk.
        unsigned node = m_parent[kNodes + symbol];
        do {
            const unsigned f = ++m_freq[node];
            if (f > m_freq[node + 1]) {
                // Exchange with the highest node whose count is still below f.
                unsigned other = node + 1;
                while (m_freq[other + 1] < f)
                    ++other;
                m_freq[node] = m_freq[other];
                m_freq[other] = uint16_t(f);
                const unsigned a = m_child[node], b = m_child[other];
                m_child[other] = uint16_t(a);
                m_parent[a] = uint16_t(other);
                if (a < kNodes)
                    m_parent[a + 1] = uint16_t(other);
                m_child[node] = uint16_t(b);
                m_parent[b] = uint16_t(node);
                if (b < kNodes)
                    m_parent[b + 1] = uint16_t(node);
                node = other;
            }
            node = m_parent[node];
        } while (node != 0);
    }

    std::array<uint16_t, kNodes + 1> m_freq{};
    std::array<uint16_t, kNodes> m_child{};
    std::array<uint16_t, kNodes + kSymbols> m_parent{};
    std::vector<uint8_t> m_path;
    std::vector<uint8_t> m_code;
    uint8_t m_acc = 0;
    int m_accBits = 0;
};

// Packs bytes into a complete bank file.
inline std::vector<uint8_t> pack(const uint8_t *data, size_t size, int chainLimit = 64)
{
    return Encoder().encode(data, size, chainLimit);
}

inline std::vector<uint8_t> pack(const std::string &text, int chainLimit = 64)
{
    return pack(reinterpret_cast<const uint8_t *>(text.data()), text.size(), chainLimit);
}

// Packs an explicit list of steps into a complete bank file.
inline std::vector<uint8_t> packOps(const std::vector<Op> &ops)
{
    return Encoder().encode(ops);
}

} // namespace bankpack
