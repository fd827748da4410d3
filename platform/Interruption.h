#pragma once
// The end signals (SIGINT, SIGTERM, SIGHUP) in a command-line tool: the work stops at its next check
// with Interrupted, unwinds the way any failure does (a transaction rolled back, a file not
// written), and the tool ends with the signal's exit code.
//
// install() runs first thing in the tool's main, before any other thread exists. It blocks the signals
// in the main thread, so that every later thread, the database engine's included, inherits the mask,
// and starts one thread that waits for them. The engine's own handlers, which would shut the engine
// down under the running work, then never run. A signal ignored when the tool started (nohup) stays
// ignored.
//
// The program does not install it: it ends on these signals its own way (TApplication), so the
// checks never throw there.
#include <exception>

class Interrupted : public std::exception {
public:
    explicit Interrupted(int signal) : m_signal(signal) {}
    const char *what() const noexcept override { return "interrupted"; }
    int signal() const { return m_signal; }
private:
    int m_signal;
};

namespace Interruption {

void install();
// The first end signal that came; 0 when none has (always 0 where install() was not called).
int signal();
// Throws Interrupted once an end signal has come.
void check();

}   // namespace Interruption
