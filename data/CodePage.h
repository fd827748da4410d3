#pragma once
// Text in the system's code page 1250, for the files that the program writes.
#include <QByteArray>
#include <QString>
#include <optional>

// The text in code page 1250; nothing when a character has no form there (it is never replaced by
// a look-alike or a question mark). Uses Qt's converter, or iconv where Qt has none.
std::optional<QByteArray> encodeCp1250(const QString &text);
// The same through iconv.
std::optional<QByteArray> encodeCp1250WithIconv(const QString &text);
