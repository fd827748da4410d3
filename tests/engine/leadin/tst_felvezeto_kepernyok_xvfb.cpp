// Screenshots of the information screens on a real X server: the legend, the evaluation sheet
// (passed, failed, question group), the user's guide, the trial screens and the opening and closing
// screens. The pictures go to <build>/screenshots for a person to look at; the test checks what a
// machine can: the size, and that the coloured and emphasised parts are drawn in their colours
// where the layout puts them.
#include "engine/fixtures/tst_ertekeles_fixture.h"

#include "data/KonstansUnit.h"
#include "engine/leadin/HasznalatiUtmutato.h"
#include "engine/leadin/JelolesMagyarazat.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/leadin/ProbaKerdes.h"
#include "engine/leadin/ProbaKerdesKepes.h"
#include "engine/leadin/ProbaVizsgaNyitokep.h"
#include "engine/screens/ValaszPanel.h"
#include "engine/leadin/VizsgaNyitoKep.h"
#include "engine/leadin/VizsgaZarokep.h"

#include <QDir>
#include <QTest>

namespace {
// Whether some pixel of the rectangle is close to the colour (anti-aliased text is not exact).
bool hasColour(const QImage &img, const QRect &r, const QColor &c, int tolerance = 40)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) <= tolerance)
                return true;
        }
    return false;
}
}

class TstFelvezetoKepernyokXvfb : public QObject {
    Q_OBJECT
private slots:
    void evaluationSheets_data();
    void evaluationSheets();
    void legend_data();
    void legend();
    void guide();
    void otherScreens();

private:
    QImage shoot(QWidget &w, const QString &name);
    QDir dir = screenshotDir();
};

QImage TstFelvezetoKepernyokXvfb::shoot(QWidget &w, const QString &name)
{
    w.setWindowTitle(name);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return {};
    QTest::qWait(50);
    const QImage img = w.grab().toImage();
    img.save(dir.filePath(name + QStringLiteral(".png")));
    return img;
}

void TstFelvezetoKepernyokXvfb::evaluationSheets_data()
{
    QTest::addColumn<QString>("minta");
    QTest::addColumn<bool>("megfelelt");
    QTest::addColumn<int>("krc");
    // 25 questions: rows of 10, 10, 5 with a margin; 30: rows of 11.
    QTest::newRow("ertekeles-megfelelt") << QStringLiteral("hhhhxhhhhhhnhhhhhhhhuhhhh") << true << 0;
    QTest::newRow("ertekeles-nem-megfelelt") << QStringLiteral("hxxnhhhhxhhhnhhxhhhhhhxhhhnhhx") << false << 0;
    QTest::newRow("ertekeles-kerdescsoport") << QStringLiteral("hxnh") << false << 100;
}

void TstFelvezetoKepernyokXvfb::evaluationSheets()
{
    QFETCH(QString, minta);
    QFETCH(bool, megfelelt);
    QFETCH(int, krc);
    SchemeScope scheme;
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header(minta, krc));
    QVERIFY(e.result(megfelelt, megfelelt ? 50 : 31, 55));

    TfrmErtekeles f;
    f.Betolt(e.vfej, 480);
    const QImage img = shoot(f, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(img.size(), QSize(1024, 768));
    const QRect mondat = f.Panel1->geometry();
    if (krc == 0) {
        QVERIFY(hasColour(img, mondat, megfelelt ? SzinbolQColor(0x008000) : SzinbolQColor(0x0000FF)));
        QVERIFY(hasColour(img, f.lblHatralevoIdo->geometry(), Qt::red));
    } else {
        QVERIFY(!hasColour(img, mondat, SzinbolQColor(0x0000FF)));
        QVERIFY(!hasColour(img, f.lblHatralevoIdo->geometry(), Qt::red));
    }
    // Every button's picture is drawn, and a wrong question carries its red X.
    const QColor hatter = SzinBeall->GetHatterSzin();
    for (int i = 0; i < f.Eredmenyek.size(); ++i) {
        TValaszPanel *b = f.Eredmenyek.at(i);
        const QRect kep(b->mapTo(&f, b->Kep()->geometry().topLeft()), b->Kep()->size());
        QVERIFY(img.pixelColor(kep.center() + QPoint(0, 20)) != hatter);
        if (minta.at(i) == QLatin1Char('x'))
            QVERIFY2(hasColour(img, kep, SzinbolQColor(0x0033FF)), qPrintable(QStringLiteral("button %1").arg(i + 1)));
    }
    f.TimerInactive->stop();
    f.stopper->stop();
}

void TstFelvezetoKepernyokXvfb::legend_data()
{
    QTest::addColumn<int>("krc");
    QTest::newRow("jelmagyarazat") << 0;
    QTest::newRow("jelmagyarazat-kerdescsoport") << 100;
}

void TstFelvezetoKepernyokXvfb::legend()
{
    QFETCH(int, krc);
    SchemeScope scheme;
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header("hx", krc));
    TfrmJelolesMagyarazat f;
    f.Betolt(e.vfej, 480);
    const QImage img = shoot(f, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(img.size(), QSize(1024, 768));
    QCOMPARE(hasColour(img, f.pnlIdo->geometry(), SzinbolQColor(0x0066FF)), krc == 0);
    QVERIFY(hasColour(img, f.lblHelyes->geometry(), SzinbolQColor(0x00CC00)));
    QVERIFY(hasColour(img, f.lblHelytelen->geometry(), SzinbolQColor(0x0033FF)));
    QVERIFY(hasColour(img, f.lblNemvalaszolt->geometry(), SzinbolQColor(0x996666)));
    f.stopper->stop();
}

void TstFelvezetoKepernyokXvfb::guide()
{
    SchemeScope scheme(true);
    TfrmHasznalatiUtmutato f;
    const QImage img = shoot(f, QStringLiteral("hasznalati-utmutato"));
    QCOMPARE(img.size(), QSize(1024, 768));
    // The blue-orange emphasis is drawn in the two long explanations only.
    const QColor kiemelt = SzinbolQColor(0x016AE9);
    QVERIFY(hasColour(img, f.RichEdit1->geometry(), kiemelt));
    QVERIFY(hasColour(img, f.RichEdit4->geometry(), kiemelt));
    QVERIFY(!hasColour(img, f.RichEdit2->geometry(), kiemelt));
    QVERIFY(!hasColour(img, f.RichEdit3->geometry(), kiemelt));
    f.stopper->stop();
}

void TstFelvezetoKepernyokXvfb::otherScreens()
{
    SchemeScope scheme;
    TestWorld w;
    EvalFixture e(w);
    QVERIFY(e.bank());
    QVERIFY(e.header("h", 100));
    const int csoportos = e.vfej;
    QVERIFY(e.header("h", 0, "V", 600));
    const int targyas = e.vfej;

    {
        TfrmProbaVizsgaNyitokep f;
        QCOMPARE(shoot(f, "proba-nyitokep").size(), QSize(1024, 768));
    }
    {
        TfrmProbaKerdes f;
        QCOMPARE(shoot(f, "proba-kerdes").size(), QSize(1024, 768));
    }
    {
        TfrmProbaKerdesKepes f;
        f.ValaszC->SetChecked(true);
        const QImage img = shoot(f, "proba-kerdes-kepes");
        QCOMPARE(img.size(), QSize(1024, 768));
        // The sign's red border is drawn where the layout puts the picture.
        QVERIFY(hasColour(img, f.imgTabla->geometry(), QColor(0xD0, 0x10, 0x10)));
    }
    for (int vfej : {targyas, csoportos}) {
        TfrmVizsgaNyitokep f;
        f.Betolt(vfej);
        const QImage img = shoot(f, vfej == targyas ? QStringLiteral("vizsga-nyitokep") : QStringLiteral("vizsga-nyitokep-csoport"));
        QCOMPARE(img.size(), QSize(1024, 768));
        QVERIFY(hasColour(img, f.lblKilepes->geometry(), Qt::red));
    }
    {
        TfrmVizsgaZaroKep f;
        QCOMPARE(shoot(f, "vizsga-zarokep").size(), QSize(1024, 768));
    }
}

QTEST_MAIN(TstFelvezetoKepernyokXvfb)
#include "tst_felvezeto_kepernyok_xvfb.moc"
