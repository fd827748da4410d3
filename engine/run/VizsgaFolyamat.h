#pragma once
// The run process of one log header: takes the header's open log items in test-sheet order, builds
// each one's question record and shows it on the screen of its form code, passes over the open
// items again until none is left or the candidate is neither running (7) nor suspended (12), shows
// the second-pass notice once, follows every showing with a review in explanation mode, and records
// the end of the header. Ertekeles shows the legend and the evaluation sheet of the header.
#include "data/Utility.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

// One open log item with its test-sheet row, as the items query read it when it was (re)opened.
struct TTetel {
    int VNT_PK = 0;
    int KTK_KRD_PK_FK = 0;
    int KTK_KERDES_SORSZAMA = 0;
    int VNT_FELHASZNALT_IDO = 0;
    int KTK_VALASZ_PK_FK[5] = {0, 0, 0, 0, 0};
    QString VNT_VALASZ[5];   // "I" when marked
};

// What the run takes from the waiting screen's current header row.
struct TVizsgafejAdatok {
    QString KrcNev;          // question group of a question-group run, else empty
    int KerdesekSzama = 0;   // questions on the header's test sheet
};

class TVizsgaFolyamat {
public:
    // Shows the record on the screen of its form code and returns true, or returns false when the
    // code has no screen. A failure of the screen (a database error, a picture that does not decode)
    // is thrown. Replaceable so that tests can script the candidate without screens.
    using KerdesMutato = std::function<bool(int kod, const TKerdesParameterek &rec)>;

    // Reads the header's sound and explanation flags once.
    explicit TVizsgaFolyamat(int vfejPk, TVizsgafejAdatok fej = {});
    ~TVizsgaFolyamat();
    TVizsgaFolyamat(const TVizsgaFolyamat &) = delete;
    TVizsgaFolyamat &operator=(const TVizsgaFolyamat &) = delete;

    // The items query, the question loop, then the end of the header (unless the program ends or a
    // failure leaves the loop).
    void Futtat();
    void KerdesekBejarasa(bool hangHallhato, bool magyarazoMod);
    // Forgets the items read so far; the next KerdesekBejarasa opens the items query again.
    void TetelekLekerdezese();
    // Builds the record of the current item (replaces rec's previous content).
    void KerdesParameterekOsszeallitasa(bool visszanezes, bool hangHallhato, bool magyarazoMod, int krdPk,
                                        TKerdesParameterek &rec);
    // The screen form code of a question; 0 when the question has none or does not exist.
    int KerdesForma(int krdPk) const;
    // VNT_PK of the item being shown; 0 when there is no current item.
    int AktVntPk() const;
    int HatralevokSzama() const;
    bool HangHallhatoE() const;
    bool MagyarazoModE() const;
    // The legend screen and the evaluation sheet, with the review time in seconds.
    void Ertekeles(int masodperc);

    int GetVfejPk() const { return VfejPk; }
    bool GetHangHallhato() const { return HangHallhato; }
    bool GetMagyarazoMod() const { return MagyarazoMod; }
    // Items left out of the run because their screen could not show them.
    QSet<int> Kihagyottak() const { return m_nemMutathato; }
    // The items of the current pass and the position in it (for tests).
    const QVector<TTetel> &Tetelek() const { return m_tetelek; }
    int AktIndex() const { return m_akt; }

    // The question showing in force: the screen loaders by default.
    static void setKerdesMutato(KerdesMutato mutato);   // empty restores the loaders
    static KerdesMutato &kerdesMutato();

    bool HangHallhato = false;
    bool MagyarazoMod = false;
    int VfejPk = 0;

private:
    void tetelekMegnyitasa();
    bool allapotFolytathato() const;
    bool mutat(int kod, const TKerdesParameterek &rec);
    void nemMutathato(const TTetel &tetel, int kod, const QString &ok);

    TVizsgafejAdatok m_fej;
    QVector<TTetel> m_tetelek;
    int m_akt = 0;
    bool m_nyitva = false;
    QSet<int> m_nemMutathato;
};

// The run process of the header being run, or none.
extern TVizsgaFolyamat *AktVizsgaFolyamat;
