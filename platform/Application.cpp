#include "platform/Application.h"

#include <QDebug>
#include <QTimer>

namespace {
TApplication::ExceptionHandler g_handler;
bool g_terminating = false;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        handleException(receiver, e);
    } catch (...) {
        qWarning() << "Unknown exception dropped in event handler";
    }
    return false;
}

void TApplication::setExceptionHandler(ExceptionHandler handler) { g_handler = std::move(handler); }

void TApplication::handleException(QObject *sender, const std::exception &e)
{
    if (g_handler)
        g_handler(sender, e);
    else
        qWarning() << "Exception dropped:" << e.what();
}

void TApplication::terminate()
{
    g_terminating = true;
    // exit() ends every event loop of the GUI thread, the nested modal ones included.
    QCoreApplication::exit(0);
}

bool TApplication::terminating() { return g_terminating; }
void TApplication::resetTerminating()
{
    g_terminating = false;
    // exit() leaves Qt refusing every new event loop until the application loop has run again:
    // run it once so that later modal windows work (tests end the program and go on).
    if (QCoreApplication::instance()) {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
    }
}
