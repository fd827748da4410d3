// A run over the real screen loaders and the real media player: a sound question whose attachment
// the player cannot open is reported once and left out, and the run goes on to the next question;
// no media file is left behind.
#include "engine/fixtures/tst_vizsgaform_fixture.h"

#include "engine/run/KepernyoToltoUnit.h"
#include "engine/screens/alapVizsga.h"
#include "platform/MediaPlayer.h"
#include "platform/Mixer.h"

#include <QDir>
#include <QKeyEvent>
#include <QtTest>

namespace {
class SilentMixer : public Mixer {
public:
    int setMasterMute(bool) override { return 0; }
};

// The recording goes to the database as in the program; only the pauses do not wait.
class NoPauses : public QuestionScreenServices {
public:
    void Szunet(QWidget *, int) override {}
};
}

class TstMediaFutas : public QObject {
    Q_OBJECT
private slots:
    void unopenableMediaIsLeftOut();
};

void TstMediaFutas::unopenableMediaIsLeftOut()
{
    SilentMixer mixer;
    Mixer::install(&mixer);
    TestWorld w;
    RunFixture f(w);
    QVERIFY(f.alapBank());
    QVERIFY(f.kerdes(501, 100, 31, 30, 1, "Hallgassa meg a felvételt!"));
    QVERIFY(f.valasz(31, 501, "A", true));
    QVERIFY(f.valasz(32, 501, "B", false));
    QVERIFY(f.csatolas(1, 501, QByteArray(4000, '\x5a')));   // no sound at all: ".mp3" the player cannot read
    QVERIFY(f.egyszeruKerdes(502, 41));
    QList<int> tetelek;
    const int vfej = f.fejTetelekkel(1, {501, 502}, &tetelek);
    DM->SetAktVizsgazo(1);
    DM->SetGepNev(QStringLiteral("GEP1"));
    QVERIFY(f.allapot(1, 7));

    ScreenRecorder kepernyok;
    NoPauses services;
    QuestionScreenServices::install(&services);
    QStringList shown;
    // The candidate marks the correct answer of every question that is shown.
    setKepernyoMegjelenito([&](TfrmAlapVizsga &s) {
        shown << QString::fromLatin1(s.metaObject()->className());
        s.FormShow();
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        s.FormKeyDown(&a);
    });
    TVizsgaFolyamat folyamat(vfej);
    AktVizsgaFolyamat = &folyamat;
    folyamat.Futtat();
    AktVizsgaFolyamat = nullptr;
    setKepernyoMegjelenito({});
    QuestionScreenServices::install(nullptr);
    Mixer::install(nullptr);

    QCOMPARE(shown, QStringList({"TfrmAlapVizsga"}));
    QCOMPARE(folyamat.Kihagyottak(), QSet<int>({tetelek[0]}));
    QCOMPARE(w.dialogs.shown.size(), 1);
    QVERIFY2(w.dialogs.shown[0].text.contains(QStringLiteral("The media file ~GEP1.mp3 cannot be opened")),
             qPrintable(w.dialogs.shown[0].text));
    QCOMPARE(f.szoveg("SELECT VNT_VEGLEGES FROM VIZSGANAPLOTETELEK WHERE VNT_PK = ?", {tetelek[0]}), QStringLiteral("N"));
    QCOMPARE(f.szoveg("SELECT VNT_VEGLEGES FROM VIZSGANAPLOTETELEK WHERE VNT_PK = ?", {tetelek[1]}), QStringLiteral("I"));
    QVERIFY(QDir(privateTempDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_MAIN(TstMediaFutas)
#include "tst_media_futas.moc"
