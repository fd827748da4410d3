/*
 * Keeps the exception handler, the terminating and end-signalled flags and the signal descriptor
 * in file-local globals shared by TApplication's static methods. notify() wraps Qt's dispatch: a
 * standard exception goes to handleException(), and any other is logged and dropped. An end signal
 * arrives through a signal descriptor whose notifier runs on the GUI thread; it marks the end as
 * signalled and calls terminate(). The signals must already be blocked by blockEndSignals(), or
 * their default action ends the process before the descriptor can read them.
 */
#include "platform/Application.h"

#include "platform/EndSignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>
#include <QTimer>

namespace {
TApplication::ExceptionHandler g_handler;
bool g_terminating = false;
bool g_endSignalled = false;
int g_signalFd = -1;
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
    // Reached only after a caught exception, and the event then counts as not handled.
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
bool TApplication::endSignalled() { return g_endSignalled; }
void TApplication::resetTerminating()
{
    g_terminating = false;
    g_endSignalled = false;
    // exit() leaves Qt refusing every new event loop until the application loop has run again:
    // run it once so that later modal windows work (tests end the program and go on).
    if (QCoreApplication::instance()) {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
    }
}

void TApplication::blockEndSignals()
{
    const sigset_t set = EndSignals::set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void TApplication::installEndSignalHandlers()
{
    // Installs at most once. Without an application object it returns with the descriptor unset,
    // so a later call can still install.
    if (g_signalFd >= 0 || !QCoreApplication::instance())
        return;
    const sigset_t set = EndSignals::set();
    g_signalFd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (g_signalFd < 0) {
        qWarning() << "End signals cannot be handled: no signal descriptor";
        return;
    }
    auto *notifier = new QSocketNotifier(g_signalFd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        signalfd_siginfo info;
        // Reads queued signals until the non-blocking read fails, so the descriptor stops
        // reporting readable for the signals already taken.
        while (::read(g_signalFd, &info, sizeof info) == sizeof info) {
        }
        g_endSignalled = true;
        terminate();
    });
}
