// Screenshots of the picture question screens on a real X server, with the demo question bank's
// pictures of every kind (bitmap, icon, GIF, JPEG, placeable and enhanced metafiles), for a person
// to look at under <build>/screenshots. The test checks what a machine can: every picture is drawn
// where its control stands (the pixel at its centre is the picture's, not the background).
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/screens/alapVizsgaKepes.h"
#include "engine/screens/alapVizsgaTobbkepes.h"
#include "engine/screens/alapVizsgaTobbkepesValaszhoz.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {
// Reads a demo bank attachment from the source tree by name plus ".blb". A missing or unreadable
// file gives an empty array, which the callers treat as absent.
QByteArray demo(const QString &name)
{
    QFile f(QStringLiteral(SOURCE_DIR "/database/demo/demo/") + name + QStringLiteral(".blb"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TstKepesKepek : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void screens_data();
    void screens();

private:
    LoggingServices svc;
    QDir dir;
};

void TstKepesKepek::initTestCase()
{
    // One probe file stands for the whole bank: if "1_1" is empty, the entire case is skipped
    // instead of every row failing.
    if (demo(QStringLiteral("1_1")).isEmpty())
        QSKIP("the demo question bank's attachments are not there");
    // The screens read these globals while loading. They are created once here, and
    // cleanupTestCase deletes them and sets them back to null.
    SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
    Konstansok = new TKonstansok(false);
    svc.allapotok = {7};
    // Installed before any row runs and removed in cleanupTestCase, so every screen loaded in
    // between uses this logging service.
    QuestionScreenServices::install(&svc);
    // After mkpath and cd, dir points at BUILD_DIR/screenshots, where each row saves "<data
    // tag>.png".
    dir = QDir(QStringLiteral(BUILD_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    dir.cd(QStringLiteral("screenshots"));
}

void TstKepesKepek::cleanupTestCase()
{
    QuestionScreenServices::install(nullptr);
    delete Konstansok;
    Konstansok = nullptr;
    delete SzinBeall;
    SzinBeall = nullptr;
}

void TstKepesKepek::screens_data()
{
    // kod picks the screen class, files lists the attachments in order, answers is the count
    // passed to kerdes, and review marks the question as shown for review.
    QTest::addColumn<int>("kod");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("answers");
    QTest::addColumn<bool>("review");
    QTest::newRow("kep11-bitmap") << 11 << QStringList{"1_1"} << 4 << false;
    QTest::newRow("kep11-icon") << 11 << QStringList{"4_4"} << 3 << false;
    QTest::newRow("kep11-gif") << 11 << QStringList{"3_3"} << 2 << false;
    QTest::newRow("kep11-jpeg") << 11 << QStringList{"2_2"} << 3 << false;
    QTest::newRow("kep12-metafile") << 12 << QStringList{"16_14"} << 3 << false;
    QTest::newRow("kep12-enhanced") << 12 << QStringList{"17_15"} << 4 << false;
    QTest::newRow("kep12-jpeg") << 12 << QStringList{"18_16"} << 3 << false;
    QTest::newRow("kep12-review") << 12 << QStringList{"35_47"} << 3 << true;
    QTest::newRow("tobbkep21-enhanced") << 21 << QStringList{"7_7", "8_7"} << 4 << false;
    QTest::newRow("tobbkep21-gif") << 21 << QStringList{"21_23", "22_23"} << 3 << false;
    QTest::newRow("tobbkep21-mixed3") << 21 << QStringList{"32_40", "33_40", "34_41"} << 2 << false;
    QTest::newRow("kepvalasz22-three") << 22 << QStringList{"9_8", "10_8", "11_8"} << 3 << false;
    QTest::newRow("kepvalasz22-metafiles") << 22 << QStringList{"29_35", "30_35", "31_35"} << 3 << false;
    QTest::newRow("kepvalasz22-review") << 22 << QStringList{"36_51", "37_51", "38_51"} << 3 << true;
}

void TstKepesKepek::screens()
{
    QFETCH(int, kod);
    QFETCH(QStringList, files);
    QFETCH(int, answers);
    QFETCH(bool, review);

    // For review rows the third argument is {1}; for all others it is empty.
    TKerdesParameterek rec = kerdes(answers, {2}, review ? QList<int>{1} : QList<int>{}, 60);
    rec.Visszanezes = review;
    rec.KerdesSzoveg = QStringLiteral("Mit jelent a képen látható jelzés? Válassza ki a helyes választ!");
    // Only codes 11 and 12 set a width (150 and 450); the multi-picture codes 21 and 22 get 0.
    rec.Szelesseg = kod == 11 ? 150 : kod == 12 ? 450 : 0;
    for (const QString &name : files) {
        rec.Csatolasok << demo(name);
        // A missing attachment fails the row with the file's name, rather than showing up later as
        // a blank picture.
        QVERIFY2(!rec.Csatolasok.last().isEmpty(), qPrintable(name));
    }

    std::unique_ptr<TfrmAlapVizsgaKepes> f;
    // Codes 21 and 22 have their own screen classes; every other code uses the single-picture
    // screen.
    if (kod == 21)
        f = std::make_unique<TfrmAlapVizsgaTobbkepes>();
    else if (kod == 22)
        f = std::make_unique<TfrmAlapVizsgaTobbkepesValaszhoz>();
    else
        f = std::make_unique<TfrmAlapVizsgaKepes>();
    f->Betolt(rec);
    f->setWindowTitle(QStringLiteral("screenshot"));
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // The short wait after exposure lets painting settle before the grab.
    QTest::qWait(50);
    const QImage img = f->grab().toImage();
    const QString file = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png");
    QVERIFY(img.save(file));
    // The grabbed window must be exactly 1024 by 768.
    QCOMPARE(img.size(), QSize(1024, 768));

    QList<PictureBox *> boxes;
    // A screen that casts to the multi-picture class supplies its Kepek list; any other supplies
    // only imgKep. Either way the count must equal the number of files.
    if (auto *t = qobject_cast<TfrmAlapVizsgaTobbkepes *>(f.get()))
        boxes = t->Kepek;
    else
        boxes << f->imgKep;
    QCOMPARE(boxes.size(), files.size());
    for (PictureBox *b : std::as_const(boxes)) {
        QVERIFY(b->hasPicture());
        // The probe is the centre of the picture itself, e.g. (100, 50) for a 200 by 100 picture.
        // It is shifted by where the box draws the picture, then mapped into window coordinates.
        const QPoint middle(b->picture().width() / 2, b->picture().height() / 2);
        const QPoint inBox = b->pictureRect().topLeft() + middle;
        const QColor want = b->picture().pixelColor(middle);
        const QColor got = img.pixelColor(b->mapTo(f.get(), inBox));
        // Only fully opaque pixels are compared, since a translucent pixel blends with the
        // background on screen.
        if (want.alpha() == 255)
            QVERIFY2(got.rgb() == want.rgb(), qPrintable(file + ": " + got.name() + " != " + want.name()));
    }
    // The screen's timer is stopped before the unique_ptr destroys the form at the end of the row.
    f->allapotTimer->stop();
}

QTEST_MAIN(TstKepesKepek)
#include "tst_kepes_kepek_xvfb.moc"
