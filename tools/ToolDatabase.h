#pragma once
// What the command-line tools share: message dialogs that write to standard error, and a data
// module opened on a practice database for the length of one piece of work.
#include "data/AdatModul.h"
#include "data/Utility.h"
#include "platform/Interruption.h"

#include <QString>
#include <cstdio>
#include <functional>

// Every message goes to standard error with the tool's name; a question is answered "Nem" (nobody
// is there to answer it).
class StderrDialogs : public DialogService {
public:
    explicit StderrDialogs(const char *tool) : m_tool(tool) {}
    void siker(const QString &t) override { print("", t); }
    void hiba(const QString &t) override { print("error: ", t); }
    int megerosites(const QString &t) override { print("question (answered no): ", t); return 2; }
    void magyarazat(const QString &t) override { print("", t); }
private:
    void print(const char *prefix, const QString &t) const
    {
        std::fprintf(stderr, "%s: %s%s\n", m_tool, prefix, qPrintable(QString(t).replace(u'\r', u'\n')));
    }
    const char *m_tool;
};

// Opens the database in the data module `DM` and runs the work on it; its result is the tool's exit
// code. 1 when the database cannot be opened, or when an exception leaves the work or the closing
// (a lost connection): its text goes to standard error. Interrupted by an end signal (see
// Interruption), the tool says "interrupted" once the database is closed, and its exit code is 128
// plus the signal's number, as a shell reports a process that the signal ended.
inline int onDatabase(const char *tool, const QString &database, const std::function<int(TDM &)> &work)
{
    StderrDialogs dialogs(tool);
    setDialogService(&dialogs);
    int rc = 1;
    int signal = 0;
    {
        TDM dm(nullptr, database);
        DM = &dm;
        try {
            dm.DataModuleCreate();
            if (dm.ZorvaDatabase().isOpen()) {
                Interruption::check();
                rc = work(dm);
            } else {
                std::fprintf(stderr, "%s: cannot open %s\n", tool, qPrintable(database));
            }
        } catch (const Interrupted &e) {
            signal = e.signal();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", tool, e.what());
        }
        try {
            dm.DataModuleDestroy();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", tool, e.what());
            if (rc == 0)
                rc = 1;
        }
        DM = nullptr;
    }
    setDialogService(nullptr);
    if (signal != 0) {
        std::fprintf(stderr, "%s: interrupted\n", tool);
        return 128 + signal;
    }
    return rc;
}
