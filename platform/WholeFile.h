#pragma once
// Files that the program writes for others to read (the result file, printed PDFs) are written whole
// or not at all: a temporary file in the same folder takes the content, and only once every byte of
// it is written and on the disk does it replace the file of that name. A full disk, a folder that
// cannot be written or a failed rename leave an older file exactly as it was.
#include <QByteArray>
#include <QString>

namespace WholeFile {

// Writes the bytes to the file. Empty on success, else why it failed, in the operating system's
// words where it gave any ("No space left on device", "Permission denied"). No temporary file is
// left behind either way.
QString Write(const QString &fileName, const QByteArray &bytes);

}   // namespace WholeFile
