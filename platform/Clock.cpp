/*
 * Returns the installed clock, or else one shared system clock.
 */
#include "platform/Clock.h"

namespace {
Clock *g_clock = nullptr;
}

Clock &Clock::instance()
{
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void Clock::install(Clock *clock) { g_clock = clock; }
