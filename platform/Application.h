#pragma once
// The application object: routes every exception that escapes an event handler, a timer handler or
// the showing of a window to one installed handler (the data module's error hook), and carries the
// "program is ending" state that modal windows check after their loop returns.
#include <QApplication>
#include <exception>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &e)>;

    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Installs the handler that receives escaped exceptions; an empty handler drops them.
    static void setExceptionHandler(ExceptionHandler handler);
    // Hands an exception to the installed handler, as if it had escaped an event handler.
    // Usable without a TApplication instance (tests and code outside the event loop).
    static void handleException(QObject *sender, const std::exception &e);

    // Asks the program to end at once: every nested modal loop returns with the cancel result and
    // terminating() stays true, so code after a modal loop skips its closing steps.
    static void terminate();
    static bool terminating();
    static void resetTerminating();   // tests only

    // SIGTERM, SIGINT and SIGHUP end the program the way terminate() does, on the GUI thread, so the
    // database is closed properly. blockEndSignals() must run first thing in main, before any thread
    // exists: a signal that reaches a thread of the database engine leaves it unable to detach.
    // installEndSignalHandlers() runs as soon as the application object exists, so that a signal
    // also ends a start-up dialog (the reconnect question, "already running").
    static void blockEndSignals();
    static void installEndSignalHandlers();
    // An end signal has come: the main window still closes the way "Kilépés" closes it (task bar,
    // logout) once the modal windows above it have returned.
    static bool endSignalled();
};

// Runs an event handler of a window; an exception that leaves it goes to the installed handler, as
// one that leaves any event handler does, instead of unwinding through the toolkit.
template <class F>
void guarded(QObject *sender, F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        TApplication::handleException(sender, e);
    }
}
