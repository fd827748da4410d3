// libFuzzer target for the bank-file decoder.
//
// Two properties: any input decodes or is refused without a fault, with output bounded by the
// input's size; and any input packed by the fixture packer decodes back to itself (a decoded file
// repacked likewise), which checks both sides of the tree rules on shapes no test thought of.
#include "import/Huffmann.h"
#include "tools/BankPacker.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const Huffmann::Result r = Huffmann::decode(input);
    const qint64 code = size > 4 ? qint64(size) - 4 : 0;
    if (r.data.size() > Huffmann::maxOutputFor(code))
        std::abort();
    if (r.ok()) {
        const std::vector<uint8_t> again =
            bankpack::pack(reinterpret_cast<const uint8_t *>(r.data.constData()), size_t(r.data.size()), 8);
        const Huffmann::Result back = Huffmann::decode(
            QByteArrayView(reinterpret_cast<const char *>(again.data()), qsizetype(again.size())));
        if (!back.ok() || back.data != r.data)
            std::abort();
    }

    const std::vector<uint8_t> packed = bankpack::pack(data, size, 8);
    const Huffmann::Result round = Huffmann::decode(
        QByteArrayView(reinterpret_cast<const char *>(packed.data()), qsizetype(packed.size())));
    if (!round.ok() || size_t(round.data.size()) != size || (size && std::memcmp(round.data.constData(), data, size) != 0))
        std::abort();
    return 0;
}
