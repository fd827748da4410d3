#pragma once
// The lead-in screen base: a borderless 1024 x 768 window in the scheme's background colour with a
// header (logo, title, two lines), a lower line, the forward picture with its label, Esc as the key
// of that picture, and a countdown by tag that closes the screen by itself. The waiting screen and
// every lead-in and information screen (guide, trials, opening, notice, closing, legend, evaluation
// sheet) derive from it.
//
// Modal showing: exec() runs a loop of its own that only a close request ends. Hiding the window
// does not end it (the waiting screen hides itself while the practice runs above it), a close asked
// for while a window above is modal takes effect once that window has closed, and a close asked for
// before the loop starts (from FormShow) is honoured. After the loop the closing steps (FormClose)
// run, unless the program is ending, and the window is hidden.
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <functional>

class QEventLoop;
class QKeyEvent;
class QTimer;

// A picture that reports clicks (the layouts' clickable images).
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget *parent = nullptr);
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent *e) override;
};

// A drawn shape of the layouts: a rectangle or a rounded rectangle with a pen and a brush.
class ShapeFrame : public QWidget {
    Q_OBJECT
public:
    enum Kind { Rectangle, RoundRect };
    explicit ShapeFrame(QWidget *parent = nullptr, Kind kind = Rectangle);
    void setPen(const QColor &color, int width = 1);
    void setBrush(const QColor &color);
    QColor brushColor() const { return m_brush; }
protected:
    void paintEvent(QPaintEvent *e) override;
private:
    Kind m_kind;
    QColor m_pen = Qt::black;
    int m_penWidth = 1;
    QColor m_brush = Qt::white;
};

class TfrmAlapFelvezeto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlapFelvezeto(QWidget *parent = nullptr);
    ~TfrmAlapFelvezeto() override;

    // ---- Modal showing -------------------------------------------------------------------------
    // Shows the window application-modal and runs until a close is requested; returns the result
    // (Rejected for Close()). Returns at once when the program is ending.
    int exec() override;
    // Inside exec(): records the result and ends the loop when control returns to it. Outside:
    // the closing steps, then hides.
    void done(int r) override;
    // Closes the screen (the forward step, the countdown, Esc).
    void Close();
    bool BezarasKert() const { return m_closeRequested; }
    bool Modalis() const { return m_inExec; }

    // ---- The base handlers (public so that tests drive them without real time) -----------------
    // Switches the countdown on unless its tag is -1; runs at every showing.
    virtual void FormShow();
    // Every 1000 ms once shown: the tag goes down by one; exactly 0 closes the screen.
    virtual void stopperTimer();
    // The forward step: a picture as sender shows the scheme's pressed forward picture for 300 ms
    // first; then the screen closes. Esc calls this base step with the window as sender.
    virtual void btKihagyKepClick(QObject *Sender);
    // Sees every key before the window's controls. Esc while the forward picture is enabled (also
    // when hidden) runs the base forward step. Setting Key to 0 consumes the key.
    virtual void FormKeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // The closing steps, run once after the modal loop has returned (not when the program ends).
    virtual void FormClose() {}
    // Enables or disables the forward picture and its label together.
    void SetTovabbEnabled(bool value);

    // ---- Layout ---------------------------------------------------------------------------------
    QWidget *pnlFejlec = nullptr;            // 0,0 1024x89
    QLabel *imgLogo = nullptr;               // 44,9 65x63
    QLabel *lblFejlecSzoveg = nullptr;       // 138,28, Times New Roman 27 px bold
    ShapeFrame *ShapeVastagVonal = nullptr;  // 20,81 984x4, pen 2
    ShapeFrame *ShapeVekonyVonal = nullptr;  // 20,86 984x2
    ShapeFrame *ShapeAlsoVonal = nullptr;    // 20,687 984x1
    ClickableImage *btKihagyKep = nullptr;   // 897,696 102x62, the scheme's forward picture
    QLabel *lblTovabb = nullptr;             // 792,720 97x24 "Továbblépés"
    QTimer *stopper = nullptr;               // 1000 ms, off at first
    int stopperTag = -1;                     // seconds until the screen closes; -1: no countdown

    // ---- Shared helpers -------------------------------------------------------------------------
    // A blocking pause with the widget painted first: no timer fires and no input is handled.
    // Tests replace it (the replacement gets the widget and the milliseconds).
    static void Szunet(QWidget *festendo, int ms);
    static void setSzunet(std::function<void(QWidget *, int)> szunet);   // empty: the real pause
    // Times New Roman at a character height in pixels (the layouts' font sizes).
    static QFont TimesFont(int pixelSize, bool bold);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_inExec = false;
    bool m_closeRequested = false;
    bool m_finishing = false;
    bool m_centred = false;
    QPointer<QEventLoop> m_loop;
    const QEvent *m_lastKey = nullptr;
};

// Converts the layouts' line breaks ("\r\n" or a lone "\r") into label line breaks.
QString SortoresekAtalakitasa(const QString &text);
