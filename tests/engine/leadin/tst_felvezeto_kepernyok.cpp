// The information screens around a run: the legend's time sentence, the user's guide and its
// emphasis, the subject opening screen's lines, each screen's countdown and Esc, and the calls
// through which the run shows them (screen, caption, global, release).
#include "engine/fixtures/tst_ertekeles_fixture.h"

#include "data/KonstansUnit.h"
#include "engine/leadin/HasznalatiUtmutato.h"
#include "engine/leadin/JelolesMagyarazat.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/run/PracticeScreens.h"
#include "engine/leadin/ProbaKerdes.h"
#include "engine/leadin/ProbaKerdesKepes.h"
#include "engine/leadin/ProbaVizsgaNyitokep.h"
#include "engine/leadin/VizsgaNyitoKep.h"
#include "engine/leadin/VizsgaZarokep.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// The emphasised runs of a rich text in order, as "text|bold" or "text|bold|#rrggbb"; a run that
// goes on over a line break keeps the break as "\n".
QStringList emphasis(TJustifyRichEdit *e)
{
    // Pairs each character with its emphasis, so runs can be rebuilt however the document happens
    // to split its fragments.
    struct Ch {
        QChar c;
        QString style;   // empty: not emphasised
    };
    // First pass: flattens every block into one list of characters, each tagged with its own
    // style.
    QList<Ch> chars;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
        // Each block after the first adds a "\n" tagged "break". The second pass decides whether
        // that break belongs to the run around it.
        if (b != e->document()->begin())
            chars << Ch{QLatin1Char('\n'), QStringLiteral("break")};
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString style;
            // Weight counts as bold from QFont::Bold upwards. A fragment that is coloured but not
            // bold gets a style starting with the separator, for example "|#ff6600".
            if (f.fontWeight() >= QFont::Bold)
                style = QStringLiteral("bold");
            // The colour follows the weight, giving for example "bold|#e96a01". Plain text keeps
            // an empty style.
            if (f.foreground().style() != Qt::NoBrush)
                style += QLatin1Char('|') + f.foreground().color().name();
            for (QChar c : it.fragment().text())
                chars << Ch{c, style};
        }
    }
    QStringList runs;
    QString text, style;
    // Second pass: joins neighbouring characters of equal style into one run. A run is closed when
    // the style changes, and it is kept only if its style is not empty.
    for (int i = 0; i < chars.size(); ++i) {
        Ch ch = chars[i];
        // A break keeps the current emphasis only if that same emphasis goes on right after it.
        // For example, bold "válaszadást", a break, then bold "későbbre" give one run
        // "válaszadást\nkésőbbre…|bold". If plain text follows the break, the break gets an empty
        // style and ends the run.
        if (ch.style == QLatin1String("break")) {
            // A break inside a run belongs to it when the same emphasis goes on after it.
            const bool inside = !style.isEmpty() && i + 1 < chars.size() && chars[i + 1].style == style;
            ch.style = inside ? style : QString();
        }
        if (ch.style != style) {
            if (!style.isEmpty())
                runs << text + QLatin1Char('|') + style;
            text.clear();
            style = ch.style;
        }
        text += ch.c;
    }
    // Flushes the last run, which no later style change would close.
    if (!style.isEmpty())
        runs << text + QLatin1Char('|') + style;
    return runs;
}

// Maps the row names of countdownAndEsc_data to a fresh screen of the matching class. An unknown
// name gives an empty pointer.
std::unique_ptr<TfrmAlapFelvezeto> make(const QString &nev)
{
    if (nev == "guide") return std::make_unique<TfrmHasznalatiUtmutato>();
    if (nev == "trial opening") return std::make_unique<TfrmProbaVizsgaNyitokep>();
    if (nev == "trial text") return std::make_unique<TfrmProbaKerdes>();
    if (nev == "trial picture") return std::make_unique<TfrmProbaKerdesKepes>();
    if (nev == "subject opening") return std::make_unique<TfrmVizsgaNyitokep>();
    if (nev == "closing") return std::make_unique<TfrmVizsgaZaroKep>();
    if (nev == "legend") return std::make_unique<TfrmJelolesMagyarazat>();
    return {};
}
}

class TestFelvezetoKepernyok : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void legendTime_data();
    void legendTime();
    void legendGroupRun();
    void guideTexts();
    void guideMockupIsInert();
    void subjectOpening_data();
    void subjectOpening();
    void countdownAndEsc_data();
    void countdownAndEsc();
    void runShowsTheScreens_data();
    void runShowsTheScreens();

private:
    // Held by pointer so that init builds a new colour scheme and test world for every test
    // function, and cleanup drops them.
    std::unique_ptr<SchemeScope> scheme;
    std::unique_ptr<TestWorld> world;
    // Collects each millisecond value passed to the pause hook set in init, in call order.
    QList<int> pauses;
};

void TestFelvezetoKepernyok::init()
{
    scheme = std::make_unique<SchemeScope>();
    world = std::make_unique<TestWorld>();
    pauses.clear();
    // Replaces the real pause with a recorder. A click then does not wait, and tests can check
    // that the 300 ms pause was asked for, or that it was not.
    TfrmAlapFelvezeto::setSzunet([this](QWidget *, int ms) { pauses << ms; });
}

// Removes the hook first, then destroys the world and the scheme in the reverse of their creation
// order.
void TestFelvezetoKepernyok::cleanup()
{
    TfrmAlapFelvezeto::setSzunet({});
    world.reset();
    scheme.reset();
}

// The seconds become whole minutes, with halves rounded to the even number. 90 s is 1.5 and gives
// 2. 150 s is 2.5 and also gives 2. 89 s is about 1.48 and gives 1.
void TestFelvezetoKepernyok::legendTime_data()
{
    QTest::addColumn<int>("masodperc");
    QTest::addColumn<QString>("perc");
    QTest::newRow("480 s") << 480 << "8";
    QTest::newRow("90 s: a half goes to the even 2") << 90 << "2";
    QTest::newRow("150 s: a half goes to the even 2") << 150 << "2";
    QTest::newRow("89 s") << 89 << "1";
    QTest::newRow("600 s") << 600 << "10";
    QTest::newRow("0 s") << 0 << "0";
}

void TestFelvezetoKepernyok::legendTime()
{
    QFETCH(int, masodperc);
    QFETCH(QString, perc);
    EvalFixture e(*world);
    QVERIFY(e.bank());
    QVERIFY(e.header("x"));
    TfrmJelolesMagyarazat f;
    // Loads the legend for the fixture's header with the time allowed in seconds. The time
    // sentence shows because this header has no group.
    f.Betolt(e.vfej, masodperc);
    QVERIFY(!f.pnlIdo->isHidden());
    QCOMPARE(f.RedIdo->toPlainText(), QStringLiteral("A következőkben megtekintheti a hibás válaszait, erre összesen ") + perc
                                          + QStringLiteral(" perc áll a rendelkezésére!"));
    // Only the number is coloured, and not bold beyond the sentence's own weight.
    QStringList szines;
    // Gathers every fragment with a foreground brush as "text=#colour". Exactly one is expected,
    // and it is the minute number.
    for (QTextBlock b = f.RedIdo->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().foreground().style() != Qt::NoBrush)
                szines << it.fragment().text() + QLatin1Char('=') + it.fragment().charFormat().foreground().color().name();
    QCOMPARE(szines, QStringList{perc + QStringLiteral("=#ff6600")});
    // The legend counts down 20 seconds whatever time the sentence announces.
    QCOMPARE(f.stopperTag, 20);
}

void TestFelvezetoKepernyok::legendGroupRun()
{
    EvalFixture e(*world);
    QVERIFY(e.bank());
    // The header is made with 100, the value that marks a group run in subjectOpening_data. For
    // such a run the time panel is hidden, but the legend's marks still show.
    QVERIFY(e.header("x", 100));
    TfrmJelolesMagyarazat f;
    f.Betolt(e.vfej, 480);
    QVERIFY(f.pnlIdo->isHidden());
    QVERIFY(!f.Shape1->isHidden() && !f.lblHelyes->isHidden());
    QCOMPARE(f.stopperTag, 20);
}

void TestFelvezetoKepernyok::guideTexts()
{
    TfrmHasznalatiUtmutato f;
    // The first box holds its stored text after SortoresekAtalakitasa has been applied to it.
    QCOMPARE(f.RichEdit1->toPlainText(), SortoresekAtalakitasa(TfrmHasznalatiUtmutato::RichEdit1Szoveg));
    QCOMPARE(f.RichEdit4->toPlainText().split('\n').size(), 6);
    const QString kiemelt = QStringLiteral("#e96a01");
    // The double space inside "kihagyott  kérdések" is part of the expected text. The first run
    // spans a line break.
    QCOMPARE(emphasis(f.RichEdit1), QStringList({"válaszadást\nkésőbbre halassza.|bold",
                                                 "„Tovább”|bold|" + kiemelt,
                                                 "„Esc”|bold|" + kiemelt,
                                                 "így kihagyott  kérdések|bold"}));
    QCOMPARE(emphasis(f.RichEdit4), QStringList({"mellett lévő gombra|bold",
                                                 "automatikusan|bold",
                                                 " A válasz nem vonható vissza, és nem módosítható!|bold|" + kiemelt}));
    // The second and third boxes have no bold or coloured text at all.
    QCOMPARE(emphasis(f.RichEdit2), QStringList());
    QCOMPARE(emphasis(f.RichEdit3), QStringList());
    QCOMPARE(f.lblTovabb->text(),
             QStringLiteral("A továbblépéshez kattintson egyszer az egérrel a gombra, vagy nyomja meg az „Esc” billentyűt!"));
    QCOMPARE(f.lblTovabb->geometry().left(), 184);
    QCOMPARE(f.lblTovabb->width(), 705);
    QVERIFY(!f.btKihagyKep->isHidden());
}

// The mock-up's "Tovább" and answer buttons are pictures only: clicks on them do nothing, while
// the real forward picture closes the guide (after its pressed look and the 300 ms pause).
void TestFelvezetoKepernyok::guideMockupIsInert()
{
    TfrmHasznalatiUtmutato f;
    // closeRequestedBy runs the clicks and returns whether the guide asked to be closed during
    // them.
    const bool closed = closeRequestedBy(f, [&] {
        for (QWidget *w : {static_cast<QWidget *>(f.imgTovabb), static_cast<QWidget *>(f.Label10),
                           static_cast<QWidget *>(f.imgA), static_cast<QWidget *>(f.lblB)}) {
            // Clicks at the centre of each mock-up item, mapped into form coordinates. The widget
            // found at that point is never inside Panel1, so the mock-up's own controls cannot
            // take the click.
            const QPoint p = w->mapTo(&f, w->rect().center());
            QWidget *hit = f.childAt(p);
            QVERIFY(!hit || !f.Panel1->isAncestorOf(hit));
            // If no child lies at the point, the form itself receives the click.
            QWidget *target = hit ? hit : &f;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&f, p));
        }
    });
    QVERIFY(!closed);
    QVERIFY(pauses.isEmpty());
    // A second guide, so the forward-picture click is not affected by what the clicks above did to
    // the first one.
    TfrmHasznalatiUtmutato g;
    QVERIFY(closeRequestedBy(g, [&] { QTest::mouseClick(g.btKihagyKep, Qt::LeftButton); }));
    QCOMPARE(pauses, QList<int>{300});
}

void TestFelvezetoKepernyok::subjectOpening_data()
{
    // krc is the value the header is made with; 100 gives a question-group run. letezik false
    // loads an id expected to match no header.
    QTest::addColumn<int>("krc");
    QTest::addColumn<bool>("letezik");
    QTest::addColumn<QString>("targy");
    QTest::addColumn<QString>("harmadik");
    QTest::addColumn<QString>("negyedik");
    QTest::newRow("question group") << 100 << true << "Közlekedési ismeretek - B kategória" << "Elsőbbség"
                                    << "kérdések következnek!";
    QTest::newRow("subject") << 0 << true << "Közlekedési ismeretek - B kategória" << "kérdések következnek!" << "";
    // Without a header, both parts of the subject line are empty, leaving only the " - " joiner.
    QTest::newRow("no such header") << 0 << false << " - " << "kérdések következnek!" << "";
}

void TestFelvezetoKepernyok::subjectOpening()
{
    QFETCH(int, krc);
    QFETCH(bool, letezik);
    QFETCH(QString, targy);
    QFETCH(QString, harmadik);
    QFETCH(QString, negyedik);
    EvalFixture e(*world);
    QVERIFY(e.bank());
    QVERIFY(e.header("h", krc));
    TfrmVizsgaNyitokep f;
    f.Betolt(letezik ? e.vfej : 987654);
    QCOMPARE(f.lblVizsgatargy->text(), targy);
    QCOMPARE(f.Label3->text(), harmadik);
    QCOMPARE(f.Label2->text(), negyedik);
    // The first line reads the same in every row.
    QCOMPARE(f.Label1->text(), QStringLiteral("Figyelem!\n "));
}

// Each screen counts its own seconds down and closes exactly when they are used up; Esc closes it
// at once, also where its forward picture is hidden, without the 300 ms pause of a click.
void TestFelvezetoKepernyok::countdownAndEsc_data()
{
    QTest::addColumn<QString>("kepernyo");
    QTest::addColumn<int>("masodperc");
    QTest::addColumn<bool>("elorekep");   // the forward picture shows
    QTest::newRow("guide") << "guide" << 45 << true;
    QTest::newRow("trial opening") << "trial opening" << 5 << false;
    QTest::newRow("trial text") << "trial text" << 60 << false;
    QTest::newRow("trial picture") << "trial picture" << 60 << false;
    QTest::newRow("subject opening") << "subject opening" << 5 << false;
    QTest::newRow("closing") << "closing" << 10 << true;
    QTest::newRow("legend") << "legend" << 20 << true;
}

// Each row uses two fresh screens: one is run out by its countdown, the other is closed with Esc.
void TestFelvezetoKepernyok::countdownAndEsc()
{
    QFETCH(QString, kepernyo);
    QFETCH(int, masodperc);
    QFETCH(bool, elorekep);
    {
        auto f = make(kepernyo);
        QCOMPARE(f->stopperTag, masodperc);
        QCOMPARE(f->btKihagyKep->isHidden(), !elorekep);
        QCOMPARE(f->lblTovabb->isHidden(), !elorekep);
        bool nyitvaElotte = false;
        const bool closed = closeRequestedBy(*f, [&] {
            QVERIFY(f->stopper->isActive());
            // Ticks one short of the count and records that no close has been asked for yet; the
            // next tick must ask. For example, the guide stays open through 44 ticks and closes on
            // the 45th.
            for (int i = 0; i < masodperc - 1; ++i)
                f->stopperTimer();
            nyitvaElotte = !f->BezarasKert();
            f->stopperTimer();
        });
        QVERIFY(nyitvaElotte);
        QVERIFY(closed);
    }
    {
        auto f = make(kepernyo);
        // Esc closes the screen even in rows where the forward picture is hidden. The empty pause
        // list shows that no 300 ms wait took place.
        QVERIFY(closeRequestedBy(*f, [&] { QTest::keyClick(f.get(), Qt::Key_Escape); }));
        QVERIFY(pauses.isEmpty());
    }
}

// Through the run's call points: the screen of each call is shown modally under its global,
// captioned with the application title and its suffix, and released afterwards.
void TestFelvezetoKepernyok::runShowsTheScreens_data()
{
    // bejegyzes is the Konstansok entry whose text follows the application title in the caption.
    QTest::addColumn<QString>("hivas");
    QTest::addColumn<QString>("osztaly");
    QTest::addColumn<int>("bejegyzes");
    QTest::newRow("guide") << "HasznalatiUtmutato" << "TfrmHasznalatiUtmutato" << 44;
    QTest::newRow("trial opening") << "ProbaVizsgaNyitokep" << "TfrmProbaVizsgaNyitokep" << 115;
    QTest::newRow("trial text") << "ProbaKerdes" << "TfrmProbaKerdes" << 117;
    QTest::newRow("trial picture") << "ProbaKerdesKepes" << "TfrmProbaKerdesKepes" << 117;
    QTest::newRow("subject opening") << "VizsgaNyitokep" << "TfrmVizsgaNyitokep" << 115;
    QTest::newRow("legend") << "JelolesMagyarazat" << "TfrmJelolesMagyarazat" << 46;
    QTest::newRow("evaluation sheet") << "Ertekeles" << "TfrmErtekeles" << 119;
    QTest::newRow("closing") << "VizsgaZaroKep" << "TfrmVizsgaZaroKep" << 116;
}

void TestFelvezetoKepernyok::runShowsTheScreens()
{
    QFETCH(QString, hivas);
    QFETCH(QString, osztaly);
    QFETCH(int, bejegyzes);
    EvalFixture e(*world);
    QVERIFY(e.bank());
    QVERIFY(e.header("hx"));
    QVERIFY(e.result(false, 1, 2));

    QString latott, felirat;
    bool globalis = false;
    // Queued before the call, so it runs inside the modal loop that the call starts. From there it
    // inspects the active modal widget and closes it, so the call returns.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TfrmAlapFelvezeto *>(QApplication::activeModalWidget());
        // If the active modal widget is not a lead-in screen, every visible lead-in screen is
        // closed, so the call still returns. The empty results left behind then fail the
        // comparisons below.
        if (!f) {
            // Not the expected screen: close whatever lead-in screen shows, so the call returns.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *g = qobject_cast<TfrmAlapFelvezeto *>(w); g && g->isVisible())
                    g->Close();
            return;
        }
        latott = QString::fromLatin1(f->metaObject()->className());
        felirat = f->windowTitle();
        // True only when the shown screen is the object that one of the global pointers holds at
        // that moment.
        globalis = f == frmHasznalatiUtmutato || f == frmProbaVizsgaNyitokep || f == frmProbaKerdes
                   || f == frmProbaKerdesKepes || f == frmVizsgaNyitokep || f == frmJelolesMagyarazat
                   || f == frmErtekeles || f == frmVizsgaZaroKep;
        f->Close();
    });
    // One set of call points serves all rows. Only the call named by the row is made.
    const PracticeScreens k = PracticeScreens::alap();
    if (hivas == "HasznalatiUtmutato") k.HasznalatiUtmutato();
    if (hivas == "ProbaVizsgaNyitokep") k.ProbaVizsgaNyitokep();
    if (hivas == "ProbaKerdes") k.ProbaKerdes();
    if (hivas == "ProbaKerdesKepes") k.ProbaKerdesKepes();
    // The opening, legend and evaluation calls take the fixture's header. The legend and
    // evaluation calls also get 480 seconds.
    if (hivas == "VizsgaNyitokep") k.VizsgaNyitokep(e.vfej);
    if (hivas == "JelolesMagyarazat") k.JelolesMagyarazat(e.vfej, 480);
    if (hivas == "Ertekeles") k.Ertekeles(e.vfej, 480);
    if (hivas == "VizsgaZaroKep") k.VizsgaZaroKep();

    QCOMPARE(latott, osztaly);
    // Expected caption: AlkalmazasCim() followed by the text of the row's constant entry.
    QCOMPARE(felirat, AlkalmazasCim() + Konstansok->Szoveg(bejegyzes));
    QVERIFY(globalis);
    // After the call has returned, every global pointer is null again, so no screen stays held
    // between calls.
    for (void *g : {(void *)frmHasznalatiUtmutato, (void *)frmProbaVizsgaNyitokep, (void *)frmProbaKerdes,
                    (void *)frmProbaKerdesKepes, (void *)frmVizsgaNyitokep, (void *)frmJelolesMagyarazat,
                    (void *)frmErtekeles, (void *)frmVizsgaZaroKep})
        QVERIFY(!g);
}

QTEST_MAIN(TestFelvezetoKepernyok)
#include "tst_felvezeto_kepernyok.moc"
