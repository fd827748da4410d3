#include "platform/MediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

namespace {

std::function<std::unique_ptr<MediaPlayer>()> &factory()
{
    static std::function<std::unique_ptr<MediaPlayer>()> f;
    return f;
}

// The Qt Multimedia player is a module beside the executable (in the build tree, where the tests
// run from other folders, at the path the build gives), loaded at the first player and kept.
using CreatePlayer = MediaPlayer *(*)();

struct MediaModule {
    CreatePlayer create = nullptr;
    QString error;
};

const MediaModule &mediaModule()
{
    static const MediaModule module = [] {
        const QString name = QFileInfo(QStringLiteral(PELVANOS_MEDIA_MODULE)).fileName();
        QStringList paths;
        if (QCoreApplication::instance())
            paths << QDir(QCoreApplication::applicationDirPath()).filePath(name);
        paths << QStringLiteral(PELVANOS_MEDIA_MODULE);
        MediaModule m;
        for (const QString &path : paths) {
            if (!QFileInfo(path).isFile())
                continue;
            QLibrary library(path);
            m.create = reinterpret_cast<CreatePlayer>(library.resolve("pelvanosCreateMediaPlayer"));
            if (m.create)
                return m;
            m.error = library.errorString();
        }
        if (m.error.isEmpty())
            m.error = QStringLiteral("the media module %1 is missing").arg(name);
        return m;
    }();
    return module;
}

// Stands in for the player when its module cannot be loaded: nothing opens, so a film or sound
// question is reported and left out as for a file that does not open.
class MissingPlayer : public MediaPlayer {
public:
    explicit MissingPlayer(QString why) : m_why(std::move(why)) {}
    void setDisplay(QWidget *) override {}
    void open(const QString &) override { throw MediaError(QStringLiteral("No media player: ") + m_why); }
    void rewind() override { notOpen(); }
    void play() override { notOpen(); }
    void stop() override { notOpen(); }
    void close() override {}
    void setMuted(bool) override {}
    bool isPlaying() const override { return false; }
private:
    [[noreturn]] static void notOpen() { throw MediaError(QStringLiteral("The media player is not open")); }
    QString m_why;
};

} // namespace

std::unique_ptr<MediaPlayer> MediaPlayer::create()
{
    if (factory())
        return factory()();
    const MediaModule &module = mediaModule();
    if (!module.create)
        return std::make_unique<MissingPlayer>(module.error);
    return std::unique_ptr<MediaPlayer>(module.create());
}

void MediaPlayer::setFactory(std::function<std::unique_ptr<MediaPlayer>()> f) { factory() = std::move(f); }

QString privateTempDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    // Made again when something removed it meanwhile.
    if (!dir || !dir->isValid() || !QFileInfo(dir->path()).isDir())
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pelvanos-XXXXXX"));
    if (!dir->isValid())
        return {};
    // mkdtemp makes it 0700 already; say so explicitly in case the umask or the call ever differ.
    QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir->path();
}
