#pragma once
// The database engine's first attachment in a process is slow: it loads the engine and its character
// set modules, searches for the ICU libraries and opens the database file. Start() does that on a
// worker thread while the GUI starts; the data module's first open then joins a database the engine
// already holds, and the warm-up's own attachment is let go right after.
//
// Start() must run after TApplication::blockEndSignals(): the engine's threads inherit the signal mask.
#include <QString>

#include <ibase.h>

namespace EngineWarmUp {

// Attaches to the database on a worker thread with the given user. Does nothing when the file does not
// exist (the engine is never asked to create one) or when a warm-up is already under way.
void Start(const QString &databasePath, const QString &user, const QString &password);

// Waits for a started warm-up and holds its attachment; the destructor detaches it. Take it before
// opening the real connection and let it go once that is open.
class Attachment {
public:
    Attachment() = default;
    Attachment(Attachment &&other) noexcept;
    Attachment &operator=(Attachment &&other) noexcept;
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;
    ~Attachment();
private:
    friend Attachment Take();
    isc_db_handle m_handle = 0;
};

// The attachment of a started warm-up (waiting for it first); an empty one when none was started or
// it has been taken already, or when the warm-up failed to attach.
Attachment Take();

}   // namespace EngineWarmUp
