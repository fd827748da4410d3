// The answer component: geometry of its parts, marks, clicks, the enabled look, the text block.
#include "engine/fixtures/EngineFixtures.h"
#include "engine/screens/JustifyRichEdit.h"
#include "engine/screens/ValaszPanel.h"

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// Qt Test cases for TValaszPanel: each test builds its own panel under the shared host, sizes it,
// then checks child geometry, font sizes, click events, colours and the text block; every *_data
// slot feeds rows to the test slot of the same name.
class TstValaszPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void geometry_data();
    void geometry();
    void verticalPlacement_data();
    void verticalPlacement();
    void clickMarksOnce_data();
    void clickMarksOnce();
    void textTakesNoClick();
    void disabledLook();
    void textBlockCentred_data();
    void textBlockCentred();
    void markPictureFollowsChecked();

private:
    // A member, so it is constructed before initTestCase and destroyed after cleanupTestCase,
    // spanning every test slot.
    SchemeScope scheme;
    // Parent for every panel the tests build; created once in initTestCase and deleted in
    // cleanupTestCase.
    QWidget *host = nullptr;
};

void TstValaszPanel::initTestCase()
{
    // Panels are stack objects parented to host, so each leaves host's children when it is
    // destroyed at the end of its test, before host itself is deleted.
    host = new QWidget;
    host->resize(1024, 768);
}

void TstValaszPanel::cleanupTestCase()
{
    delete host;
}

void TstValaszPanel::geometry_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("hpos");
    QTest::addColumn<int>("jel");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<int>("letterPt");
    QTest::addColumn<int>("markPt");
    QTest::addColumn<QRect>("mark");
    QTest::addColumn<int>("textLeft");
    QTest::addColumn<int>("textWidth");

    // The button is a square with a 2 px margin, 41 - 2*2 = 37; the text then starts 20 px past
    // it, 2 + 37 + 20 = 59, and ends 2 px before the edge, 185 - 59 - 2 = 124; markPt 0 and an
    // empty rect mean no mark is shown.
    QTest::newRow("default size") << 185 << 41 << int(ihLeft) << int(tjNone) << QRect(2, 2, 37, 37) << 13 << 0
                                  << QRect() << 59 << 124;
    // Same arithmetic at height 84: button 84 - 4 = 80, text left 2 + 80 + 20 = 102, width 480 -
    // 102 - 2 = 376.
    QTest::newRow("84 high, left") << 480 << 84 << int(ihLeft) << int(tjNone) << QRect(2, 2, 80, 80) << 28 << 0
                                   << QRect() << 102 << 376;
    // With the button on the right it sits at 480 - 2 - 80 = 398 and the text moves to the 2 px
    // margin, keeping the same 376 width.
    QTest::newRow("84 high, right") << 480 << 84 << int(ihRight) << int(tjNone) << QRect(398, 2, 80, 80) << 28
                                    << 0 << QRect() << 2 << 376;
    // The check stands 2 px left of the button and 7 px lower; the unanswered mark 2 px lower.
    QTest::newRow("check") << 480 << 84 << int(ihLeft) << int(tjTrue) << QRect(2, 2, 80, 80) << 28 << 36
                           << QRect(0, 9, 80, 80) << 102 << 376;
    QTest::newRow("unanswered") << 480 << 84 << int(ihLeft) << int(tjWasTrue) << QRect(2, 2, 80, 80) << 28 << 36
                                << QRect(2, 4, 80, 80) << 102 << 376;
    // The wrong mark uses a smaller size (32 against 36) and covers the button exactly, on either
    // side.
    QTest::newRow("wrong") << 480 << 84 << int(ihLeft) << int(tjFalse) << QRect(2, 2, 80, 80) << 28 << 32
                           << QRect(2, 2, 80, 80) << 102 << 376;
    QTest::newRow("wrong, right side") << 480 << 84 << int(ihRight) << int(tjFalse) << QRect(398, 2, 80, 80) << 28
                                       << 32 << QRect(398, 2, 80, 80) << 2 << 376;
}

void TstValaszPanel::geometry()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, hpos);
    QFETCH(int, jel);
    QFETCH(QRect, button);
    QFETCH(int, letterPt);
    QFETCH(int, markPt);
    QFETCH(QRect, mark);
    QFETCH(int, textLeft);
    QFETCH(int, textWidth);

    // The order the question screen uses: letter, text, height, then the mark, then the width.
    TValaszPanel p(host);
    p.SetValasz("B");
    p.SetSzoveg("Rövid válasz.");
    p.SetImgHorizPos(TImgHPos(hpos));
    // Resizing the height before SetJeloles, keeping the current width, lays out the mark with the
    // final button size; only then is the width applied.
    p.resize(p.width(), h);
    p.SetJeloles(TJeloles(jel));
    p.resize(w, h);

    QCOMPARE(p.Kep()->geometry(), button);
    // The letter label overlays the button with identical geometry.
    QCOMPARE(p.Betu()->geometry(), button);
    QCOMPARE(p.BetuMeret(), letterPt);
    QCOMPARE(p.JelMeret(), markPt);
    // isVisibleTo is used because the panel is never shown, so isVisible would be false in every
    // row.
    QCOMPARE(p.Jel()->isVisibleTo(&p), jel != tjNone);
    if (jel != tjNone)
        QCOMPARE(p.Jel()->geometry(), mark);
    QCOMPARE(p.SzovegPanel()->x(), textLeft);
    QCOMPARE(p.SzovegPanel()->width(), textWidth);
    QCOMPARE(p.GetValasz(), QStringLiteral("B"));
}

void TstValaszPanel::verticalPlacement_data()
{
    QTest::addColumn<int>("vpos");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("size");
    // A 37 px button (from the default size) in a panel grown to 84.
    QTest::newRow("top") << int(ivTop) << 2 << 37;
    // Bottom placement keeps the 2 px margin: 84 - 2 - 37 = 45.
    QTest::newRow("bottom") << int(ivBottom) << 45 << 37;
    QTest::newRow("center") << int(ivCenter) << 22 << 37;
    // Stretch fills the height minus both margins, 84 - 4 = 80, and stays square.
    QTest::newRow("stretch") << int(ivStretch) << 2 << 80;
}

void TstValaszPanel::verticalPlacement()
{
    QFETCH(int, vpos);
    QFETCH(int, top);
    QFETCH(int, size);
    TValaszPanel p(host);
    p.SetImgVertPos(TImgVPos(vpos));
    // The vertical position is set while the panel still has its default size, so the button keeps
    // 37 px unless stretched.
    p.resize(300, 84);
    QCOMPARE(p.Kep()->y(), top);
    QCOMPARE(p.Kep()->height(), size);
    QCOMPARE(p.Kep()->width(), size);
    QCOMPARE(p.Betu()->geometry(), p.Kep()->geometry());
}

void TstValaszPanel::clickMarksOnce_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("button") << "button";
    QTest::newRow("letter") << "letter";
    QTest::newRow("mark") << "mark";
}

void TstValaszPanel::clickMarksOnce()
{
    QFETCH(QString, part);
    TValaszPanel p(host);
    p.resize(480, 84);
    p.SetJeloles(tjFalse);   // makes the mark clickable too
    QList<TValaszPanel *> events;
    p.OnKepClick = [&](TValaszPanel *s) { events << s; };
    // The click goes straight to the chosen child widget, not through the panel.
    QWidget *target = part == "button" ? static_cast<QWidget *>(p.Kep())
                      : part == "letter" ? static_cast<QWidget *>(p.Betu())
                                         : static_cast<QWidget *>(p.Jel());
    QTest::mouseClick(target, Qt::LeftButton);
    // Exactly one event, carrying the panel itself as sender.
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first(), &p);
    QVERIFY(p.Checked());
    // A marked answer cannot be marked again: no second event, through any part.
    for (QWidget *w : {static_cast<QWidget *>(p.Kep()), static_cast<QWidget *>(p.Betu()),
                       static_cast<QWidget *>(p.Jel())})
        QTest::mouseClick(w, Qt::LeftButton);
    // Calling KepClick directly is also ignored once the panel is checked.
    p.KepClick();
    QCOMPARE(events.size(), 1);
    QVERIFY(p.Checked());
}

void TstValaszPanel::textTakesNoClick()
{
    // A click lands on the topmost child under the pointer: over the text that is none of the
    // click-taking parts, over the button it is the letter.
    TValaszPanel p(host);
    p.SetSzoveg("Egy kellően hosszú válaszszöveg, amely több sorba törik a panel szélességén belül, "
                "hogy a szövegblokk magassága is számítson.");
    p.resize(480, 84);
    int events = 0;
    p.OnKepClick = [&](TValaszPanel *) { ++events; };
    const QPoint overText = p.SzovegPanel()->geometry().center();
    QWidget *hit = p.childAt(overText);
    // hit may be the text widget or nullptr; either way none of the three click-taking parts.
    QVERIFY(hit != p.Kep() && hit != p.Betu() && hit != p.Jel());
    QTest::mouseClick(&p, Qt::LeftButton, {}, overText);
    QCOMPARE(events, 0);
    QVERIFY(!p.Checked());
    // The letter is above the button, so a point inside the button hits the letter.
    QCOMPARE(p.childAt(p.Kep()->geometry().center()), p.Betu());
}

void TstValaszPanel::disabledLook()
{
    TValaszPanel p(host);
    p.SetSzoveg("Válasz");
    p.resize(480, 84);
    p.SetJeloles(tjTrue);
    const QColor markColour = p.Jel()->palette().color(QPalette::Active, QPalette::WindowText);
    // A correct mark is drawn in green, while the answer text stays black.
    QCOMPARE(markColour, QColor(0x00, 0xCC, 0x00));
    QCOMPARE(p.VLabel()->TextColor(), QColor(Qt::black));

    int events = 0;
    p.OnKepClick = [&](TValaszPanel *) { ++events; };
    // Disabling greys the text to 0x808080 and disables the letter and mark widgets, so the
    // following click produces no event.
    p.SetEnabled(false);
    QCOMPARE(p.VLabel()->TextColor(), QColor(0x80, 0x80, 0x80));
    QVERIFY(!p.Betu()->isEnabled());
    QVERIFY(!p.Jel()->isEnabled());
    QTest::mouseClick(p.Betu(), Qt::LeftButton);
    QCOMPARE(events, 0);

    p.SetEnabled(true);
    QCOMPARE(p.VLabel()->TextColor(), QColor(Qt::black));
    QVERIFY(p.Betu()->isEnabled());
    // Re-enabling restores black text and leaves the mark colour unchanged.
    QCOMPARE(p.Jel()->palette().color(QPalette::Active, QPalette::WindowText), markColour);
    QTest::mouseClick(p.Betu(), Qt::LeftButton);
    // The count rises only to 1, proving clicks are taken again after re-enabling.
    QCOMPARE(events, 1);
}

void TstValaszPanel::textBlockCentred_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minLines");
    // Empty text gives zero lines, so the text panel has height 0 and sits at 84 / 2 = 42.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one line") << QStringLiteral("Igen.") << 1;
    QTest::newRow("several lines")
        << QStringLiteral("A megengedett legnagyobb sebességet a jármű vezetőjének mindig az út-, forgalmi és "
                          "látási viszonyokhoz kell igazítania, akkor is, ha a tábla ennél többet enged.")
        << 2;
    // The line break leaves an empty last paragraph, which must not add a line.
    QTest::newRow("trailing line break") << QStringLiteral("Igen.\n") << 1;
}

void TstValaszPanel::textBlockCentred()
{
    QFETCH(QString, text);
    QFETCH(int, minLines);
    TValaszPanel p(host);
    p.resize(480, 84);
    p.SetSzoveg(text);
    const int line = p.SorMagassag();
    const int n = p.VLabel()->LineCount(p.SzovegPanel()->width());
    QVERIFY2(n >= minLines, qPrintable(QString::number(n)));
    // Zero or one expected line is compared exactly; for longer text the wrap count depends on the
    // font, so only the lower bound is checked.
    if (minLines <= 1)
        QCOMPARE(n, minLines);   // an empty last line is not counted
    QCOMPARE(p.SzovegPanel()->height(), n * line);
    // The block is centred vertically, for example with a 20 px line and 2 lines: (84 - 40) / 2 =
    // 22.
    QCOMPARE(p.SzovegPanel()->y(), (84 - n * line) / 2);
    // The label fills the text panel from its origin, exactly n lines high.
    QCOMPARE(p.VLabel()->geometry(), QRect(0, 0, p.SzovegPanel()->width(), n * line));
    // Every paragraph is fully justified.
    for (QTextBlock b = p.VLabel()->document()->begin(); b.isValid(); b = b.next())
        QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

void TstValaszPanel::markPictureFollowsChecked()
{
    // The raised picture while unmarked, the pressed one once marked (both scaled into the button).
    TValaszPanel p(host);
    p.resize(480, 84);
    // Captured while unmarked, to compare against after marking and unmarking.
    const QImage fel = p.Kep()->pixmap().toImage();
    QVERIFY(!fel.isNull());
    // Stretched proportionally into the 80 x 80 button.
    QCOMPARE(std::max(fel.width(), fel.height()), 80);
    QVERIFY(fel.width() <= 80 && fel.height() <= 80);
    p.KepClick();
    const QImage le = p.Kep()->pixmap().toImage();
    QVERIFY(le != fel);
    p.SetChecked(false);
    // Unchecking must restore the exact raised image.
    QCOMPARE(p.Kep()->pixmap().toImage(), fel);
}

// QTEST_MAIN creates the application object and runs every private slot above in declaration
// order.
QTEST_MAIN(TstValaszPanel)
#include "tst_valaszpanel.moc"
