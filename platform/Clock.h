#pragma once
// Time sources behind an interface so tests can script them: a monotonic clock for elapsed time
// (a question must time out correctly across midnight or a clock change) and the time of day.
#include <QDateTime>
#include <QElapsedTimer>

class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 elapsedMs() const = 0;     // monotonic milliseconds from an arbitrary origin
    virtual QDateTime now() const = 0;        // local time of day

    // The clock in force: the system clock unless a test installed another one.
    static Clock &instance();
    static void install(Clock *clock);        // nullptr restores the system clock
};

class SystemClock : public Clock {
public:
    SystemClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
private:
    QElapsedTimer m_timer;
};

// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    qint64 elapsedMs() const override { return m_ms; }
    QDateTime now() const override { return m_now.addMSecs(m_ms); }
    void advanceMs(qint64 ms) { m_ms += ms; }
    void setNow(const QDateTime &t) { m_now = t; m_ms = 0; }
private:
    qint64 m_ms = 0;
    QDateTime m_now = QDateTime(QDate(2026, 1, 1), QTime(10, 0));
};
