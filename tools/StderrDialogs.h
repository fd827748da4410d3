#pragma once
// The message dialogs of a command-line tool: every message goes to standard error with the tool's
// name, and a question is answered "Nem" (nobody is there to answer it).
#include "data/Utility.h"

#include <QString>
#include <cstdio>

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
