// The film and sound question screens with a recording player and a recording mixer (no test
// touches a sound card): the media file's extension and name, what loading writes and opens, start
// and stop by click and key with the speakers muted for a silent film, a review that writes and
// plays nothing, closing while playing through the real modal loop, the keys while suspended,
// failures of the player and the mixer, and a player that cannot open the file. The last tests
// drive the Qt Multimedia player itself: device by extension, and the end of the medium.
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "support/TestSupport.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/run/KepernyoToltoUnit.h"
#include "engine/screens/alapVizsgaFilmes.h"
#include "engine/screens/alapVizsgaHangos.h"
#include "platform/MediaPlayer.h"
#include "platform/Mixer.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

namespace {

QStringList *g_log = nullptr;

// Records every call in the shared log; "broken" makes every call but open and close fail.
class FakePlayer : public MediaPlayer {
public:
    static inline bool failOpen = false;
    static inline bool broken = false;
    static inline QWidget *display = nullptr;
    static inline int made = 0;

    FakePlayer() { ++made; }
    void setDisplay(QWidget *d) override
    {
        display = d;
        note(QStringLiteral("display"));
    }
    void open(const QString &fileName) override
    {
        note(QStringLiteral("open(%1)").arg(QFileInfo(fileName).fileName()));
        if (failOpen)
            throw MediaError(QStringLiteral("The media file cannot be opened (fake)"));
        m_open = true;
    }
    void rewind() override { step(QStringLiteral("rewind")); }
    void play() override
    {
        step(QStringLiteral("play"));
        m_playing = true;
    }
    void stop() override
    {
        step(QStringLiteral("stop"));
        m_playing = false;
    }
    void close() override
    {
        note(QStringLiteral("close"));
        m_open = m_playing = false;
    }
    void setMuted(bool muted) override { note(QStringLiteral("muted(%1)").arg(muted)); }
    bool isPlaying() const override { return m_playing; }

private:
    void note(const QString &s)
    {
        if (g_log)
            *g_log << s;
    }
    void step(const QString &s)
    {
        note(s);
        if (!m_open || broken)
            throw MediaError(s + QStringLiteral(" failed"));
    }
    bool m_open = false;
    bool m_playing = false;
};

class FakeMixer : public Mixer {
public:
    int fail = 0;   // error code to answer with
    int setMasterMute(bool mute) override
    {
        if (g_log)
            *g_log << (mute ? QStringLiteral("mute") : QStringLiteral("unmute"));
        return fail;
    }
};

QByteArray riff(const QByteArray &form, qsizetype bytes = 64)
{
    QByteArray d("RIFF");
    d += QByteArray(4, '\0') + form;
    d += QByteArray(bytes, '\x11');
    return d;
}

// A 16-bit mono PCM WAV of the given length, silent.
QByteArray wav(int ms)
{
    const int rate = 8000;
    const int samples = rate * ms / 1000;
    QByteArray d;
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); d.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); d.append(b, 2); };
    d += "RIFF";
    u32(36 + samples * 2);
    d += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    d += "data";
    u32(samples * 2);
    d += QByteArray(samples * 2, '\0');
    return d;
}

QStringList mediaFiles()
{
    return QDir(privateTempDir()).entryList(QDir::Files | QDir::Hidden);
}

bool key(TfrmAlapVizsga &f, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    return f.FormKeyDown(&e);
}

} // namespace

class TstMedia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void extension_data();
    void extension();
    void fileNameAndFolder();
    void loadingOpensThePlayer_data();
    void loadingOpensThePlayer();
    void startAndStop_data();
    void startAndStop();
    void reviewWritesAndPlaysNothing_data();
    void reviewWritesAndPlaysNothing();
    void closingWhilePlayingCleansUp_data();
    void closingWhilePlayingCleansUp();
    void keysWorkWhileSuspended();
    void failuresAreDropped();
    void filmWithoutAttachment();
    void unopenableFileFailsTheLoad_data();
    void unopenableFileFailsTheLoad();

    void realPlayerChoosesByExtension_data();
    void realPlayerChoosesByExtension();
    void realPlayerStaysAtTheEnd();

private:
    std::unique_ptr<MediaQuestionScreen> loaded(int kod, const TKerdesParameterek &rec);
    static TKerdesParameterek media(const QByteArray &csatolas, bool hang = false);

    QStringList log;
    LoggingServices svc;
    FakeDialogs dialogs;
    FakeMixer mixer;
};

void TstMedia::initTestCase()
{
    qputenv("CLIENTNAME", "TESZTGEP");
    SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
    Konstansok = new TKonstansok(false);
    QuestionScreenServices::install(&svc);
    setDialogService(&dialogs);
    g_log = &log;
}

void TstMedia::init()
{
    log.clear();
    svc.log.clear();
    svc.allapotok = {7};
    mixer.fail = 0;
    Mixer::install(&mixer);
    FakePlayer::failOpen = FakePlayer::broken = false;
    FakePlayer::display = nullptr;
    FakePlayer::made = 0;
    MediaPlayer::setFactory([] { return std::make_unique<FakePlayer>(); });
}

void TstMedia::cleanup()
{
    setKepernyoMegjelenito({});
    MediaPlayer::setFactory({});
    Mixer::install(nullptr);
    QVERIFY2(mediaFiles().isEmpty(), qPrintable(mediaFiles().join(',')));
}

void TstMedia::cleanupTestCase()
{
    g_log = nullptr;
    QuestionScreenServices::install(nullptr);
    setDialogService(nullptr);
    delete Konstansok;
    Konstansok = nullptr;
    delete SzinBeall;
    SzinBeall = nullptr;
}

TKerdesParameterek TstMedia::media(const QByteArray &csatolas, bool hang)
{
    TKerdesParameterek rec = kerdes(3);
    rec.Szelesseg = 0;
    rec.Csatolasok = {csatolas};
    rec.HangHallhato = hang;
    return rec;
}

std::unique_ptr<MediaQuestionScreen> TstMedia::loaded(int kod, const TKerdesParameterek &rec)
{
    std::unique_ptr<MediaQuestionScreen> f;
    if (kod == 41)
        f = std::make_unique<TfrmAlapVizsgaFilmes>();
    else
        f = std::make_unique<TfrmAlapVizsgaHangos>();
    f->Betolt(rec);
    return f;
}

void TstMedia::extension_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("extension");
    const int film = int(MediaKind::Film);
    const int hang = int(MediaKind::Sound);
    QTest::newRow("film, MPEG pack") << film << QByteArray::fromHex("000001ba2100010001") << ".mpeg";
    QTest::newRow("film, MPEG sequence") << film << QByteArray::fromHex("000001b316012013") << ".mpeg";
    QTest::newRow("film, RIFF") << film << riff("AVI ") << ".avi";
    QTest::newRow("film, other MPEG start code") << film << QByteArray::fromHex("000001b5") << "";
    QTest::newRow("film, anything else") << film << QByteArray("\x1a\x45\xdf\xa3 webm") << "";
    QTest::newRow("film, three bytes of RIFF") << film << QByteArray("RIF") << "";
    QTest::newRow("film, empty") << film << QByteArray() << "";
    QTest::newRow("sound, RIFF") << hang << riff("WAVE") << ".wav";
    QTest::newRow("sound, MPEG audio") << hang << QByteArray::fromHex("fff350c4") << ".mp3";
    QTest::newRow("sound, RIFX") << hang << QByteArray("RIFX....WAVE") << ".mp3";
    QTest::newRow("sound, empty") << hang << QByteArray() << "";
}

void TstMedia::extension()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, data);
    QFETCH(QString, extension);
    QCOMPARE(mediaExtension(MediaKind(kind), data), extension);
}

// The file is "~" + machine name + extension in a folder that only this user may enter, and holds
// the attachment's bytes unchanged; a machine name cannot lead out of the folder.
void TstMedia::fileNameAndFolder()
{
    const QByteArray adat = riff("AVI ", 5000);
    auto f = loaded(41, media(adat));
    const QString dir = privateTempDir();
    QCOMPARE(f->FajlNev, dir + QStringLiteral("/~TESZTGEP.avi"));
    QFile file(f->FajlNev);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), adat);
    QCOMPARE(QFileInfo(dir).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QVERIFY(QFileInfo(dir).isDir() && QFileInfo(dir).isWritable());

    QCOMPARE(mediaFileName(QStringLiteral("/d"), QStringLiteral("../../etc/gép"), QStringLiteral(".wav")),
             QStringLiteral("/d/~....etcgép.wav"));
    QCOMPARE(mediaFileName(QStringLiteral("/d"), QString(), QString()), QStringLiteral("/d/~"));
}

void TstMedia::loadingOpensThePlayer_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("film") << 41 << QByteArray::fromHex("000001ba2100010001")
                          << QStringList{"display", "open(~TESZTGEP.mpeg)", "rewind"};
    QTest::newRow("sound") << 31 << riff("WAVE") << QStringList{"open(~TESZTGEP.wav)", "rewind"};
}

void TstMedia::loadingOpensThePlayer()
{
    QFETCH(int, kod);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, calls);
    auto f = loaded(kod, media(data));
    QCOMPARE(log, calls);
    if (kod == 41)
        QCOMPARE(FakePlayer::display, f->pnlCsatolas);
    // Nothing plays by itself.
    QVERIFY(!f->mpLejatszo->isPlaying());
}

// Start and stop by click and by key. A silent film mutes the speakers before it plays (and
// silences its own output too); a film with sound unmutes them; the sound question leaves them
// alone. Stop halts, rewinds and unmutes.
void TstMedia::startAndStop_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<bool>("hang");
    QTest::addColumn<bool>("clicks");
    QTest::addColumn<QStringList>("start");
    const QStringList stop = {"stop", "rewind", "unmute"};
    for (bool clicks : {false, true}) {
        const char *how = clicks ? "clicks" : "keys";
        QTest::addRow("silent film, %s", how) << 41 << false << clicks << QStringList{"mute", "muted(1)", "play"};
        QTest::addRow("film with sound, %s", how) << 41 << true << clicks << QStringList{"unmute", "muted(0)", "play"};
        QTest::addRow("sound, %s", how) << 31 << false << clicks << QStringList{"play"};
    }
}

void TstMedia::startAndStop()
{
    QFETCH(int, kod);
    QFETCH(bool, hang);
    QFETCH(bool, clicks);
    QFETCH(QStringList, start);
    auto f = loaded(kod, media(kod == 41 ? riff("AVI ") : riff("WAVE"), hang));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    log.clear();
    if (clicks)
        QTest::mouseClick(f->lblElindit, Qt::LeftButton);
    else
        QVERIFY(key(*f, Qt::Key_Space));
    QCOMPARE(log, start);
    QVERIFY(f->mpLejatszo->isPlaying());

    // A second start plays on (no rewind in between).
    log.clear();
    if (clicks)
        QTest::mouseClick(f->imgElinditIkon, Qt::LeftButton);
    else
        QVERIFY(key(*f, Qt::Key_Space));
    QCOMPARE(log.last(), QStringLiteral("play"));
    QVERIFY(!log.contains(QStringLiteral("rewind")));

    log.clear();
    if (clicks)
        QTest::mouseClick(f->imgMegallitIkon, Qt::LeftButton);
    else
        QVERIFY(key(*f, Qt::Key_Return));
    QCOMPARE(log, QStringList({"stop", "rewind", "unmute"}));
    QVERIFY(!f->mpLejatszo->isPlaying());
    log.clear();
    QVERIFY(key(*f, Qt::Key_Enter));   // the keypad's Enter stops as well
    QCOMPARE(log, QStringList({"stop", "rewind", "unmute"}));
    f->hide();
}

void TstMedia::reviewWritesAndPlaysNothing_data()
{
    QTest::addColumn<int>("kod");
    QTest::newRow("film") << 41;
    QTest::newRow("sound") << 31;
}

void TstMedia::reviewWritesAndPlaysNothing()
{
    QFETCH(int, kod);
    TKerdesParameterek rec = media(riff(kod == 41 ? "AVI " : "WAVE"));
    rec.Visszanezes = true;
    bool checked = false;
    setKepernyoMegjelenito([&](TfrmAlapVizsga &s) {
        auto &f = static_cast<MediaQuestionScreen &>(s);
        checked = true;
        QVERIFY(mediaFiles().isEmpty());
        QVERIFY(f.FajlNev.isEmpty());
        QVERIFY(!f.mpLejatszo);
        for (QLabel *l : {f.imgElindit, f.lblElindit, f.imgElinditIkon, f.imgMegallit, f.lblMegallit, f.imgMegallitIkon})
            QVERIFY(!l->isEnabled());
        f.FormShow();
        QVERIFY(!key(f, Qt::Key_Space));
        QVERIFY(!key(f, Qt::Key_Return));
        f.imgElinditClick();
        f.imgMegallitClick();
        key(f, Qt::Key_Escape);   // "Vissza"
        f.FormCloseQuery();
        f.FormClose();
    });
    QVERIFY(KepernyoToltes(kod, rec).has_value());
    QVERIFY(checked);
    QCOMPARE(FakePlayer::made, 0);
    QCOMPARE(log, QStringList());   // neither the player nor the speakers were touched
}

// Closing through the screen's own modal loop (a key starts the playing, Esc leaves the question)
// stops the player, unmutes the speakers, closes the player and deletes the file.
void TstMedia::closingWhilePlayingCleansUp_data()
{
    QTest::addColumn<int>("kod");
    QTest::newRow("silent film") << 41;
    QTest::newRow("sound") << 31;
}

void TstMedia::closingWhilePlayingCleansUp()
{
    QFETCH(int, kod);
    QString fajl;
    bool playing = false;
    setKepernyoMegjelenito([&](TfrmAlapVizsga &s) {
        auto &f = static_cast<MediaQuestionScreen &>(s);
        fajl = f.FajlNev;
        QTimer::singleShot(0, &f, [&] {
            QTest::keyClick(&f, Qt::Key_Space);
            playing = f.mpLejatszo->isPlaying();
            log.clear();
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        f.ShowModal();
        QVERIFY(!QFile::exists(fajl));
    });
    QCOMPARE(KepernyoToltes(kod, media(riff(kod == 41 ? "AVI " : "WAVE"))), std::optional<bool>(false));
    QVERIFY(playing);
    QCOMPARE(log, QStringList({"stop", "unmute", "close"}));
    QVERIFY(!MasterMute::mutedByProgram());
    QVERIFY(!fajl.isEmpty() && !QFile::exists(fajl));
    QVERIFY(svc.log.contains(QStringLiteral("Modosit(7,0,0)")));   // Esc left the question as Next does
}

// Suspended, the play controls are disabled and take no clicks, but Space and Enter still start
// and stop the playing.
void TstMedia::keysWorkWhileSuspended()
{
    auto f = loaded(41, media(riff("AVI ")));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    f->FormShow();
    f->SetFut(false);
    QVERIFY(f->Felfuggesztve);
    QVERIFY(!f->lblElindit->isEnabled() && !f->imgMegallit->isEnabled());
    log.clear();
    QTest::mouseClick(f->lblElindit, Qt::LeftButton);
    QCOMPARE(log, QStringList());
    QVERIFY(key(*f, Qt::Key_Space));
    QVERIFY(f->mpLejatszo->isPlaying());
    QVERIFY(key(*f, Qt::Key_Return));
    QVERIFY(!f->mpLejatszo->isPlaying());
    f->SetFut(true);
    QVERIFY(f->lblElindit->isEnabled());
    f->Bezar();
    f->hide();
}

// A player that fails every step and a mixer that cannot mute: nothing escapes, the film still
// starts with its own sound off, and a failed stop does not keep the speakers muted.
void TstMedia::failuresAreDropped()
{
    auto f = loaded(41, media(riff("AVI ")));
    FakePlayer::broken = true;
    mixer.fail = 19;
    log.clear();
    QVERIFY(key(*f, Qt::Key_Space));
    QCOMPARE(log, QStringList({"mute", "muted(1)", "play"}));
    log.clear();
    QVERIFY(key(*f, Qt::Key_Return));
    QCOMPARE(log, QStringList({"stop", "rewind", "unmute"}));
    mixer.fail = 0;
    log.clear();
    f->FormCloseQuery();
    f->FormClose();
    QCOMPARE(log, QStringList({"stop", "unmute", "close"}));
    QVERIFY(!QFile::exists(f->FajlNev));
}

// A film question without attachment opens nothing; a start still mutes (and finds no player),
// and stop and closing unmute again.
void TstMedia::filmWithoutAttachment()
{
    TKerdesParameterek rec = kerdes(2);
    auto f = loaded(41, rec);
    QVERIFY(!f->mpLejatszo);
    QVERIFY(f->FajlNev.isEmpty());
    QVERIFY(key(*f, Qt::Key_Space));
    QVERIFY(key(*f, Qt::Key_Return));
    f->FormCloseQuery();
    f->FormClose();
    QCOMPARE(log, QStringList({"mute", "unmute", "unmute"}));
    QCOMPARE(FakePlayer::made, 0);
}

// A file the player cannot open fails the loading: the loader passes the error on, releases the
// screen and leaves no file behind. Unknown film bytes get no extension, which no device plays.
void TstMedia::unopenableFileFailsTheLoad_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("realPlayer");
    QTest::addColumn<QString>("message");
    QTest::newRow("device refuses") << 31 << riff("WAVE") << false << "The media file cannot be opened (fake)";
    QTest::newRow("film without extension") << 41 << QByteArray("\x1a\x45\xdf\xa3") << true
                                            << "No media device plays the file ~TESZTGEP";
}

void TstMedia::unopenableFileFailsTheLoad()
{
    QFETCH(int, kod);
    QFETCH(QByteArray, data);
    QFETCH(bool, realPlayer);
    QFETCH(QString, message);
    if (realPlayer)
        MediaPlayer::setFactory({});
    else
        FakePlayer::failOpen = true;
    bool shown = false;
    setKepernyoMegjelenito([&](TfrmAlapVizsga &) { shown = true; });
    try {
        KepernyoToltes(kod, media(data));
        QFAIL("the loading did not fail");
    } catch (const MediaError &e) {
        QCOMPARE(QString::fromStdString(e.what()), message);
    }
    QVERIFY(!shown);
    QVERIFY(!frmAlapVizsga && !frmAlapVizsgaFilmes && !frmAlapVizsgaHangos);
    QVERIFY(mediaFiles().isEmpty());
}

// The Qt Multimedia player: the extension chooses the device (a file without one is refused even
// when its content would play); content the device cannot read is refused at opening.
void TstMedia::realPlayerChoosesByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");   // empty: opens
    QTest::newRow("wav") << "a.wav" << wav(200) << "";
    QTest::newRow("wav content, no extension") << "a" << wav(200) << "No media device plays the file a";
    QTest::newRow("wav content, .txt") << "a.txt" << wav(200) << "No media device plays the file a.txt";
    QTest::newRow("junk as mp3") << "a.mp3" << QByteArray(3000, '\x5a') << "The media file a.mp3 cannot be opened";
}

void TstMedia::realPlayerChoosesByExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    MediaPlayer::setFactory({});
    QTemporaryDir dir;
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
    f.close();
    auto player = MediaPlayer::create();
    try {
        player->open(f.fileName());
        QVERIFY2(error.isEmpty(), "opened");
        QVERIFY(!player->isPlaying());
    } catch (const MediaError &e) {
        QVERIFY2(!error.isEmpty() && QString::fromStdString(e.what()).startsWith(error), e.what());
        QVERIFY_THROWS_EXCEPTION(MediaError, player->play());   // a player that did not open
    }
    player->close();
}

// At the end of the medium the player stays there: a start plays nothing until stop has rewound.
void TstMedia::realPlayerStaysAtTheEnd()
{
    MediaPlayer::setFactory({});
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("rovid.wav")));
    const QByteArray data = wav(150);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
    f.close();
    auto player = MediaPlayer::create();
    player->open(f.fileName());
    player->rewind();
    player->play();
    QVERIFY(player->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 5000);   // the medium ran out
    player->play();
    QVERIFY(!player->isPlaying());
    player->stop();
    player->rewind();
    player->play();
    QVERIFY(player->isPlaying());
    player->stop();
    QVERIFY(!player->isPlaying());
    player->close();
    QVERIFY_THROWS_EXCEPTION(MediaError, player->play());
}

QTEST_MAIN(TstMedia)
#include "tst_media.moc"
