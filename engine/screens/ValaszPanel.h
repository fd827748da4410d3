#pragma once
// The answer component: a square answer button (the scheme's answer tile picture), its letter drawn
// over it, an optional mark over it (check, X, unanswered) and the answer text beside it, justified.
// A click on the button, its letter or its mark marks the answer; a mark cannot be taken back here.
#include <QFrame>
#include <functional>

class QLabel;
class TJustifyRichEdit;

enum TImgHPos { ihLeft, ihRight };
enum TImgVPos { ivTop, ivBottom, ivCenter, ivStretch };
enum TJeloles { tjNone, tjTrue, tjFalse, tjWasTrue };

class TValaszPanel : public QFrame {
    Q_OBJECT
public:
    explicit TValaszPanel(QWidget *parent = nullptr);
    ~TValaszPanel() override;

    // The answer text control.
    TJustifyRichEdit *VLabel() const { return m_vlabel; }
    // Writes the answer text and lays it out again (centred block, justified).
    void SetSzoveg(const QString &text);

    bool Checked() const { return m_checked; }
    void SetChecked(bool value);

    // Called after an unmarked answer was clicked and became marked; the argument is the panel.
    std::function<void(TValaszPanel *)> OnKepClick;

    TImgHPos ImgHorizPos() const { return m_hpos; }
    void SetImgHorizPos(TImgHPos value);
    TImgVPos ImgVertPos() const { return m_vpos; }
    void SetImgVertPos(TImgVPos value);

    QString GetValasz() const;
    void SetValasz(const QString &value);
    QString Valasz() const { return GetValasz(); }

    TJeloles Jeloles() const { return m_jeloles; }
    void SetJeloles(TJeloles value);

    // Enables or disables the panel, the letter and the mark together; the answer text turns black
    // (enabled) or grey $808080 (disabled).
    void SetEnabled(bool value);
    bool Enabled() const { return m_enabled; }

    // The click of the button, its letter or its mark.
    void KepClick();

    // Size changes lay the component out at once, also while it is hidden (Qt delivers the resize
    // event of a hidden widget only when it is shown). They hide QWidget's own, so the owners that
    // hold a TValaszPanel* get the placement immediately; any other resize gets it with the event.
    void resize(int w, int h);
    void resize(const QSize &s) { resize(s.width(), s.height()); }
    void setGeometry(int x, int y, int w, int h);
    void setGeometry(const QRect &r) { setGeometry(r.x(), r.y(), r.width(), r.height()); }

    // The parts, for the screens that place or hide them and for tests.
    QLabel *Kep() const { return m_kep; }             // answer button picture
    QLabel *Betu() const { return m_betu; }           // letter
    QLabel *Jel() const { return m_jel; }             // mark
    QWidget *SzovegPanel() const { return m_szovegPanel; }
    // Point sizes the last placement chose (letter, mark; the mark's is 0 until a mark is set).
    int BetuMeret() const;
    int JelMeret() const;
    // Line height used to centre the text block: height of "A" in the measuring font + 6.
    int SorMagassag() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void kepPozicio();          // button placement, then the horizontal placement
    void vizszintesPozicio();   // horizontal placement
    void szovegElrendezes();    // text block height and centring
    void kepFrissites();        // raised or pressed picture into the button
    bool egerAtlatszo() const;  // input blocked by the panel or a container above it

    TJustifyRichEdit *m_vlabel = nullptr;
    QLabel *m_kep = nullptr;
    QLabel *m_betu = nullptr;
    QLabel *m_jel = nullptr;
    QWidget *m_szovegPanel = nullptr;
    bool m_checked = false;
    bool m_enabled = true;
    TImgHPos m_hpos = ihLeft;
    TImgVPos m_vpos = ivStretch;
    TJeloles m_jeloles = tjNone;
    bool m_placing = false;
};
