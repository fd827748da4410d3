// The Qt Multimedia player: a module of its own, loaded by MediaPlayer::create() at the first film or
// sound question, so that the program starts without the multimedia libraries.
#include "platform/MediaPlayer.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

namespace {

// The devices by extension, as the player chooses them; a file of any other name has no device,
// whatever its content (the multimedia framework itself would look into the content instead).
bool hasDevice(const QString &fileName)
{
    static const QStringList extensions = {QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("mpeg"),
                                           QStringLiteral("mpg"), QStringLiteral("avi")};
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

// How long opening may take before the device counts as failed.
constexpr int kOpenTimeoutMs = 10000;

class QtMediaPlayer : public MediaPlayer {
public:
    QtMediaPlayer()
    {
        m_player.setAudioOutput(&m_audio);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player, [this](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia)
                m_atEnd = true;
        });
    }

    ~QtMediaPlayer() override
    {
        close();
        delete m_video.data();
    }

    void setDisplay(QWidget *display) override
    {
        delete m_video.data();
        if (!display) {
            m_player.setVideoOutput(nullptr);
            return;
        }
        m_video = new QVideoWidget(display);
        m_video->setGeometry(display->rect());
        m_video->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_video->show();
        m_player.setVideoOutput(m_video.data());
    }

    void open(const QString &fileName) override
    {
        close();
        const QString name = QFileInfo(fileName).fileName();
        if (!hasDevice(fileName))
            throw MediaError(QStringLiteral("No media device plays the file %1").arg(name));
        if (!QFileInfo(fileName).isReadable())
            throw MediaError(QStringLiteral("The media file %1 cannot be read").arg(name));

        // Opening runs in the background; wait for its outcome without taking user input.
        QString error;
        QEventLoop loop;
        const auto done = [](QMediaPlayer::MediaStatus s) {
            return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia ||
                   s == QMediaPlayer::BufferingMedia || s == QMediaPlayer::InvalidMedia;
        };
        const auto c1 = QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &loop,
                                         [&](QMediaPlayer::MediaStatus s) {
                                             if (done(s))
                                                 loop.quit();
                                         });
        const auto c2 = QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &loop,
                                         [&](QMediaPlayer::Error, const QString &text) {
                                             if (error.isEmpty())
                                                 error = text.isEmpty() ? QStringLiteral("error") : text;
                                             loop.quit();
                                         });
        QTimer::singleShot(kOpenTimeoutMs, &loop, &QEventLoop::quit);
        m_player.setSource(QUrl::fromLocalFile(fileName));
        if (!done(m_player.mediaStatus()) && error.isEmpty())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        QObject::disconnect(c1);
        QObject::disconnect(c2);

        const QMediaPlayer::MediaStatus s = m_player.mediaStatus();
        if (error.isEmpty() && s != QMediaPlayer::InvalidMedia && done(s)) {
            m_open = true;
            m_atEnd = false;
            return;
        }
        m_player.setSource(QUrl());
        if (error.isEmpty())
            error = s == QMediaPlayer::InvalidMedia ? QStringLiteral("invalid media") : QStringLiteral("timed out");
        throw MediaError(QStringLiteral("The media file %1 cannot be opened (%2)").arg(name, error));
    }

    void rewind() override
    {
        requireOpen();
        m_player.setPosition(0);
        m_atEnd = false;
    }

    void play() override
    {
        requireOpen();
        // At the end of the medium the position stays there: nothing more to play until a rewind
        // (the framework would start over by itself).
        if (m_atEnd)
            return;
        m_player.play();
    }

    void stop() override
    {
        requireOpen();
        if (m_player.playbackState() == QMediaPlayer::PlayingState)
            m_player.pause();
    }

    void close() override
    {
        if (!m_open)
            return;
        m_open = false;
        m_player.stop();
        m_player.setSource(QUrl());
    }

    void setMuted(bool muted) override { m_audio.setMuted(muted); }

    bool isPlaying() const override { return m_open && m_player.playbackState() == QMediaPlayer::PlayingState; }

private:
    void requireOpen() const
    {
        if (!m_open)
            throw MediaError(QStringLiteral("The media player is not open"));
    }

    QMediaPlayer m_player;
    QAudioOutput m_audio;
    QPointer<QVideoWidget> m_video;
    bool m_open = false;
    bool m_atEnd = false;
};

} // namespace

extern "C" Q_DECL_EXPORT MediaPlayer *pelvanosCreateMediaPlayer() { return new QtMediaPlayer; }
