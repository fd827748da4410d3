#pragma once
// The colour scheme of the practice screens: background, text and light colours and the eight button
// pictures (answer tile, skip bar, forward, back; each up and pressed) of the scheme's colour.
#include <QColor>
#include <QPixmap>
#include <array>

class QLabel;

// Colours are kept as the stored notation writes them: $00BBGGRR.
QColor SzinbolQColor(quint32 bbggrr);
// Reads a colour as the stored settings write it: "$00C8F0F0" ($ and hexadecimal), "0x" and
// hexadecimal, a decimal number, or a colour name such as "clWhite"; only plain RGB values (top byte
// 0). ok is false when the text is no such colour.
quint32 SzinSzovegbol(const QString &text, bool *ok = nullptr);
// The scheme number for a bank's colour letter ("0".."3"); -1 when the letter is no scheme.
int SemaBetubol(const QString &betu);

class TSzinBeallitas {
public:
    enum Kep { ValaszFel, ValaszLe, Kihagy, KihagyLe, Elore, EloreLe, Hatra, HatraLe, KepDarab };

    // Loads the pictures of schemes 0..3 from the program's resources; any other scheme leaves
    // every colour 0 and every picture empty. A missing picture resource throws std::runtime_error.
    TSzinBeallitas(quint8 sema, quint32 hatter);

    quint8 Sema() const { return m_sema; }
    quint32 HatterSzin() const { return m_hatter; }
    quint32 VilagosSzin() const { return m_vilagos; }
    quint32 SzovegSzin() const { return m_szoveg; }
    QColor GetHatterSzin() const { return SzinbolQColor(m_hatter); }
    QColor GetSzovegSzin() const { return SzinbolQColor(m_szoveg); }

    // Each copies the scheme's picture into the target; the scheme's own pictures are never shared.
    void ValaszGombFel(QPixmap &cel) const { cel = kep(ValaszFel); }
    void ValaszGombLe(QPixmap &cel) const { cel = kep(ValaszLe); }
    void KihagyGomb(QPixmap &cel) const { cel = kep(Kihagy); }
    void KihagyGombLe(QPixmap &cel) const { cel = kep(KihagyLe); }
    void EloreGomb(QPixmap &cel) const { cel = kep(Elore); }
    void EloreGombLe(QPixmap &cel) const { cel = kep(EloreLe); }
    void HatraGomb(QPixmap &cel) const { cel = kep(Hatra); }
    void HatraGombLe(QPixmap &cel) const { cel = kep(HatraLe); }
    void ValaszGombFel(QLabel *cel) const;
    void ValaszGombLe(QLabel *cel) const;
    void KihagyGomb(QLabel *cel) const;
    void KihagyGombLe(QLabel *cel) const;
    void EloreGomb(QLabel *cel) const;
    void EloreGombLe(QLabel *cel) const;
    void HatraGomb(QLabel *cel) const;
    void HatraGombLe(QLabel *cel) const;

    QPixmap kep(Kep k) const { return m_kepek[k].copy(); }
    // Resource name of a picture for a scheme suffix, e.g. ":/bitmaps/VALASZ_GOMB_SARGA_UP.bmp".
    static QString ResourcePath(Kep k, const QString &suffix);

private:
    quint8 m_sema;
    quint32 m_hatter = 0;
    quint32 m_vilagos = 0;
    quint32 m_szoveg = 0;
    std::array<QPixmap, KepDarab> m_kepek;
};

// The program's one colour scheme, created by the chooser at its first activation.
extern TSzinBeallitas *SzinBeall;
