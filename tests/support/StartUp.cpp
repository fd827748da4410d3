// Linked into every test program: the look and language that the program sets at its start are set
// as soon as the test's application object exists, so that tests see the same fonts and texts.
#include "platform/LookAndLanguage.h"

#include <QCoreApplication>

namespace {
void installLookAndLanguage()
{
    // Tests without widgets run on a bare QCoreApplication: there is no font to set there.
    if (QCoreApplication::instance()->inherits("QApplication"))
        LookAndLanguage::Install();
}
}   // namespace

Q_COREAPP_STARTUP_FUNCTION(installLookAndLanguage)
