#include "data/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <iconv.h>

std::optional<QByteArray> encodeCp1250WithIconv(const QString &text)
{
    // Without //TRANSLIT iconv refuses a character it cannot write instead of guessing.
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() + 4, Qt::Uninitialized);
    char *i = in.data();
    size_t inLeft = size_t(in.size());
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    const size_t rc = iconv(cd, &i, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == size_t(-1) || inLeft != 0)
        return std::nullopt;
    out.truncate(o - out.data());
    return out;
}

std::optional<QByteArray> encodeCp1250(const QString &text)
{
    QStringEncoder encoder("windows-1250", QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return encodeCp1250WithIconv(text);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    // A converter may map a character it lacks to a near one ("õ" to "o"); only an exact round trip
    // is the same text.
    QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
    if (decoder.decode(bytes) != text)
        return std::nullopt;
    return bytes;
}
