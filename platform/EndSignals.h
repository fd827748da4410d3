#pragma once
// The signals that end a process from outside: SIGTERM (kill, a shutdown), SIGINT (Ctrl+C) and
// SIGHUP (its terminal gone). The program, the command-line tools and the mixer's restore at the end
// all handle this one set.
#include <csignal>

namespace EndSignals {

inline constexpr int kNumbers[] = {SIGTERM, SIGINT, SIGHUP};

// The set of them, for a signal mask or a signal descriptor.
inline sigset_t set()
{
    sigset_t mask;
    sigemptyset(&mask);
    for (const int number : kNumbers)
        sigaddset(&mask, number);
    return mask;
}

}   // namespace EndSignals
