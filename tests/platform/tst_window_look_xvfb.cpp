// The look that the program sets at its start, seen in its windows on a real X server: the fonts
// that every window names come from the substitution table, the hints that a window manager reads
// leave the windows without border icons (and the full-screen screens immovable), and Qt's own
// dialogs speak Hungarian.
#include "support/TestSupport.h"

#include "data/DlgHiba.h"
#include "data/DlgMagyarazat.h"
#include "data/KerdescsoportTallozo.h"
#include "engine/fixtures/EngineFixtures.h"
#include "engine/fixtures/tst_alapvizsga_fakes.h"
#include "engine/leadin/Hatter.h"
#include "engine/leadin/JelolesMagyarazat.h"
#include "import/Progress.h"
#include "platform/Fonts.h"
#include "platform/Modalis.h"
#include "shell/Jelszo.h"
#include "shell/Main.h"
#include "shell/ValasztoForm.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>

#include <X11/Xlib.h>

namespace {

enum Ablak { Foablak, Valaszto, Tallozo, Hiba, Magyarazat, Jelszo, Folyamatjelzo, Jelmagyarazat, Kerdes, Hatter };

// The window as its opener creates it (nothing of it is shown yet).
std::unique_ptr<QWidget> ablak(Ablak a)
{
    switch (a) {
    case Foablak:
        return std::make_unique<TfrmMain>();
    case Valaszto: {
        auto v = std::make_unique<TfrmValasztoForm>();
        v->Aktivalva = true;   // shown here without its start-up work
        return v;
    }
    case Tallozo: {
        auto t = std::make_unique<TfrmKerdescsoportTallozo>();
        t->SetMod(4);
        return t;
    }
    case Hiba:
        return std::make_unique<TfrmHiba>();
    case Magyarazat:
        return std::make_unique<TfrmMagyarazat>();
    case Jelszo:
        return std::make_unique<TfrmJelszoDlg>();
    case Folyamatjelzo:
        return std::make_unique<TfrmProgress>();
    case Jelmagyarazat:
        return std::make_unique<TfrmJelolesMagyarazat>();
    case Kerdes: {
        auto k = std::make_unique<TfrmAlapVizsga>();
        k->Betolt(kerdes(4));
        return k;
    }
    case Hatter:
        return std::make_unique<TfrmHatter>();
    }
    return {};
}

// _MOTIF_WM_HINTS of a window as the X server holds it: flags, functions, decorations (empty when
// the window has none).
QList<long> motifHints(quint64 window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return {};
    const Atom atom = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QList<long> out;
    if (XGetWindowProperty(d, window, atom, 0, 5, False, atom, &type, &format, &count, &after, &data) == Success
        && data && format == 32 && count >= 3) {
        const long *v = reinterpret_cast<const long *>(data);
        out = {v[0], v[1], v[2]};
    }
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return out;
}

}   // namespace

class TestWindowLook : public QObject {
    Q_OBJECT

    std::unique_ptr<TestWorld> w;
    std::unique_ptr<SchemeScope> szinek;

    static void ablakok()
    {
        QTest::addColumn<int>("ablak");
        QTest::addColumn<bool>("teljesKepernyo");
        QTest::newRow("main window") << int(Foablak) << false;
        QTest::newRow("chooser") << int(Valaszto) << false;
        QTest::newRow("tree chooser") << int(Tallozo) << false;
        QTest::newRow("error dialog") << int(Hiba) << false;
        QTest::newRow("explanation dialog") << int(Magyarazat) << false;
        QTest::newRow("password dialog") << int(Jelszo) << false;
        QTest::newRow("progress window") << int(Folyamatjelzo) << false;
        QTest::newRow("legend screen") << int(Jelmagyarazat) << true;
        QTest::newRow("question screen") << int(Kerdes) << true;
        QTest::newRow("backdrop") << int(Hatter) << true;
    }

private slots:
    void init()
    {
        w = std::make_unique<TestWorld>();
        w->dm->SetAktFelhasznalo(1);
        szinek = std::make_unique<SchemeScope>();
        TfrmMain::AnimacioSzunetMs = 0;
    }
    void cleanup()
    {
        SetModalFuttato({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        szinek.reset();
        w.reset();
    }

    void substitutes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("served");
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Arial") << "Arial" << "Liberation Sans";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("marks") << "Wingdings 2" << "DejaVu Sans";
    }
    // The named families are served by the fonts that scripts/setup installs.
    void substitutes()
    {
        QFETCH(QString, family);
        QFETCH(QString, served);
        QFont f(family);
        f.setPixelSize(17);
        QVERIFY2(QFontInfo(f).family().startsWith(served), qPrintable(QFontInfo(f).family()));
    }

    void fontsFromTheTable_data() { ablakok(); }
    // Every control of every window names one of the table's families (the layouts' default where it
    // names none) and is drawn in that family's first substitute.
    void fontsFromTheTable()
    {
        QFETCH(int, ablak);
        auto a = ::ablak(Ablak(ablak));
        QList<QWidget *> mind = a->findChildren<QWidget *>();
        mind.prepend(a.get());
        for (QWidget *v : mind) {
            const QString nev = v->font().family();
            const QStringList helyettes = Fonts::Substitutes(nev);
            const QString hol = QStringLiteral("%1 (%2): %3").arg(v->objectName(), v->metaObject()->className(), nev);
            QVERIFY2(!helyettes.isEmpty(), qPrintable(hol));
            QVERIFY2(QFontInfo(v->font()).family().startsWith(helyettes.first()), qPrintable(hol));
        }
    }

    void windowManagerHints_data() { ablakok(); }
    // A title only: decorations border and title, function move (no resize, minimise, maximise or
    // close). A full-screen screen: no decorations and no function at all, so it cannot be moved.
    void windowManagerHints()
    {
        QFETCH(int, ablak);
        QFETCH(bool, teljesKepernyo);
        auto a = ::ablak(Ablak(ablak));
        a->show();
        QVERIFY(QTest::qWaitForWindowExposed(a.get()));
        const QList<long> vart = teljesKepernyo ? QList<long>{3, 0, 0} : QList<long>{3, 4, 2 | 8};
        QCOMPARE(motifHints(a->winId()), vart);
        // Shown again after hiding: the hints hold.
        a->hide();
        a->show();
        QVERIFY(QTest::qWaitForWindowExposed(a.get()));
        QCOMPARE(motifHints(a->winId()), vart);
    }

    // The import's file dialog, as the main window opens it, speaks Hungarian.
    void qtDialogsSpeakHungarian()
    {
        QStringList gombok;
        SetModalFuttato([&](QDialog &d) {
            auto *fajl = qobject_cast<QFileDialog *>(&d);
            if (!fajl)
                return int(QDialog::Rejected);
            d.show();
            for (auto *doboz : d.findChildren<QDialogButtonBox *>())
                for (QAbstractButton *b : doboz->buttons())
                    gombok << b->text();
            return int(QDialog::Rejected);
        });
        QVERIFY(TfrmMain::BankFajlValasztas(nullptr).isEmpty());
        QVERIFY2(gombok.contains(QStringLiteral("&Megnyitás")) || gombok.contains(QStringLiteral("Megnyitás")),
                 qPrintable(gombok.join(", ")));
        QVERIFY2(gombok.contains(QStringLiteral("Mégse")), qPrintable(gombok.join(", ")));
    }
};

QTEST_MAIN(TestWindowLook)
#include "tst_window_look_xvfb.moc"
