#pragma once
// Builds small question-bank files for tests and benchmarks: a bank text written record by record,
// turned into code page 1250 with CR LF line ends, packed by the fixture packer, and written as
// "<name>.dat" with its attachment folder "<name>/" beside it; and seeded random bytes for
// attachments and damaged files.
#include "tools/BankPacker.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

// Bytes that look like nothing in particular, the same for the same seed.
inline QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (auto &c : out)
        c = char(rng.bounded(256));
    return out;
}

class BankFixture {
public:
    BankFixture &header(const QString &name)
    {
        m_lines << name;
        return *this;
    }
    // One record: each field's lines are separated by "\n" in the given text; an empty field is
    // written as its closing line alone.
    BankFixture &record(const QStringList &fields)
    {
        for (const QString &f : fields) {
            if (!f.isEmpty())
                m_lines << f.split(u'\n');
            m_lines << QStringLiteral("###");
        }
        return *this;
    }
    // A line as it stands, for malformed texts.
    BankFixture &line(const QString &raw)
    {
        m_lines << raw;
        return *this;
    }
    BankFixture &attachment(const QString &fileName, const QByteArray &bytes)
    {
        m_attachments.append({fileName, bytes});
        return *this;
    }

    int lineCount() const { return int(m_lines.size()); }
    const QList<QPair<QString, QByteArray>> &attachments() const { return m_attachments; }

    // The text in code page 1250 with a CR LF after every line.
    QByteArray text() const
    {
        QStringEncoder enc("windows-1250");
        QByteArray out;
        for (const QString &l : m_lines) {
            out += enc.encode(l);
            out += "\r\n";
        }
        return out;
    }

    static QByteArray pack(const QByteArray &text)
    {
        const std::vector<uint8_t> p =
            bankpack::pack(reinterpret_cast<const uint8_t *>(text.constData()), size_t(text.size()));
        return QByteArray(reinterpret_cast<const char *>(p.data()), qsizetype(p.size()));
    }

    // Writes the packed bank and its attachments; returns the bank file's path.
    QString write(const QString &dir, const QString &name = QStringLiteral("bank")) const
    {
        return writeFile(dir, name, pack(text()));
    }

    // Writes the given bank-file bytes instead of the packed text (damaged files), with the attachments.
    QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes) const
    {
        QDir(dir).mkpath(name);
        for (const auto &a : m_attachments) {
            QFile f(dir + u'/' + name + u'/' + a.first);
            if (!f.open(QIODevice::WriteOnly) || f.write(a.second) != a.second.size())
                qFatal("cannot write attachment %s", qPrintable(f.fileName()));
        }
        const QString path = dir + u'/' + name + QStringLiteral(".dat");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private:
    QStringList m_lines;
    QList<QPair<QString, QByteArray>> m_attachments;
};
