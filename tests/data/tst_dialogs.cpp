// The four message dialogs, driven for real: each modal showing is answered from a zero-delay timer
// that runs inside the dialog's own loop, so no test waits on a person.
#include "data/DlgHiba.h"
#include "data/DlgMagyarazat.h"
#include "data/DlgMegerosites.h"
#include "data/DlgSiker.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "data/Utility.h"
#include "platform/Application.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs the action on the modal dialog as soon as it is open. If the dialog is still open 2 s later,
// the watchdog closes it, so a fault fails the test instead of hanging it.
void whenOpen(std::function<void(QWidget *)> action)
{
    // The zero-delay timer fires only once an event loop runs, so it must be armed before the
    // modal call; that call's own loop then runs it while the dialog is the active modal widget.
    // The action is captured by value because it runs after this function has returned.
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

// Built at the start of a test so that its timer covers every modal showing in that test. It
// closes a dialog only if one is modal when the timer fires, and `fired` records that it had to.
// Destroying the Watchdog destroys the timer, so a finished test leaves no pending timeout behind.
class Watchdog {
public:
    Watchdog()
    {
        m_timer.setSingleShot(true);
        // The lambda has no context object and captures `this`. This works because the timer is a
        // member and dies with the Watchdog, which also ends the connection.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                fired = true;
                // `done` ends the dialog's modal loop, so the blocked call under test returns and
                // the test can report `fired` instead of hanging.
                d->done(QDialog::Rejected);
            }
        });
        m_timer.start(2000);
    }
    bool fired = false;
private:
    QTimer m_timer;
};

// After TApplication::terminate() every new event loop would return at once; running the
// application loop once clears that, as a fresh start would.
void clearTermination()
{
    // The flag is reset before `exec`, or `exec` would return at once. The zero-delay exit then
    // makes `exec` return after the loop has run once.
    TApplication::resetTerminating();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace

// QTest runs the slots in declaration order; each `_data` slot supplies rows to the slot of the
// same name, and `init` runs before every row.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void confirmation_data();
    void confirmation();
    void confirmationWhileEnding();
    void messageKeys_data();
    void messageKeys();
    void captionsAndText_data();
    void captionsAndText();
    void carriageReturnBreaksTheLine_data();
    void carriageReturnBreaksTheLine();
    void explanationClosesOnlyOnPictureOrLabel_data();
    void explanationClosesOnlyOnPictureOrLabel();
    void explanationThroughTheRoutine_data();
    void explanationThroughTheRoutine();
    void eachCallIsANewInstance();

private:
    // These members own the objects that the globals `Konstansok` and `SzinBeall` point to;
    // `cleanupTestCase` clears the globals before the members are destroyed.
    std::unique_ptr<TKonstansok> m_konstansok;
    std::unique_ptr<TSzinBeallitas> m_szin;
};

void TestDialogs::initTestCase()
{
    m_konstansok = std::make_unique<TKonstansok>(false);
    Konstansok = m_konstansok.get();
    m_szin = std::make_unique<TSzinBeallitas>(1, 0x00C8F0F0);
    SzinBeall = m_szin.get();
    setDialogService(nullptr);   // the real dialogs
}

void TestDialogs::cleanupTestCase()
{
    Konstansok = nullptr;
    SzinBeall = nullptr;
}

// A test that left the program terminating would make every later modal loop return at once, so
// each row starts by checking that the previous one cleared it.
void TestDialogs::init() { QVERIFY(!TApplication::terminating()); }

// Megerosites answers 1 for Igen and 2 for every refusal, including Esc and the program ending
// while the dialog is open.
void TestDialogs::confirmation_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("Igen") << "igen" << 1;
    QTest::newRow("Enter takes the default Igen") << "enter" << 1;
    QTest::newRow("Nem") << "nem" << 2;
    QTest::newRow("Esc") << "esc" << 2;
    QTest::newRow("program ends while open") << "terminate" << 2;
}

void TestDialogs::confirmation()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    Watchdog watchdog;
    // A failing QVERIFY inside the lambda returns only from the lambda, but QTest still records
    // the failure for the row.
    whenOpen([action](QWidget *w) {
        auto *d = qobject_cast<TfrmMegerosites *>(w);
        QVERIFY(d);
        if (action == "igen")
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        else if (action == "enter")
            QTest::keyClick(d, Qt::Key_Return);
        else if (action == "nem")
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        else if (action == "esc")
            QTest::keyClick(d, Qt::Key_Escape);
        else
            TApplication::terminate();
    });
    const int answer = Megerosites(QStringLiteral("Biztos?"));
    // The "terminate" row leaves termination set, so it is cleared here, before any check can
    // return early and leave it for the next row.
    if (TApplication::terminating())
        clearTermination();
    // Checked before the answer, so a dialog that never closed shows up as a watchdog close rather
    // than as a wrong answer.
    QVERIFY(!watchdog.fired);
    QCOMPARE(answer, result);
}

// Once the program is ending a question is not shown at all and never answers "Igen", whatever
// the dialog service would say.
void TestDialogs::confirmationWhileEnding()
{
    TApplication::terminate();
    // `frmMegerosites` is compared before and after the call: an unchanged pointer shows no new
    // confirmation dialog was created.
    const QPointer<TfrmMegerosites> before = frmMegerosites;
    const int real = Megerosites(QStringLiteral("Biztos?"));
    QCOMPARE(frmMegerosites, before);   // no dialog was created

    // A service that would always say Igen; the result must still be 2 because the program is
    // ending.
    struct AlwaysYes : DialogService {
        void siker(const QString &) override {}
        void hiba(const QString &) override {}
        int megerosites(const QString &) override { return 1; }
        void magyarazat(const QString &) override {}
    } yes;
    setDialogService(&yes);
    const int scripted = Megerosites(QStringLiteral("Biztos?"));
    // The real dialogs are restored and termination cleared before the comparisons. A failing
    // QCOMPARE returns at once and would otherwise leave the service pointing at this local
    // object.
    setDialogService(nullptr);
    clearTermination();

    QCOMPARE(real, 2);
    QCOMPARE(scripted, 2);
}

void TestDialogs::messageKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Keys are stored as int and turned back into `Qt::Key` when sent.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc: there is no cancel button") << int(Qt::Key_Escape) << false;
}

void TestDialogs::messageKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    // Shown without a modal loop, so keys can be sent directly and no timer is needed.
    TfrmHiba d;
    d.setMessage(QStringLiteral("Hiba"));
    d.show();
    // Waiting for exposure makes sure the key events reach a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::keyClick(&d, Qt::Key(key));
    QCOMPARE(d.isVisible(), !closes);
    if (closes)
        QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TestDialogs::captionsAndText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    // The buttons are listed sorted, because the seen list is sorted before the comparison.
    QTest::addColumn<QStringList>("buttons");   // the visible push buttons
    QTest::newRow("siker") << "siker" << "Sikeres műveletvégrehajtás!" << QSize(313, 221) << QStringList{"Rendben"};
    QTest::newRow("hiba") << "hiba" << "Hiba a művelet során!" << QSize(313, 221) << QStringList{"Rendben"};
    QTest::newRow("megerosites") << "megerosites" << "Művelet megerősítése..." << QSize(313, 221)
                                 << QStringList{"Igen", "Nem"};
    QTest::newRow("magyarazat") << "magyarazat" << "Magyarázat" << QSize(318, 235) << QStringList{};
}

void TestDialogs::captionsAndText()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QStringList, buttons);
    const QString text = QStringLiteral("Ez egy hosszabb üzenet, amely nem fér el egy sorban, ezért tördelni kell.");
    Watchdog watchdog;
    QString seenCaption, seenText;
    QSize seenSize;
    QStringList seenButtons;
    // Starts true so that, if the lambda never ran, the final check fails.
    bool closeBox = true;
    whenOpen([&](QWidget *w) {
        // Every kind is expected to be a `TfrmDontDlg`, which is how `Label1` and `BitBtn1` are
        // reached for all four.
        auto *d = qobject_cast<TfrmDontDlg *>(w);
        QVERIFY(d);
        seenCaption = d->windowTitle();
        seenText = d->Label1->text();
        seenSize = d->size();
        closeBox = d->windowFlags().testFlag(Qt::WindowCloseButtonHint) ||
                   d->windowFlags().testFlag(Qt::WindowSystemMenuHint);
        // Only visible buttons count; the explanation dialog has a `BitBtn1` that is hidden, so
        // its expected list is empty.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->isVisible())
                seenButtons << b->text();
        if (auto *m = qobject_cast<TfrmMagyarazat *>(d))
            QTest::mouseClick(m->imgRendben, Qt::LeftButton);
        else
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    if (kind == "siker")
        ShowSiker(text);
    else if (kind == "hiba")
        ShowHiba(text);
    else if (kind == "megerosites")
        QCOMPARE(Megerosites(text), 1);
    else
        ShowMagyarazat(text);
    QVERIFY(!watchdog.fired);
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenText, text);
    QCOMPARE(seenSize, size);
    std::sort(seenButtons.begin(), seenButtons.end());
    QCOMPARE(seenButtons, buttons);
    // Neither a close button nor a system menu may be offered.
    QVERIFY(!closeBox);
}

void TestDialogs::carriageReturnBreaksTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lines");
    // Each CR becomes a line break, and CR LF counts as a single break. Markup stays literal
    // because the label uses plain text.
    QTest::newRow("one CR") << "Igen.\rNem." << "Igen.\nNem." << 2;
    QTest::newRow("two CRs leave a blank line") << "Hiba!\r\rOk." << "Hiba!\n\nOk." << 3;
    QTest::newRow("CR LF is one break") << "Igen.\r\nNem." << "Igen.\nNem." << 2;
    QTest::newRow("no break") << "Igen." << "Igen." << 1;
    QTest::newRow("markup stays text") << "<b>Igen</b>" << "<b>Igen</b>" << 1;
}

void TestDialogs::carriageReturnBreaksTheLine()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, lines);
    TfrmSiker d;
    d.setMessage(text);
    QCOMPARE(d.Label1->text(), shown);
    QCOMPARE(d.Label1->textFormat(), Qt::PlainText);
    QVERIFY(d.Label1->wordWrap());
    QCOMPARE(d.Label1->alignment(), Qt::AlignCenter);
    // Laid out in the frame, the text takes one line per break.
    d.GroupBox1->layout()->activate();
    const int lineHeight = QFontMetrics(d.Label1->font()).lineSpacing();
    // Integer division turns the height into a line count. For example, with a line spacing of 17,
    // a height of 34 or slightly more gives 2 lines.
    QCOMPARE(d.Label1->heightForWidth(d.Label1->width()) / lineHeight, lines);
}

void TestDialogs::explanationClosesOnlyOnPictureOrLabel_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("picture") << "imgRendben";
    QTest::newRow("label") << "Label2";
}

void TestDialogs::explanationClosesOnlyOnPictureOrLabel()
{
    QFETCH(QString, target);
    TfrmMagyarazat d;
    d.setMessage(QStringLiteral("Magyarázat szövege"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));

    // Each of these attempts must leave the explanation dialog open; only the left click below may
    // close it.
    QTest::keyClick(&d, Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Return);
    d.close();                                              // the window manager's close request
    QTest::mouseClick(d.GroupBox1, Qt::LeftButton);         // the text is no button
    QTest::mouseClick(d.imgRendben, Qt::RightButton);
    QVERIFY(d.isVisible());

    // A left click on the picture or on `Label2` accepts the dialog.
    QTest::mouseClick(target == "Label2" ? d.Label2 : d.imgRendben, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

// The scheme gives the background and the skip picture; the dialog keeps its own copy. Before any
// scheme exists the dialog keeps the plain look and its label still closes it.
void TestDialogs::explanationThroughTheRoutine_data()
{
    QTest::addColumn<bool>("withScheme");
    QTest::newRow("scheme") << true;
    QTest::newRow("no scheme yet") << false;
}

void TestDialogs::explanationThroughTheRoutine()
{
    QFETCH(bool, withScheme);
    // The scope guard puts the scheme back on every exit, including the early return and any
    // failed check.
    SzinBeall = withScheme ? m_szin.get() : nullptr;
    const auto restoreScheme = qScopeGuard([this] { SzinBeall = m_szin.get(); });
    Watchdog watchdog;
    QColor background;
    QImage picture;
    whenOpen([&](QWidget *w) {
        auto *d = qobject_cast<TfrmMagyarazat *>(w);
        QVERIFY(d);
        QVERIFY(!d->BitBtn1->isVisible());
        background = d->palette().color(QPalette::Window);
        // The picture is copied while the dialog still exists, so it can be compared after
        // `ShowMagyarazat` returns.
        picture = d->imgRendben->pixmap().toImage();
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QTest::mouseClick(d->Label2, Qt::LeftButton);
    });
    ShowMagyarazat(QStringLiteral("Magyarázat"));
    QVERIFY(!watchdog.fired);
    if (!withScheme) {
        QVERIFY(picture.isNull());
        return;
    }
    // The expected colour comes from the scheme built in `initTestCase`.
    QCOMPARE(background, QColor(0xF0, 0xF0, 0xC8));
    // Both images are converted to one format, so only their pixels are compared.
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             m_szin->kep(TSzinBeallitas::Kihagy).toImage().convertToFormat(QImage::Format_RGB32));
}

// Two messages in a row are two dialogs; the global names the latest and each is released.
void TestDialogs::eachCallIsANewInstance()
{
    Watchdog watchdog;
    // Each QPointer turns null when its dialog is deleted; that is how the release of each dialog
    // is checked.
    QList<QPointer<TfrmSiker>> seen;
    QList<const void *> addresses;   // a new dialog is created while the old one still exists
    for (int i = 0; i < 2; ++i) {
        // A fresh single-shot action is armed for each showing, because each timer fires only
        // once.
        whenOpen([&](QWidget *w) {
            // The global `frmSiker` must name the dialog that is currently modal.
            QCOMPARE(w, frmSiker.data());
            seen << frmSiker;
            addresses << w;
            QTest::mouseClick(frmSiker->BitBtn1, Qt::LeftButton);
        });
        ShowSiker(QStringLiteral("Kész."));
    }
    QVERIFY(!watchdog.fired);
    QCOMPARE(addresses.size(), 2);
    QVERIFY(addresses[0] != addresses[1]);
    // Pending deferred deletions are processed here, so a dialog released with `deleteLater` is
    // really gone before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(seen[0].isNull());
    QVERIFY(seen[1].isNull());
    QVERIFY(frmSiker.isNull());
}

// Supplies `main`, which builds the application object and runs every test slot.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
