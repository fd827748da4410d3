#pragma once
// The base question screen: a borderless 1024 x 768 window showing one question of a run with its
// header, number, points, text, answers, countdown and Next button; in a review the marks and the
// Back button. Text questions use this class itself; the picture, sound and film screens derive
// from it and override the five attachment and layout operations.
//
// While shown it records the question's start, every marked answer and every leaving through the
// recording calls of the data module, counts down the question's time from the monotonic clock,
// and follows the candidate's state every second (12 suspends, 7 resumes, 13 stops, 14 restarts).
#include "data/Utility.h"
#include "engine/screens/ValaszPanel.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QEventLoop;
class QKeyEvent;
class QLabel;
class QTimer;
class TJustifyRichEdit;

// What the question screen needs from the run around it and from the database. The default
// forwards to the run process, the waiting screen and the data module; tests install their own
// (usually a subclass that logs the calls and forwards to the default).
class QuestionScreenServices {
public:
    virtual ~QuestionScreenServices() = default;

    // The run: false for a review opened outside a run (from the result browser).
    virtual bool VanFutas();
    virtual int AktVntPk();       // the log item being shown
    virtual int AktVfejPk();      // the log header being run
    virtual int GetAktVizsgazo();
    virtual int GetVizsgazoAllapot(int vzs);   // a database error is thrown (it reaches the hook)

    // Recording (silent writes; their results are not looked at).
    virtual bool KerdesKezd(int vnt);
    virtual bool ModositVizsganaplotetel(int vnt, int masodperc, int valasz);
    virtual bool KerdesBefejez(int vnt);
    virtual bool VizsganaplotBefejez(int vfej);
    virtual bool VizsganaplofejEsemeny(int vfej, const QString &esemeny);
    virtual int VizsganaplotMasol(int vfej);
    virtual bool VizsgafejKvazitesztlapGeneralas(int vfej, int flh);
    virtual bool SetAllapotBefejezett(int vzs, int flh);

    // A blocking pause with the widget painted first: no timer fires and no input is handled.
    virtual void Szunet(QWidget *festendo, int ms);
    // Brings the backdrop to the front so that it covers the desktop until the next screen shows.
    virtual void HatterElore();

    static QuestionScreenServices &instance();
    static void install(QuestionScreenServices *services);   // nullptr restores the default
};

class TfrmAlapVizsga : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlapVizsga(QWidget *parent = nullptr);
    ~TfrmAlapVizsga() override;

    // Loads the question (once, after creation, before showing). Runs the five virtual operations.
    void Betolt(TKerdesParameterek rec);

    // Shows the screen modally: FormShow, the modal loop until the screen closes, then the closing
    // steps (FormCloseQuery, FormClose). Returns at once when the program is ending.
    void ShowModal();
    // Asks the screen to close: both timers stop, input is ignored from now on, and the modal loop
    // ends as soon as control returns to it (never inside a nested dialog or a click handler).
    void Bezar();
    bool BezarasKert() const { return m_leaving; }

    // ---- The screen's events (public so that tests drive them without real time) -----------------
    void FormShow();
    void stopperTimer();
    void allapotTimerTimer();
    // Key handler that sees every key first; true when the key was used. Descendants add their
    // own keys after calling this one.
    virtual bool FormKeyDown(QKeyEvent *key);
    // Runs when the screen closes, before FormClose; closing is always allowed.
    virtual void FormCloseQuery() {}
    void FormClose();

    void valaszClick(TValaszPanel *sender);
    void ValaszRogzites(TValaszPanel *sender);
    // Next: sender is btKihagyKep, lblTovabb, imgHatra (pictures: pressed look and 300 ms pause),
    // the window (Esc), the stopper timer (time-out) or an answer component (decided).
    void btKihagyClick(QObject *sender);
    void SetFut(bool value);
    void SetKerdesSzoveg(const QString &text);
    void ValaszokLetrehozasa(const QList<TValaszok> &valaszok);
    void SetValaszokEnabled(bool value);
    void btMagyarazatClick();

    // ---- The five operations the descendants override (called from Betolt and FormClose) --------
    virtual void SetCsatolasEnabled(bool value);
    virtual void LoadCsatolasok(const QList<QByteArray> &csatolasok);
    virtual void AlignCsatolasok();
    virtual void FreeCsatolasok();
    virtual void AlignValaszok();
    // The answer components stacked in pnlValasz where it stands: margin 80, 40, 20, 0 for 2 to 5
    // answers, equal slots, each component centred in its slot at the panel's client width. The base
    // AlignValaszok first sizes and moves pnlValasz; descendants that keep it in place call this.
    void ValaszokElhelyezese();

    // Seconds used on this showing (whole seconds since Kezdes, cut toward zero).
    int EltoltottMasodperc() const;
    // Remaining time as "nn:ss" (minutes of the hour and seconds; a value below zero gives 00:00).
    static QString IdoFormatum(qint64 ms);

    // ---- State ----------------------------------------------------------------------------------
    int HelyesekSzama = 0;
    int JeloltekSzama = 0;
    QString MagyarazatSzoveg1;
    QString MagyarazatSzoveg2;
    bool Betoltve = false;
    qint64 Kezdes = 0;       // monotonic ms from which the question's time runs
    qint64 Idokorlat = 0;    // remaining limit of this showing, ms
    qint64 Eltelt = 0;       // ms elapsed at the last countdown tick
    bool Megvalaszolt = false;
    bool Felfuggesztve = false;
    bool Visszanezes = false;
    bool HangHallhato = false;
    bool MagyarazoMod = false;
    bool MagyarazatLathato = false;
    QList<TValaszPanel *> ValaszPanelek;
    quint16 Szelesseg = 0;

    // ---- Components (geometry as in the layout: left, top, width x height) ------------------------
    QWidget *pnlFejlec = nullptr;            // 0,0 1024x89 normal header
    QLabel *imgLogo = nullptr;
    QLabel *lblVizsgatargy = nullptr;
    QLabel *lblKategoria = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblKerdesekSzama = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblHatralevoKerdesekSzama = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblValaszokSzama = nullptr;      // filled, never shown
    QWidget *pnlTallozo = nullptr;           // review header
    QLabel *Label18 = nullptr;
    QWidget *pnlMagyarazatFejlec = nullptr;  // explanation header
    QWidget *pnlMgy1 = nullptr;
    QWidget *pnlMgy2 = nullptr;
    TJustifyRichEdit *redMagyarazat1 = nullptr;
    TJustifyRichEdit *redMagyarazat2 = nullptr;
    QWidget *pnlKerdesPontszammal = nullptr;
    QLabel *lblSorszam = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblPont = nullptr;
    QWidget *pnlKerdes = nullptr;
    TJustifyRichEdit *redKerdes = nullptr;
    QWidget *pnlTovabb = nullptr;            // countdown and Next; hidden in a review
    QLabel *Label2 = nullptr;                // "Idő:"
    QLabel *lblHatralevoIdo = nullptr;
    QLabel *btKihagyKep = nullptr;
    QLabel *lblTovabb = nullptr;
    QWidget *pnlMagyarazat = nullptr;        // Back; only in a review
    QLabel *imgHatra = nullptr;
    QLabel *Label9 = nullptr;
    QWidget *pnlCsatolas = nullptr;          // 0,240 257x489 attachments (empty in the base)
    QWidget *pnlValasz = nullptr;            // 272,240 737x489 answers, moved at loading
    QTimer *stopper = nullptr;               // countdown, 1000 ms, off until shown
    QTimer *allapotTimer = nullptr;          // candidate-state poll, 1000 ms, on from creation

    // Whether Next (btKihagyKep) takes input: off while suspended or once the question is decided.
    bool KihagyEnabled() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Input of the Next picture; with the caption too, its caption greys while it is off.
    void tovabbKepBeallitas(bool enabled, bool feliratIs = true);
    void fejlecSorrend(QWidget *elol);
    void guarded(const std::function<void()> &f);

    bool m_leaving = false;
    bool m_kihagyEnabled = true;
    bool m_closed = false;
    QPointer<QEventLoop> m_loop;
};

extern TfrmAlapVizsga *frmAlapVizsga;
