#pragma once
// The speaker mute behind an interface: the program drives the ALSA simple mixer, tests install a
// fake (no test may touch a real sound card). MasterMute keeps track of a mute the program made and
// takes it back when the program ends, however it ends, so the user's speakers never stay silent.
#include <QByteArray>
#include <memory>

class Mixer {
public:
    virtual ~Mixer() = default;
    // Switches the master playback off (mute) or on. Returns 0, or a positive error code.
    virtual int setMasterMute(bool mute) = 0;
    // Unmutes from a signal handler while the process dies: best effort, must not throw.
    virtual void emergencyUnmute() noexcept { setMasterMute(false); }

    // The mixer in force: ALSA unless a test installed another one.
    static Mixer &instance();
    // Installs a mixer (not owned); nullptr restores ALSA. Forgets a mute made through the old one.
    static void install(Mixer *mixer);
};

// The ALSA simple mixer: the playback switch of the element "Master" on the device "default".
// Error codes are the positive errno values that libasound reports negated. libasound's own
// complaints on standard error (no card, no server) are kept quiet: the caller gets the code.
class AlsaMixer : public Mixer {
public:
    explicit AlsaMixer(QByteArray device = "default", QByteArray element = "Master");
    ~AlsaMixer() override;
    int setMasterMute(bool mute) override;
    void emergencyUnmute() noexcept override;

private:
    struct Handle;
    QByteArray m_device;
    QByteArray m_element;
    // The handle of the last successful mute stays open, so that a dying process can unmute without
    // opening the mixer again.
    std::unique_ptr<Handle> m_muted;
};

namespace MasterMute {
// Mutes or unmutes through the mixer in force and returns its code. A successful mute arms the
// restore; a successful unmute disarms it.
int set(bool mute);
// Whether the speakers are muted by this program.
bool mutedByProgram();
// Unmutes when the program muted the speakers; errors are ignored. Runs by itself when the
// application quits, at exit() and on SIGTERM, SIGINT and SIGHUP.
void restore();
}
