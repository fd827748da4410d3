// Linked into every test program: the database engine's lock folder is chosen before main, as the
// program chooses it first thing; the look and language that the program sets at its start are set
// as soon as the test's application object exists, so that tests see the same fonts and texts.
#include "data/EngineLockFolder.h"
#include "platform/LookAndLanguage.h"

#include <QCoreApplication>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
const std::string lockFolder = EngineLockFolder::Prepare();

void installLookAndLanguage()
{
    // Tests without widgets run on a bare QCoreApplication: there is no font to set there.
    if (QCoreApplication::instance()->inherits("QApplication"))
        LookAndLanguage::Install();
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build looks for leaks as the application object goes, before Qt closes the X
    // display: closing it unloads Mesa's GL driver, and what the driver still holds would then look
    // leaked with no library left to name in a suppression.
    qAddPostRoutine([] { __lsan_do_leak_check(); });
#endif
}
}   // namespace

Q_COREAPP_STARTUP_FUNCTION(installLookAndLanguage)
