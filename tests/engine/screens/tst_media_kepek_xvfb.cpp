// Screenshots of the sound and film question screens on a real X server with the demo question
// bank's media, the film playing through the real player (the speakers through a silent fake
// mixer). A widget grab shows the video area empty, so the film's picture is taken from the video
// sink and also drawn into the screenshot where the video stands. Files go to <build>/screenshots.
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/screens/alapVizsgaFilmes.h"
#include "engine/screens/alapVizsgaHangos.h"
#include "platform/MediaPlayer.h"
#include "platform/Mixer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {
QByteArray demo(const QString &name)
{
    QFile f(QStringLiteral(SOURCE_DIR "/database/demo/demo/") + name + QStringLiteral(".blb"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SilentMixer : public Mixer {
public:
    QStringList calls;
    int setMasterMute(bool mute) override
    {
        calls << (mute ? QStringLiteral("mute") : QStringLiteral("unmute"));
        return 0;
    }
};

// How many distinct colours a picture has (a frame of a film has many, an empty one one).
int colours(const QImage &img)
{
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            seen.insert(img.pixel(x, y));
    return int(seen.size());
}
}

class TstMediaKepek : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void soundScreen_data();
    void soundScreen();
    void filmPlaying_data();
    void filmPlaying();

private:
    LoggingServices svc;
    SilentMixer mixer;
    QDir dir;
};

void TstMediaKepek::initTestCase()
{
    if (demo(QStringLiteral("20_18")).isEmpty())
        QSKIP("the demo question bank's attachments are not there");
    SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
    Konstansok = new TKonstansok(false);
    svc.allapotok = {7};
    QuestionScreenServices::install(&svc);
    Mixer::install(&mixer);
    dir = QDir(QStringLiteral(BUILD_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    dir.cd(QStringLiteral("screenshots"));
}

void TstMediaKepek::cleanupTestCase()
{
    Mixer::install(nullptr);
    QuestionScreenServices::install(nullptr);
    delete Konstansok;
    Konstansok = nullptr;
    delete SzinBeall;
    SzinBeall = nullptr;
}

void TstMediaKepek::soundScreen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mode");
    QTest::newRow("hang31") << "27_33" << "normal";
    QTest::newRow("hang31-felfuggesztve") << "43_62" << "suspended";
    QTest::newRow("hang31-visszanezes") << "27_33" << "review";
}

void TstMediaKepek::soundScreen()
{
    QFETCH(QString, file);
    QFETCH(QString, mode);
    TKerdesParameterek rec = kerdes(3, {1}, mode == "review" ? QList<int>{2} : QList<int>{}, 45);
    rec.KerdesSzoveg = QStringLiteral("Hallgassa meg a hangfelvételt! Milyen jelzést hall?");
    rec.Visszanezes = mode == "review";
    rec.Csatolasok = {demo(file)};
    TfrmAlapVizsgaHangos f;
    f.Betolt(rec);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.FormShow();
    if (mode == "suspended")
        f.SetFut(false);
    QTest::qWait(50);
    const QImage img = f.grab().toImage();
    QVERIFY(img.save(dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png")));
    QCOMPARE(f.lblElindit->isEnabled(), mode == "normal");
    // The loudspeaker is drawn in the attachment panel.
    const QPoint c = f.Image2->mapTo(&f, f.Image2->rect().center());
    QVERIFY(img.pixelColor(c) != SzinBeall->GetHatterSzin() || colours(img.copy(QRect(f.Image2->mapTo(&f, QPoint()), f.Image2->size()))) > 2);
    f.FormCloseQuery();
    f.FormClose();
    f.allapotTimer->stop();
}

void TstMediaKepek::filmPlaying_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("film41-avi") << "20_18";
    QTest::newRow("film41-mpeg") << "19_17";
}

void TstMediaKepek::filmPlaying()
{
    QFETCH(QString, file);
    mixer.calls.clear();
    TKerdesParameterek rec = kerdes(3, {2}, {}, 60);
    rec.KerdesSzoveg = QStringLiteral("Nézze meg a filmet! Ön a piros autót vezeti. Mit kell tennie?");
    rec.HangHallhato = false;
    rec.Csatolasok = {demo(file)};
    TfrmAlapVizsgaFilmes f;
    f.Betolt(rec);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.FormShow();

    auto *video = f.pnlCsatolas->findChild<QVideoWidget *>();
    QVERIFY(video);
    QCOMPARE(video->geometry(), f.pnlCsatolas->rect());
    int frames = 0;
    QImage frame;
    connect(video->videoSink(), &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame &vf) {
        if (++frames == 40)
            frame = vf.toImage();
    });
    QTest::mouseClick(f.lblElindit, Qt::LeftButton);
    QCOMPARE(mixer.calls, QStringList{"mute"});   // a film without sound mutes the speakers
    QTRY_VERIFY_WITH_TIMEOUT(!frame.isNull(), 15000);
    QVERIFY(f.mpLejatszo->isPlaying());
    QVERIFY2(colours(frame) > 3, "the frame has no picture");

    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(frame.save(dir.filePath(tag + "-kocka.png")));
    // The screen with the frame where the video widget shows it (fitted, aspect kept).
    QImage img = f.grab().toImage();
    {
        QPainter p(&img);
        const QRect area(video->mapTo(&f, QPoint()), video->size());
        p.fillRect(area, Qt::black);
        const QSize fitted = frame.size().scaled(area.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(area.topLeft() + QPoint((area.width() - fitted.width()) / 2,
                                                  (area.height() - fitted.height()) / 2), fitted),
                    frame);
    }
    QVERIFY(img.save(dir.filePath(tag + ".png")));
    // What the X server itself shows.
    if (QScreen *s = f.screen())
        s->grabWindow(f.winId()).save(dir.filePath(tag + "-x11.png"));

    const QString fajl = f.FajlNev;
    QVERIFY(QFile::exists(fajl));
    f.FormCloseQuery();
    f.FormClose();
    QCOMPARE(mixer.calls, QStringList({"mute", "unmute"}));
    QVERIFY(!QFile::exists(fajl));
    f.allapotTimer->stop();
}

QTEST_MAIN(TstMediaKepek)
#include "tst_media_kepek_xvfb.moc"
