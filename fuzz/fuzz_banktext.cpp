// libFuzzer target for the bank text reader: code page conversion, line splitting, headers, records,
// fields, integers and attachment paths. Any input is read to its end or refused with a FormatError;
// the reader always moves forward, every record has its section's field and parameter counts, and an
// attachment path never leaves its folder.
#include "import/BankText.h"

#include <QFileInfo>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace BankText;
    try {
        const QString text = decodeCp1250(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
        Reader reader(splitLines(text), 1);
        qsizetype last = -1;
        while (!reader.atEnd()) {
            if (reader.position() <= last)
                std::abort();
            last = reader.position();
            const auto record = reader.step();
            if (!record)
                continue;
            if (record->fields.size() != record->section->fieldCount()
                || record->parameters.size() != record->section->parameters.size())
                std::abort();
            if (qstrcmp(record->section->header, kAttachmentSection) == 0) {
                const QString folder = QStringLiteral("/bank/b/");
                const QString path = attachmentFile(folder, record->fields.at(0), record->fields.at(1));
                if (path.isEmpty() || QFileInfo(path).absolutePath() != QStringLiteral("/bank/b"))
                    std::abort();
            }
        }
    } catch (const FormatError &) {
    }
    return 0;
}
