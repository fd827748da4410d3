#include "data/EngineWarmUp.h"

#include <QDebug>
#include <QFileInfo>

#include <mutex>
#include <thread>
#include <utility>

namespace EngineWarmUp {
namespace {

// Detaches a warm-up attachment; a failure only costs a warning (the engine drops it at process end).
void detach(isc_db_handle &h)
{
    if (!h)
        return;
    ISC_STATUS_ARRAY status;
    if (isc_detach_database(status, &h) != 0)
        qWarning().noquote() << "Detaching the engine warm-up attachment failed:" << status[1];
    h = 0;
}

struct State {
    std::mutex mutex;
    std::thread worker;
    isc_db_handle handle = 0;   // written by the worker, read only after joining it

    // Waits for the worker and hands its attachment out (0 when there is none).
    isc_db_handle take()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (worker.joinable())
            worker.join();
        return std::exchange(handle, 0);
    }

    // A warm-up nobody took (the program ended before its first open) is finished and let go here.
    ~State()
    {
        isc_db_handle h = take();
        detach(h);
    }
};

State &state()
{
    static State s;
    return s;
}

void appendItem(QByteArray &dpb, char tag, const QByteArray &value)
{
    dpb.append(tag);
    dpb.append(char(value.size()));
    dpb.append(value);
}

}   // namespace

// The same parameters as the connection's driver gives (user, password, UTF8 as the connection's
// character set), so the warm-up loads what the real open would.
void Start(const QString &databasePath, const QString &user, const QString &password)
{
    if (!QFileInfo(databasePath).isFile())
        return;
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    appendItem(dpb, isc_dpb_user_name, user.toUtf8().left(255));
    appendItem(dpb, isc_dpb_password, password.toUtf8().left(255));
    appendItem(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
    const QByteArray file = databasePath.toLocal8Bit();

    State &s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.worker.joinable() || s.handle)
        return;
    s.worker = std::thread([&s, file, dpb] {
        ISC_STATUS_ARRAY status;
        isc_db_handle h = 0;
        if (isc_attach_database(status, 0, file.constData(), &h, short(dpb.size()), dpb.constData()) != 0)
            h = 0;   // the real open meets the same failure and reports it
        s.handle = h;
    });
}

Attachment Take()
{
    Attachment a;
    a.m_handle = state().take();
    return a;
}

Attachment::Attachment(Attachment &&other) noexcept : m_handle(std::exchange(other.m_handle, 0)) {}

Attachment &Attachment::operator=(Attachment &&other) noexcept
{
    if (this != &other) {
        detach(m_handle);
        m_handle = std::exchange(other.m_handle, 0);
    }
    return *this;
}

Attachment::~Attachment() { detach(m_handle); }

}   // namespace EngineWarmUp
