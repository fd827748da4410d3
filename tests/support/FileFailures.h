#pragma once
// Writes that fail for real, without root: a file-size limit on this process, and what the system
// then says.
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

// While it lives, files written by this process stop growing at `bytes`: a write beyond fails with
// "File too large" (and no signal), as a full disk fails one with "No space left on device".
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};

// The reason Qt gives for an error number: the system's words, in the program's language where
// Qt's translations have them ("Permission denied").
inline QString systemReason(int error)
{
    return QCoreApplication::translate("QIODevice", std::strerror(error));
}

// A file's bytes; "(missing)" when it cannot be read.
inline QByteArray fileContent(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}
