/*
 * Runs fontconfig's initialisation on one static worker thread, which is joined when static
 * objects are destroyed.
 */
#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace FontConfigWarmUp {

void Start()
{
    struct Worker {
        std::thread thread{[] { FcInit(); }};
        ~Worker() { thread.join(); }
    };
    static Worker worker;
}

}   // namespace FontConfigWarmUp
