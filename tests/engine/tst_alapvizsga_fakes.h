#pragma once
// Shared by the question-screen tests and the bench: a run context that logs every recording call
// (and, unless told otherwise, reads the candidate's state from the test database), a pause that
// advances the manual clock instead of sleeping, and a record builder.
#include "engine/alapVizsga.h"
#include "platform/Clock.h"

#include <QStringList>
#include <functional>

class LoggingServices : public QuestionScreenServices {
public:
    explicit LoggingServices(ManualClock *clock = nullptr) : clock(clock) {}

    ManualClock *clock;
    QStringList log;
    bool futas = true;
    int vnt = 7;
    int vfej = 3;
    int vzs = 1;
    int masolat = 40;                 // key that the header copy returns
    QList<int> allapotok;             // scripted states; empty: ask the database
    std::function<void(int ms)> szunetAlatt;   // runs inside a pause (keys and clicks "queued" there)

    bool VanFutas() override { return futas; }
    int AktVntPk() override { return vnt; }
    int AktVfejPk() override { return vfej; }
    int GetAktVizsgazo() override { return vzs; }
    int GetVizsgazoAllapot(int v) override
    {
        if (!allapotok.isEmpty())
            return allapotok.size() == 1 ? allapotok.first() : allapotok.takeFirst();
        return QuestionScreenServices::GetVizsgazoAllapot(v);
    }
    bool KerdesKezd(int v) override { log << QStringLiteral("Kezd(%1)").arg(v); return true; }
    bool ModositVizsganaplotetel(int v, int s, int a) override
    {
        log << QStringLiteral("Modosit(%1,%2,%3)").arg(v).arg(s).arg(a);
        return true;
    }
    bool KerdesBefejez(int v) override { log << QStringLiteral("Befejez(%1)").arg(v); return true; }
    bool VizsganaplotBefejez(int f) override { log << QStringLiteral("NaploBefejez(%1)").arg(f); return true; }
    bool VizsganaplofejEsemeny(int f, const QString &e) override
    {
        log << QStringLiteral("Esemeny(%1,%2)").arg(f).arg(e);
        return true;
    }
    int VizsganaplotMasol(int f) override { log << QStringLiteral("Masol(%1)").arg(f); return masolat; }
    bool VizsgafejKvazitesztlapGeneralas(int f, int flh) override
    {
        log << QStringLiteral("Tesztlap(%1,%2)").arg(f).arg(flh);
        return true;
    }
    bool SetAllapotBefejezett(int v, int flh) override
    {
        log << QStringLiteral("Befejezett(%1,%2)").arg(v).arg(flh);
        return true;
    }
    void Szunet(QWidget *, int ms) override
    {
        log << QStringLiteral("Szunet(%1)").arg(ms);
        if (clock)
            clock->advanceMs(ms);
        if (szunetAlatt)
            szunetAlatt(ms);
    }
    void HatterElore() override { log << QStringLiteral("Hatter"); }
};

// A text question: answers "A".. with the given correct and marked flags, limit in seconds.
inline TKerdesParameterek kerdes(int valaszok, QList<int> helyesek = {1}, QList<int> jeloltek = {},
                                 int masodperc = 30)
{
    TKerdesParameterek r;
    r.KerdesSzoveg = QStringLiteral("Melyik jármű haladhat tovább elsőként a kereszteződésben, ha a "
                                    "forgalomirányító fényjelző készülék sárga fényt villogtat?");
    static const QStringList szovegek = {
        QStringLiteral("A villamos, mert a sínen haladó járműnek mindig elsőbbsége van."),
        QStringLiteral("A jobbról érkező személygépkocsi, mert a jobbkéz-szabály érvényes."),
        QStringLiteral("A tehergépkocsi."),
        QStringLiteral("Egyik sem, a kereszteződésbe csak a rendőr jelzésére szabad behajtani, és "
                       "ilyenkor a jelzőőr karjának helyzete minden más jelzést felülír."),
        QStringLiteral("Az autóbusz, ha a megállóból indul ki."),
    };
    for (int i = 0; i < valaszok; ++i) {
        TValaszok v;
        v.Szoveg = szovegek[i % szovegek.size()];
        v.Helyes = helyesek.contains(i + 1);
        v.Jelolt = jeloltek.contains(i + 1);
        r.Valaszok << v;
    }
    r.Szelesseg = 480;
    r.Sorszam = 12;
    r.HatralevoKerdesekSzama = 41;
    r.KerdesekSzama = 55;
    r.MaxPont = 3;
    r.Idokorlat = masodperc / 86400.0;
    r.KategoriaNev = QStringLiteral("B");
    r.VizsgatargyNev = QStringLiteral("Közlekedési ismeretek");
    r.MagyarazatSzoveg1 = QStringLiteral("Villogó sárga fény esetén a kereszteződésben a jelzőtáblák és "
                                         "az általános szabályok szerint kell haladni.");
    return r;
}
