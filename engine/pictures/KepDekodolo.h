#pragma once
// Picture decoding for question attachments. The kind of picture is chosen by the first 16-bit
// little-endian word of the data, never by sniffing the content: a bitmap ("BM"), a placeable
// Windows metafile (D7 CD), a JPEG (FF D8), an icon (00 00), an enhanced metafile (01 00) or a GIF
// ("GI"). Anything else, and data shorter than one word, makes no picture. The question screens and
// the printed test sheet both decode through here.
//
// Decoders: bitmaps, icons and GIFs through Qt's readers pinned to that format; JPEG through
// libjpeg's 6b interface reading from memory; placeable metafiles played by libwmf into a QPainter
// (WmfPainter.h) and enhanced metafiles turned into SVG by libemf2svg and drawn by Qt SVG. A
// metafile is drawn at its own size (its frame at 96 dpi), its frame filling the picture.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <stdexcept>

enum class PictureKind { None, Bitmap, Metafile, Jpeg, Icon, EnhancedMetafile, Gif };

// The decoder's rejection of data whose signature chose it. The message is the decoder's own: for
// JPEG "JPEG error #<libjpeg message code>", for the others a short English sentence.
class PictureDecodeError : public std::runtime_error {
public:
    explicit PictureDecodeError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The kind chosen by the first word; None for empty data, a single byte or an unknown word.
PictureKind pictureKind(const QByteArray &data);

// Decodes the data by its kind. A null image for PictureKind::None; PictureDecodeError when the
// chosen decoder rejects the data (also when the picture would need more than 128 MiB).
QImage decodePicture(const QByteArray &data);
