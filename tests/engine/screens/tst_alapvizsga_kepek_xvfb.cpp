// Screenshots of the text question screen on a real X server: two to five answers, a review, the
// explanation mode and the suspended look. The pictures go to <build>/screenshots for a person to
// look at; the test checks what a machine can: the window size and where the answer tiles are drawn.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/tst_alapvizsga_fakes.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTest>

class TstAlapVizsgaKepek : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void screens_data();
    void screens();
    void marks();

private:
    SchemeScope scheme{true};
    LoggingServices svc;
    QDir dir = screenshotDir();
};

void TstAlapVizsgaKepek::initTestCase()
{
    svc.allapotok = {7};
    QuestionScreenServices::install(&svc);
}

void TstAlapVizsgaKepek::cleanupTestCase() { QuestionScreenServices::install(nullptr); }

void TstAlapVizsgaKepek::screens_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("mode");   // normal, review, explanation (F1 pressed), suspended, group
    for (int n = 2; n <= 5; ++n)
        QTest::addRow("text-%d", n) << n << "normal";
    QTest::newRow("review-4") << 4 << "review";
    QTest::newRow("review-nomagyarazat-3") << 3 << "review-plain";
    QTest::newRow("magyarazo-3") << 3 << "explanation";
    QTest::newRow("magyarazo-visszanezes-4") << 4 << "explanation-review";
    QTest::newRow("felfuggesztve-3") << 3 << "suspended";
    QTest::newRow("csoport-2") << 2 << "group";
}

void TstAlapVizsgaKepek::screens()
{
    QFETCH(int, n);
    QFETCH(QString, mode);
    TKerdesParameterek rec = kerdes(n, {1, 3}, mode.contains("review") ? QList<int>{1, 2} : QList<int>{1}, 75);
    rec.Visszanezes = mode.contains("review");
    rec.MagyarazoMod = mode.startsWith("explanation");
    if (rec.MagyarazoMod)
        rec.MagyarazatSzoveg2 = QStringLiteral("A második magyarázó szöveg csak magyarázó módban látszik.");
    if (mode == "review-plain")
        rec.MagyarazatSzoveg1.clear();
    if (mode == "group")
        rec.KerdescsoportNev = QStringLiteral("Elsőbbségadás és megállás");

    TfrmAlapVizsga f;
    f.Betolt(rec);
    f.setWindowTitle(QStringLiteral("screenshot"));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    if (mode == "explanation") {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QVERIFY(f.FormKeyDown(&f1));
    }
    if (mode == "suspended")
        f.SetFut(false);
    QTest::qWait(50);
    const QImage img = f.grab().toImage();
    const QString file = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png");
    QVERIFY(img.save(file));
    QCOMPARE(img.size(), QSize(1024, 768));

    // The answer tiles are drawn where the layout puts them: the centre of each 80 px button is not
    // the background colour.
    const QColor hatter = SzinBeall->GetHatterSzin();
    for (TValaszPanel *p : std::as_const(f.ValaszPanelek)) {
        const QPoint c = p->mapTo(&f, p->Kep()->geometry().center());
        QVERIFY2(img.pixelColor(c) != hatter, qPrintable(file));
    }
    f.allapotTimer->stop();
}

void TstAlapVizsgaKepek::marks()
{
    // The four marks (as the evaluation sheet shows them), enabled and disabled.
    QWidget w;
    w.setFixedSize(400, 200);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, SzinBeall->GetHatterSzin());
    w.setPalette(pal);
    w.setAutoFillBackground(true);
    for (int i = 0; i < 8; ++i) {
        auto *p = new TValaszPanel(&w);
        p->SetValasz(QString::number(i % 4 + 1));
        p->setGeometry(10 + (i % 4) * 95, 10 + (i / 4) * 95, 88, 84);
        p->SetJeloles(TJeloles(i % 4));
        if (i >= 4)
            p->SetEnabled(false);
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.grab().save(dir.filePath(QStringLiteral("jelolesek.png"))));
}

QTEST_MAIN(TstAlapVizsgaKepek)
#include "tst_alapvizsga_kepek_xvfb.moc"
