#pragma once
// The media player of the film and sound questions behind an interface: the program plays through
// Qt Multimedia, tests install a fake that records the calls. The calls keep the meaning of a
// classic device player: the device is chosen by the file's extension, stop halts where the
// playing stands, only rewind goes back to the start, and a start after the end of the medium
// plays nothing until a rewind.
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

class MediaError : public std::runtime_error {
public:
    explicit MediaError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // Films: the widget whose whole rectangle shows the picture; set before open().
    virtual void setDisplay(QWidget *display) = 0;
    // Opens the file on the device its extension names (.wav, .mp3, .mpeg, .mpg, .avi). Throws
    // MediaError when the extension names no device or the device cannot open the file.
    virtual void open(const QString &fileName) = 0;
    // These throw MediaError when the player is not open.
    virtual void rewind() = 0;   // back to the start
    virtual void play() = 0;     // from the current position; returns at once
    virtual void stop() = 0;     // halts where the playing stands
    // Closes the device (never throws); the player can be opened again.
    virtual void close() = 0;
    // Silences the player's own sound output (the speakers are left alone).
    virtual void setMuted(bool muted) = 0;
    // Whether the medium is playing now.
    virtual bool isPlaying() const = 0;

    // A new player: Qt Multimedia unless a test installed a factory.
    static std::unique_ptr<MediaPlayer> create();
    // Installs a factory for new players; an empty one restores Qt Multimedia.
    static void setFactory(std::function<std::unique_ptr<MediaPlayer>()> factory);
};

// A folder private to this process (mode 0700) for the media files it writes, created on first
// use and removed with its contents when the process ends normally. Empty when it cannot be made.
QString privateTempDir();
