#pragma once
// The message table: the program's user-visible texts addressed by their fixed entry numbers 1..124.
// Entry 1 is a number (the pause in milliseconds after a deciding answer); the others are texts.
#include <QString>
#include <array>

class TKonstansok {
public:
    static constexpr int Darab = 124;

    // VizsgaValtozat selects the exam wording; the program always uses the practice wording (false).
    explicit TKonstansok(bool VizsgaValtozat);

    // Entry n as text (2..124). Entry 1 and numbers outside 1..124 give an empty text.
    QString Szoveg(int n) const;
    // Entry 1 as a number: the pause after an answer click, 1000 ms.
    int Szam(int n = 1) const;

private:
    int m_valaszSzunet = 1000;
    std::array<QString, Darab + 1> m_szovegek;   // index = entry number; [0] and [1] unused
};

// The one instance, created by the data module before anything can show a message.
extern TKonstansok *Konstansok;
