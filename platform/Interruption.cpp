#include "platform/Interruption.h"

#include "platform/EndSignals.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {

std::atomic<int> g_signal{0};

} // namespace

namespace Interruption {

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // All three are blocked, so that no handler installed later (the engine's) ever runs. A
        // blocked signal stays pending even when ignored, so only those not ignored at the start
        // are waited for: one ignored then (nohup, a shell's background job) stays without effect.
        const sigset_t blocked = EndSignals::set();
        sigset_t waited;
        sigemptyset(&waited);
        bool any = false;
        for (const int number : EndSignals::kNumbers) {
            struct sigaction current {};
            if (sigaction(number, nullptr, &current) != 0 || current.sa_handler != SIG_IGN) {
                sigaddset(&waited, number);
                any = true;
            }
        }
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
        if (!any)
            return;
        // The first signal counts; later ones are taken here too, so that none ends the tool
        // before its work has unwound.
        std::thread([waited] {
            for (;;) {
                int number = 0;
                if (sigwait(&waited, &number) == 0) {
                    int none = 0;
                    g_signal.compare_exchange_strong(none, number);
                }
            }
        }).detach();
    });
}

int signal() { return g_signal.load(std::memory_order_relaxed); }

void check()
{
    if (const int number = signal())
        throw Interrupted(number);
}

}   // namespace Interruption
