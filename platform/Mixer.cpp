#include "platform/Mixer.h"

#include "platform/EndSignals.h"

#include <QCoreApplication>
#include <QPointer>

#include <alsa/asoundlib.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>

// ---- ALSA -------------------------------------------------------------------------------------

// libasound's error.h declares this outside its extern "C" block, so C++ would look for a mangled
// name; bind the C symbol explicitly.
extern "C" snd_local_error_handler_t alsaSetLocalErrorHandler(snd_local_error_handler_t handler) __asm__(
    "snd_lib_error_set_local");

namespace {

void quietAlsaError(const char *, int, const char *, int, const char *, va_list) {}

// Silences libasound's messages on this thread for the lifetime of the object.
class QuietAlsa {
public:
    QuietAlsa() : m_previous(alsaSetLocalErrorHandler(&quietAlsaError)) {}
    ~QuietAlsa() { alsaSetLocalErrorHandler(m_previous); }
private:
    snd_local_error_handler_t m_previous;
};

int errorCode(int alsaResult) { return alsaResult < 0 ? -alsaResult : alsaResult; }

} // namespace

struct AlsaMixer::Handle {
    snd_mixer_t *mixer = nullptr;
    snd_mixer_elem_t *elem = nullptr;
    ~Handle()
    {
        if (mixer)
            snd_mixer_close(mixer);
    }
};

AlsaMixer::AlsaMixer(QByteArray device, QByteArray element)
    : m_device(std::move(device)), m_element(std::move(element))
{
}

AlsaMixer::~AlsaMixer() = default;

// Opens the device and finds the element's playback switch. Returns 0 or an error code.
static int openMasterSwitch(const QByteArray &device, const QByteArray &element, snd_mixer_t **mixerOut,
                            snd_mixer_elem_t **elemOut)
{
    snd_mixer_t *mixer = nullptr;
    int rc = snd_mixer_open(&mixer, 0);
    if (rc < 0)
        return errorCode(rc);
    if ((rc = snd_mixer_attach(mixer, device.constData())) < 0 ||
        (rc = snd_mixer_selem_register(mixer, nullptr, nullptr)) < 0 || (rc = snd_mixer_load(mixer)) < 0) {
        snd_mixer_close(mixer);
        return errorCode(rc);
    }
    snd_mixer_selem_id_t *id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, element.constData());
    snd_mixer_elem_t *elem = snd_mixer_find_selem(mixer, id);
    if (!elem || !snd_mixer_selem_has_playback_switch(elem)) {
        snd_mixer_close(mixer);
        return ENOENT;
    }
    *mixerOut = mixer;
    *elemOut = elem;
    return 0;
}

int AlsaMixer::setMasterMute(bool mute)
{
    QuietAlsa quiet;
    auto handle = std::make_unique<Handle>();
    if (const int code = openMasterSwitch(m_device, m_element, &handle->mixer, &handle->elem))
        return code;
    const int rc = snd_mixer_selem_set_playback_switch_all(handle->elem, mute ? 0 : 1);
    if (rc < 0)
        return errorCode(rc);
    if (mute)
        m_muted = std::move(handle);
    else
        m_muted.reset();
    return 0;
}

void AlsaMixer::emergencyUnmute() noexcept
{
    if (m_muted && m_muted->elem) {
        alsaSetLocalErrorHandler(&quietAlsaError);
        snd_mixer_selem_set_playback_switch_all(m_muted->elem, 1);
    }
}

// ---- The mixer in force -------------------------------------------------------------------------

namespace {

Mixer *g_installed = nullptr;
std::atomic<bool> g_muted{false};

Mixer &alsaMixer()
{
    static AlsaMixer mixer;
    return mixer;
}

} // namespace

Mixer &Mixer::instance() { return g_installed ? *g_installed : alsaMixer(); }

void Mixer::install(Mixer *mixer)
{
    // A mute made through the old mixer is its own business; the new one never muted anything.
    g_muted = false;
    g_installed = mixer;
}

// ---- Restore at the end -----------------------------------------------------------------------

namespace {

struct sigaction g_previousActions[std::size(EndSignals::kNumbers)];

void onEndSignal(int sig)
{
    if (g_muted.exchange(false))
        Mixer::instance().emergencyUnmute();
    // Hand the signal on to whatever handled it before (by default: end the process).
    for (size_t i = 0; i < std::size(EndSignals::kNumbers); ++i) {
        if (EndSignals::kNumbers[i] == sig) {
            sigaction(sig, &g_previousActions[i], nullptr);
            break;
        }
    }
    raise(sig);
}

void restoreAtExit() { MasterMute::restore(); }

// Hooks the restore into every way the program can end; each hook is set up once.
void armEndHooks()
{
    static bool processHooks = false;
    if (!processHooks) {
        processHooks = true;
        std::atexit(&restoreAtExit);
        for (size_t i = 0; i < std::size(EndSignals::kNumbers); ++i) {
            struct sigaction action = {};
            action.sa_handler = &onEndSignal;
            sigemptyset(&action.sa_mask);
            sigaction(EndSignals::kNumbers[i], &action, &g_previousActions[i]);
        }
    }
    static QPointer<QCoreApplication> hookedApp;
    if (QCoreApplication *app = QCoreApplication::instance(); app && hookedApp != app) {
        hookedApp = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &MasterMute::restore);
    }
}

} // namespace

namespace MasterMute {

int set(bool mute)
{
    const int code = Mixer::instance().setMasterMute(mute);
    if (code == 0) {
        g_muted = mute;
        if (mute)
            armEndHooks();
    }
    return code;
}

bool mutedByProgram() { return g_muted; }

void restore()
{
    if (!g_muted.exchange(false))
        return;
    try {
        Mixer::instance().setMasterMute(false);
    } catch (...) {
        // Nothing more can be done while the program ends.
    }
}

} // namespace MasterMute
