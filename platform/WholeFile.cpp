#include "platform/WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace WholeFile {

QString Write(const QString &fileName, const QByteArray &bytes)
{
    // Unbuffered, so that every failing write is seen here: a buffer flushed only while the file is
    // committed could fail unnoticed and let a short file replace the old one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // An existing file that cannot be written is refused in Qt's words alone; the system says
        // why (a read-only file system, a file without write permission).
        const QByteArray path = QFile::encodeName(fileName);
        if (QFile::exists(fileName) && ::access(path.constData(), W_OK) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return file.errorString();
    }
    // A write that stops short (a file-size limit, the last blocks of a disk) reports no error
    // itself; writing on from there makes the system say why.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        written += n;
    }
    // Some file systems report a lack of space only when the data reach the disk. A file system that
    // cannot sync is no failure of the write.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

}   // namespace WholeFile
