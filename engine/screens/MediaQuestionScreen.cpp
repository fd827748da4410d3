/*
 * Shared logic of the film and sound question screens. The first attachment is written to a file
 * in a private temporary folder and opened in a MediaPlayer. Six labels (two button pictures, two
 * captions, two icons) feed mouse releases through eventFilter into the start and stop handlers;
 * Space and Enter reach the same handlers through FormKeyDown. Each player and mixer call is
 * wrapped by csendben, so a failed step is only logged. The destructor and FormCloseQuery both go
 * through lejatszoBezarasa, which resets the pointer, so closing the player twice does no harm.
 */
#include "engine/screens/MediaQuestionScreen.h"

#include "data/AdatModul.h"
#include "data/SzinBeallitas.h"
#include "data/Utility.h"
#include "platform/Fonts.h"
#include "platform/MediaPlayer.h"

#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// A picture that looks the same whether its control is enabled or not (a disabled QLabel would
// grey its pixmap); drawn stretched to the control.
class Kep : public QLabel {
public:
    explicit Kep(QWidget *parent) : QLabel(parent) {}
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (pixmap().isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The whole pixmap is stretched to rect() without keeping its aspect, so one button
        // picture fits both 186-wide buttons at whatever height the derived screen passes.
        p.drawPixmap(rect(), pixmap());
    }
};

// Draws a right-pointing green triangle inside a transparent size×size square. At 26 pixels its
// corners are (5.2, 2.6), (23.4, 13) and (5.2, 23.4).
QPixmap inditoJel(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x10, 0x60, 0x10), 1.5));
    p.setBrush(QColor(0x20, 0xA0, 0x20));
    const qreal s = size;
    p.drawPolygon(QPolygonF({QPointF(s * 0.2, s * 0.1), QPointF(s * 0.9, s * 0.5), QPointF(s * 0.2, s * 0.9)}));
    return pm;
}

// Draws a red square over the middle 70% of a transparent square. At 26 pixels it is 18.2 wide and
// starts at 3.9.
QPixmap megallitoJel(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRectF(size * 0.15, size * 0.15, size * 0.7, size * 0.7), Qt::red);
    return pm;
}

// A caption in 27-pixel bold Times New Roman, centred in a fixed box, so the button pictures
// behind it can differ in size.
QLabel *felirat(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *l = new QLabel(text, parent);
    l->setFont(Fonts::Pixel(Fonts::TimesNewRoman, 27, true));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(x, y, w, h);
    return l;
}

// A step of the player or the mixer whose failure is dropped: the playing is the candidate's aid,
// never a reason to stop the question.
template <class F>
void csendben(const char *what, F &&f)
{
    // Only std::exception is caught and logged with the step's name. Any other exception type
    // still propagates to the caller.
    try {
        f();
    } catch (const std::exception &e) {
        qDebug().noquote() << what << "failed:" << e.what();
    }
}

// Uses the data module's machine name and falls back to AktualisGepNev while no data module
// exists.
QString gepNev() { return DM ? DM->GetGepNev() : AktualisGepNev(); }

} // namespace

QString mediaExtension(MediaKind kind, const QByteArray &data)
{
    // An empty attachment gets no extension for either kind, before its bytes are inspected.
    if (data.isEmpty())
        return {};
    // left(4) on shorter data yields fewer bytes, which match no signature: such a film gets no
    // extension and such a sound gets ".mp3".
    const QByteArray head = data.left(4);
    if (kind == MediaKind::Film) {
        if (head == QByteArray::fromHex("000001B3") || head == QByteArray::fromHex("000001BA"))
            return QStringLiteral(".mpeg");
        if (head == "RIFF")
            return QStringLiteral(".avi");
        return {};
    }
    return head == "RIFF" ? QStringLiteral(".wav") : QStringLiteral(".mp3");
}

QString mediaFileName(const QString &folder, const QString &machine, const QString &extension)
{
    // Example: folder "/tmp/q", machine "PC/7", extension ".wav" gives "/tmp/q/~PC7.wav". A film
    // with an unknown signature gets a name with no extension.
    QString gep = machine;
    gep.remove(QLatin1Char('/'));
    gep.remove(QChar(0));
    return folder + QStringLiteral("/~") + gep + extension;
}

MediaQuestionScreen::MediaQuestionScreen(MediaKind kind, int gombMagassag, QWidget *parent)
    : TfrmAlapVizsga(parent), m_kind(kind)
{
    // The answer panel shrinks to 474 pixels at x 490, so the attachment and the play buttons get
    // the left part of the screen.
    pnlValasz->setGeometry(490, 240, 474, 489);

    QPixmap gomb;
    // Without a colour scheme the shared picture stays null and Kep paints nothing; only the
    // captions and icons show.
    if (SzinBeall)
        SzinBeall->KihagyGomb(gomb);
    imgElindit = new Kep(this);
    imgElindit->setGeometry(51, 628, 186, gombMagassag);
    imgElindit->setPixmap(gomb);
    lblElindit = felirat(this, QStringLiteral("Elindít"), 72, 643, 97, 37);
    imgElinditIkon = new Kep(this);
    imgElinditIkon->setGeometry(176, 647, 26, 26);
    imgElinditIkon->setPixmap(inditoJel(26));

    imgMegallit = new Kep(this);
    imgMegallit->setGeometry(270, 628, 186, gombMagassag);
    imgMegallit->setPixmap(gomb);
    lblMegallit = felirat(this, QStringLiteral("Megállít"), 272, 643, 145, 37);
    imgMegallitIkon = new Kep(this);
    imgMegallitIkon->setGeometry(416, 647, 26, 26);
    imgMegallitIkon->setPixmap(megallitoJel(26));

    // All six labels route mouse releases to eventFilter, so a click on a caption or an icon
    // counts as a click on its button.
    for (QLabel *l : {imgElindit, lblElindit, imgElinditIkon, imgMegallit, lblMegallit, imgMegallitIkon})
        l->installEventFilter(this);
}

MediaQuestionScreen::~MediaQuestionScreen()
{
    // A screen released without its closing steps (its loading failed, or the program is ending)
    // still leaves no open player and no file behind.
    lejatszoBezarasa();
    // In a review FajlNev was never set, so only a normal showing tries to delete a file.
    if (!Visszanezes)
        fajlTorlese();
}

void MediaQuestionScreen::SetCsatolasEnabled(bool value)
{
    // The base call runs first: it applies the suspended state to pnlCsatolas, and the controls
    // copy that panel's result, not the raw value.
    TfrmAlapVizsga::SetCsatolasEnabled(value);
    const bool enabled = pnlCsatolas->isEnabled();
    const QColor szin = SzinBeall ? SzinBeall->GetSzovegSzin() : QColor(Qt::black);
    for (QLabel *l : {imgElindit, lblElindit, imgElinditIkon, imgMegallit, lblMegallit, imgMegallitIkon})
        l->setEnabled(enabled);
    // Only the two captions get the disabled grey. The pictures and icons are drawn by Kep, which
    // ignores the enabled state.
    for (QLabel *l : {lblElindit, lblMegallit}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, szin);
        p.setColor(QPalette::Inactive, QPalette::WindowText, szin);
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        l->setPalette(p);
    }
}

void MediaQuestionScreen::LoadCsatolasok(const QList<QByteArray> &csatolasok)
{
    // A review, or a question without attachment, opens no player.
    if (Visszanezes || csatolasok.isEmpty())
        return;
    // The player exists before the file is written, so if a later step throws, the destructor
    // still closes it.
    mpLejatszo = MediaPlayer::create();
    const QByteArray &adat = csatolasok.first();
    const QString mappa = privateTempDir();
    if (mappa.isEmpty())
        throw MediaError(QStringLiteral("No temporary folder for the media file"));
    FajlNev = mediaFileName(mappa, gepNev(), mediaExtension(m_kind, adat));
    QFile fajl(FajlNev);
    // A short write or a failed flush counts as failure just like a failed open, and the thrown
    // message carries the device's error text.
    if (!fajl.open(QIODevice::WriteOnly | QIODevice::Truncate) || fajl.write(adat) != adat.size() || !fajl.flush())
        throw MediaError(QStringLiteral("The media file %1 cannot be written: %2").arg(FajlNev, fajl.errorString()));
    // The file is closed before the player opens it, so every byte has reached the file by then.
    fajl.close();
    if (m_kind == MediaKind::Film)
        mpLejatszo->setDisplay(pnlCsatolas);
    // Opening waits for the player; the screen's own state poll must not run before it is shown.
    const QSignalBlocker csend(allapotTimer);
    mpLejatszo->open(FajlNev);
    mpLejatszo->rewind();
}

void MediaQuestionScreen::imgElinditClick()
{
    if (Visszanezes)
        return;
    if (m_kind == MediaKind::Film) {
        // A film without sound mutes the master volume, and a film with sound unmutes it, before
        // play.
        csendben("Mute", [this] { SetMasterMuteValue(!HangHallhato); });
        // Silent also where the speakers cannot be muted.
        if (mpLejatszo)
            mpLejatszo->setMuted(!HangHallhato);
    }
    csendben("Play", [this] {
        // Without an open player (a question with no attachment) the throw is caught by csendben
        // and only logged.
        if (!mpLejatszo)
            throw MediaError(QStringLiteral("The media player is not open"));
        mpLejatszo->play();
    });
}

void MediaQuestionScreen::imgMegallitClick()
{
    if (Visszanezes)
        return;
    // Each step on its own: a player that cannot stop must not keep the speakers muted.
    if (mpLejatszo) {
        // Stop and rewind are wrapped separately, so a failed stop still lets rewind and the later
        // unmute run.
        csendben("Stop", [this] { mpLejatszo->stop(); });
        csendben("Rewind", [this] { mpLejatszo->rewind(); });
    }
    csendben("Unmute", [] { SetMasterMuteValue(false); });
}

void MediaQuestionScreen::FormCloseQuery()
{
    if (Visszanezes)
        return;
    // Runs before lejatszoBezarasa, so playback stops and the speakers are unmuted before the
    // player is closed.
    if (mpLejatszo)
        csendben("Stop", [this] { mpLejatszo->stop(); });
    csendben("Unmute", [] { SetMasterMuteValue(false); });
    lejatszoBezarasa();
}

void MediaQuestionScreen::FreeCsatolasok()
{
    // The player is closed in FormCloseQuery. This step only removes the file.
    if (!Visszanezes)
        fajlTorlese();
}

void MediaQuestionScreen::lejatszoBezarasa()
{
    if (!mpLejatszo)
        return;
    // pointer resets even when close fails, because csendben swallows the exception; a second call
    // then returns early.
    csendben("Close", [this] { mpLejatszo->close(); });
    mpLejatszo.reset();
}

void MediaQuestionScreen::fajlTorlese()
{
    // A file that is already gone is skipped. A failed delete is only logged and does not stop
    // closing.
    if (!FajlNev.isEmpty() && QFile::exists(FajlNev) && !QFile::remove(FajlNev))
        qDebug().noquote() << "The media file" << FajlNev << "could not be deleted";
}

void MediaQuestionScreen::AlignValaszok() { ValaszokElhelyezese(); }

bool MediaQuestionScreen::FormKeyDown(QKeyEvent *key)
{
    // The base keys (Alt+X, Esc, A–E, F1) take precedence. Space and Enter are handled only when
    // the base did not use the key.
    if (TfrmAlapVizsga::FormKeyDown(key))
        return true;
    if (Visszanezes || BezarasKert())
        return false;
    switch (key->key()) {
    case Qt::Key_Space:
        imgElinditClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        imgMegallitClick();
        return true;
    default:
        return false;
    }
}

bool MediaQuestionScreen::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        const bool indit = o == imgElindit || o == lblElindit || o == imgElinditIkon;
        const bool megallit = o == imgMegallit || o == lblMegallit || o == imgMegallitIkon;
        if (indit || megallit) {
            auto *w = static_cast<QWidget *>(o);
            auto *me = static_cast<QMouseEvent *>(e);
            // A click counts only when the left button is released inside the label that got the
            // press, the label is enabled and BezarasKert returns false. Otherwise the event goes
            // on to the base filter, which handles Next and Back.
            if (me->button() == Qt::LeftButton && w->isEnabled() && w->rect().contains(me->position().toPoint()) &&
                !BezarasKert()) {
                if (indit)
                    imgElinditClick();
                else
                    imgMegallitClick();
                return true;
            }
        }
    }
    return TfrmAlapVizsga::eventFilter(o, e);
}
