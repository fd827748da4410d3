// The picture question screens through their loaders: where the picture panel stands for codes 11
// and 12 and how a picture sits in it (centred, cut, never scaled); several pictures sharing the
// panel's height in attachment order; pictures as answers with the letter buttons under them,
// including a question without pictures; answers kept in the layout's answer panel; and what an
// attachment that does not decode, or that is no picture, does to the loading.
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include "support/TestSupport.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "engine/pictures/KepDekodolo.h"
#include "engine/run/KepernyoToltoUnit.h"
#include "engine/screens/alapVizsgaKepes.h"
#include "engine/screens/alapVizsgaTobbkepes.h"
#include "engine/screens/alapVizsgaTobbkepesValaszhoz.h"

#include <QBuffer>
#include <QtTest>

namespace {

QByteArray bmp(QSize size, QRgb color = qRgb(0x30, 0x60, 0x90))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return out;
}

QRgb szin(int i) { return qRgb(40 * i, 255 - 40 * i, 100); }

QList<QRect> geometries(const QList<PictureBox *> &l)
{
    QList<QRect> r;
    for (const PictureBox *p : l)
        r << p->geometry();
    return r;
}

QList<QRect> geometries(const QList<TValaszPanel *> &l)
{
    QList<QRect> r;
    for (const TValaszPanel *p : l)
        r << p->geometry();
    return r;
}

} // namespace

class TstKepes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void onePicture_data();
    void onePicture();
    void answersStayInTheLayoutPanel_data();
    void answersStayInTheLayoutPanel();
    void severalPictures_data();
    void severalPictures();
    void picturesAsAnswers_data();
    void picturesAsAnswers();
    void attachmentsWithoutPicture_data();
    void attachmentsWithoutPicture();
    void undecodablePictureFailsTheLoad_data();
    void undecodablePictureFailsTheLoad();

private:
    // Loads the record through the loader of the code and runs check on the screen instead of
    // showing it.
    void load(int kod, const TKerdesParameterek &rec, const std::function<void(TfrmAlapVizsga &)> &check);
    LoggingServices svc;
    FakeDialogs dialogs;
};

void TstKepes::initTestCase()
{
    SzinBeall = new TSzinBeallitas(1, 0x00C8F0F0);
    Konstansok = new TKonstansok(false);
    QuestionScreenServices::install(&svc);
    setDialogService(&dialogs);
}

void TstKepes::init() { svc.allapotok = {7}; }

void TstKepes::cleanup() { setKepernyoMegjelenito({}); }

void TstKepes::cleanupTestCase()
{
    QuestionScreenServices::install(nullptr);
    setDialogService(nullptr);
    delete Konstansok;
    Konstansok = nullptr;
    delete SzinBeall;
    SzinBeall = nullptr;
}

void TstKepes::load(int kod, const TKerdesParameterek &rec, const std::function<void(TfrmAlapVizsga &)> &check)
{
    bool seen = false;
    setKepernyoMegjelenito([&](TfrmAlapVizsga &f) {
        seen = true;
        check(f);
    });
    QVERIFY(KepernyoToltes(kod, rec).has_value());
    QVERIFY(seen);
}

// Code 11 and 12: the panel is centred left of the answer panel (left 490); the picture stands in
// its middle at its own size, cut where it is bigger than the panel.
void TstKepes::onePicture_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("pictureRect");
    QTest::newRow("11, fits") << 11 << QSize(140, 124) << QRect(170, 240, 150, 489) << QRect(5, 182, 140, 124);
    QTest::newRow("11, wider than the panel: cut") << 11 << QSize(600, 100) << QRect(170, 240, 150, 489)
                                                   << QRect(-225, 194, 600, 100);
    QTest::newRow("12, fits") << 12 << QSize(420, 300) << QRect(20, 240, 450, 489) << QRect(15, 94, 420, 300);
    QTest::newRow("12, taller than the panel: cut") << 12 << QSize(100, 700) << QRect(20, 240, 450, 489)
                                                    << QRect(175, -105, 100, 700);
}

void TstKepes::onePicture()
{
    QFETCH(int, kod);
    QFETCH(QSize, picture);
    QFETCH(QRect, panel);
    QFETCH(QRect, pictureRect);
    TKerdesParameterek rec = kerdes(3);
    // Only the first attachment is shown.
    rec.Csatolasok = {bmp(picture), bmp(QSize(10, 10))};
    load(kod, rec, [&](TfrmAlapVizsga &f) {
        auto *k = qobject_cast<TfrmAlapVizsgaKepes *>(&f);
        QVERIFY(k);
        QCOMPARE(QString::fromLatin1(f.metaObject()->className()), QStringLiteral("TfrmAlapVizsgaKepes"));
        QCOMPARE(frmAlapVizsgaKepes, k);
        QCOMPARE(k->pnlCsatolas->geometry(), panel);
        QCOMPARE(k->imgKep->geometry(), QRect(QPoint(0, 0), panel.size()));
        QCOMPARE(k->imgKep->picture().size(), picture);
        QCOMPARE(k->imgKep->pictureRect(), pictureRect);
    });
    QVERIFY(!frmAlapVizsgaKepes);
}

// The picture, sound and film screens keep the answer panel where their layout puts it and stack
// the answers in it with the usual margins.
void TstKepes::answersStayInTheLayoutPanel_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("tops");
    for (int kod : {11, 12, 21, 31, 41}) {
        QTest::addRow("%d, 2 answers", kod) << kod << 2 << QList<int>{120, 284};
        QTest::addRow("%d, 5 answers", kod) << kod << 5 << QList<int>{6, 103, 200, 297, 394};
    }
    QTest::newRow("11, 4 answers") << 11 << 4 << QList<int>{34, 146, 258, 370};
    QTest::newRow("11, 3 answers") << 11 << 3 << QList<int>{66, 202, 338};
    QTest::newRow("11, no answers") << 11 << 0 << QList<int>{};
}

void TstKepes::answersStayInTheLayoutPanel()
{
    QFETCH(int, kod);
    QFETCH(int, n);
    QFETCH(QList<int>, tops);
    TKerdesParameterek rec = kerdes(n);
    rec.Szelesseg = 0;   // the run builds these records without a width
    load(kod, rec, [&](TfrmAlapVizsga &f) {
        QCOMPARE(f.pnlValasz->geometry(), QRect(490, 240, 474, 489));
        QList<int> got;
        for (TValaszPanel *p : std::as_const(f.ValaszPanelek)) {
            got << p->y();
            QCOMPARE(p->x(), 0);
            QCOMPARE(p->width(), 474);
            QCOMPARE(p->height(), 84);
        }
        QCOMPARE(got, tops);
    });
}

// Code 21: n pictures share the panel's 489 pixels, each h - 2 high, as wide as the panel, in
// attachment order; closing frees them.
void TstKepes::severalPictures_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << 0 << QList<int>{} << 0;
    QTest::newRow("one") << 1 << QList<int>{0} << 487;
    QTest::newRow("two") << 2 << QList<int>{0, 244} << 242;
    QTest::newRow("three") << 3 << QList<int>{0, 163, 326} << 161;
    QTest::newRow("five") << 5 << QList<int>{0, 97, 194, 291, 388} << 95;
}

void TstKepes::severalPictures()
{
    QFETCH(int, n);
    QFETCH(QList<int>, tops);
    QFETCH(int, height);
    TKerdesParameterek rec = kerdes(2);
    for (int i = 0; i < n; ++i)
        rec.Csatolasok << bmp(QSize(20 + i, 10), szin(i));
    load(21, rec, [&](TfrmAlapVizsga &f) {
        auto *k = qobject_cast<TfrmAlapVizsgaTobbkepes *>(&f);
        QVERIFY(k);
        QCOMPARE(frmAlapVizsgaTobbkepes, k);
        QCOMPARE(k->pnlCsatolas->geometry(), QRect(30, 240, 450, 489));
        QCOMPARE(k->KepekSzama, n);
        QCOMPARE(k->Kepek.size(), n);
        QVERIFY(!k->imgKep->hasPicture());
        for (int i = 0; i < n; ++i) {
            QCOMPARE(k->Kepek[i]->geometry(), QRect(0, tops[i], 450, height));
            QCOMPARE(k->Kepek[i]->picture().size(), QSize(20 + i, 10));
            QCOMPARE(k->Kepek[i]->picture().pixel(0, 0), szin(i));
        }
        f.FormClose();
        QVERIFY(k->Kepek.isEmpty());
        QVERIFY(k->pnlCsatolas->findChildren<PictureBox *>().size() == 1);   // only the empty imgKep
    });
}

// Code 22: column = 969 div (2 x pictures); picture i is a 160-pixel square centred on
// (2i + 1) x column; answer i stands 30 pixels left of that centre, 80 high, 185 wide, text hidden.
// Without pictures nothing is placed.
void TstKepes::picturesAsAnswers_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QList<int>>("pictureLefts");
    QTest::addColumn<QList<int>>("answerLefts");
    QTest::newRow("three and three") << 3 << 3 << QList<int>{81, 403, 725} << QList<int>{131, 453, 775};
    QTest::newRow("two and two") << 2 << 2 << QList<int>{162, 646} << QList<int>{212, 696};
    QTest::newRow("four and four") << 4 << 4 << QList<int>{41, 283, 525, 767} << QList<int>{91, 333, 575, 817};
    QTest::newRow("three pictures, two answers") << 3 << 2 << QList<int>{81, 403, 725} << QList<int>{131, 453};
    QTest::newRow("no pictures") << 0 << 3 << QList<int>{} << QList<int>{};
}

void TstKepes::picturesAsAnswers()
{
    QFETCH(int, pictures);
    QFETCH(int, answers);
    QFETCH(QList<int>, pictureLefts);
    QFETCH(QList<int>, answerLefts);
    TKerdesParameterek rec = kerdes(answers);
    for (int i = 0; i < pictures; ++i)
        rec.Csatolasok << bmp(QSize(120, 120), szin(i));
    load(22, rec, [&](TfrmAlapVizsga &f) {
        auto *k = qobject_cast<TfrmAlapVizsgaTobbkepesValaszhoz *>(&f);
        QVERIFY(k);
        QCOMPARE(frmAlapVizsgaTobbkepesValaszhoz, k);
        QCOMPARE(k->pnlCsatolas->geometry(), QRect(24, 288, 969, 160));
        QCOMPARE(k->pnlValasz->geometry(), QRect(24, 464, 969, 80));
        QList<QRect> want;
        for (int left : pictureLefts)
            want << QRect(left, 0, 160, 160);
        QCOMPARE(geometries(k->Kepek), want);
        for (int i = 0; i < pictures; ++i)
            QCOMPARE(k->Kepek[i]->picture().pixel(0, 0), szin(i));

        for (TValaszPanel *p : std::as_const(k->ValaszPanelek))
            QVERIFY(p->SzovegPanel()->isHidden());
        if (pictures == 0) {
            // No column: the answers stay where they were made.
            for (const QRect &r : geometries(k->ValaszPanelek))
                QCOMPARE(r.topLeft(), QPoint(0, 0));
            return;
        }
        want.clear();
        for (int left : answerLefts)
            want << QRect(left, 0, 185, 80);
        QCOMPARE(geometries(k->ValaszPanelek), want);
    });
}

// An empty attachment or one with an unknown first word is shown as no picture; the question
// loads all the same.
void TstKepes::attachmentsWithoutPicture_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<QList<QByteArray>>("csatolasok");
    QTest::addColumn<QList<bool>>("shown");
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&b, "PNG");
    }
    QTest::newRow("11, none") << 11 << QList<QByteArray>{} << QList<bool>{false};
    QTest::newRow("11, empty") << 11 << QList<QByteArray>{QByteArray()} << QList<bool>{false};
    QTest::newRow("12, png") << 12 << QList<QByteArray>{png} << QList<bool>{false};
    QTest::newRow("21, png between bitmaps") << 21 << QList<QByteArray>{bmp({5, 5}), png, bmp({6, 6})}
                                             << QList<bool>{true, false, true};
}

void TstKepes::attachmentsWithoutPicture()
{
    QFETCH(int, kod);
    QFETCH(QList<QByteArray>, csatolasok);
    QFETCH(QList<bool>, shown);
    TKerdesParameterek rec = kerdes(2);
    rec.Csatolasok = csatolasok;
    load(kod, rec, [&](TfrmAlapVizsga &f) {
        QList<bool> got;
        if (auto *t = qobject_cast<TfrmAlapVizsgaTobbkepes *>(&f)) {
            for (PictureBox *p : std::as_const(t->Kepek))
                got << p->hasPicture();
        } else {
            got << qobject_cast<TfrmAlapVizsgaKepes *>(&f)->imgKep->hasPicture();
        }
        QCOMPARE(got, shown);
        QVERIFY(f.Betoltve);
    });
}

// A picture its decoder rejects stops the loading: the loader passes the decoder's error on and
// releases the screen.
void TstKepes::undecodablePictureFailsTheLoad_data()
{
    QTest::addColumn<int>("kod");
    QTest::addColumn<QList<QByteArray>>("csatolasok");
    QTest::addColumn<QString>("message");
    const QByteArray jpeg = QByteArray::fromHex("ffd8");
    QTest::newRow("11, jpeg") << 11 << QList<QByteArray>{jpeg} << QStringLiteral("JPEG error #");
    QTest::newRow("21, second of two") << 21 << QList<QByteArray>{bmp({5, 5}), QByteArray("BM broken")}
                                       << QStringLiteral("Bitmap image is not valid");
    QTest::newRow("22, gif") << 22 << QList<QByteArray>{QByteArray("GIF89a")} << QStringLiteral("GIF image is not valid");
}

void TstKepes::undecodablePictureFailsTheLoad()
{
    QFETCH(int, kod);
    QFETCH(QList<QByteArray>, csatolasok);
    QFETCH(QString, message);
    TKerdesParameterek rec = kerdes(3);
    rec.Csatolasok = csatolasok;
    bool shown = false;
    setKepernyoMegjelenito([&](TfrmAlapVizsga &) { shown = true; });
    try {
        KepernyoToltes(kod, rec);
        QFAIL("the loading did not fail");
    } catch (const PictureDecodeError &e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
    QVERIFY(!shown);
    QVERIFY(!frmAlapVizsga && !frmAlapVizsgaKepes && !frmAlapVizsgaTobbkepes && !frmAlapVizsgaTobbkepesValaszhoz);
}

QTEST_MAIN(TstKepes)
#include "tst_kepes.moc"
