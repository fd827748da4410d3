#pragma once
// Shared small services: the four message dialogs, this machine's name, the task bar, the seconds to
// day-fraction conversion, the speaker mute, the chooser routines with their records, and the
// question record that the question screens show.
#include <QByteArray>
#include <QList>
#include <QString>

// ---- Message dialogs --------------------------------------------------------------------------
// The dialogs go through a replaceable service so that tests never block on a modal window.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void siker(const QString &text) = 0;        // success dialog
    virtual void hiba(const QString &text) = 0;         // error dialog
    virtual int megerosites(const QString &text) = 0;   // yes/no: 1 for "Igen", 2 otherwise
    virtual void magyarazat(const QString &text) = 0;   // explanation dialog
};
// Installs the service in force; nullptr restores the real modal dialogs.
void setDialogService(DialogService *service);
DialogService &dialogService();

void ShowSiker(const QString &text);
void ShowHiba(const QString &text);
int Megerosites(const QString &text);
void ShowMagyarazat(const QString &text);

// ---- Titles -----------------------------------------------------------------------------------
// The application title, "Egyéni pelvanos": every window opened from the main window is captioned
// with it followed by a suffix from the message table.
QString AlkalmazasCim();

// ---- Machine ----------------------------------------------------------------------------------
// "CLIENTNAME" unless empty or "CONSOLE" in any letter case, else "COMPUTERNAME", else the host name.
QString AktualisGepNev();
// Shows and enables the task bar; there is none to touch on Linux, so this does nothing harmful.
void TalcaMegjelenites();
// Seconds as a fraction of a day.
double MasodpercbolIdo(qint32 masodperc);
// Mutes (true) or unmutes (false) the master speakers through the mixer in force; throws
// std::runtime_error "SetMasterMuteValue failure, multimedia system error #<code>" on failure.
void SetMasterMuteValue(bool mute);

// ---- Choosers and their records -----------------------------------------------------------------
struct TKulcsRecord {
    int Kulcs = 0;          // -1 cancelled, 0 failed
    QString Nev;
};

struct TVizsgatargyParameterek {
    QString KepesitesNev;
    QString KategoriaNev;
    QString VizsgatargyNev;
    int VizPK = 0;          // -1 cancelled, 0 failed
    bool Magyarazo = false;
    bool Hang = false;
};

struct TKerdescsoportParameterek {
    QString KepesitesNev;
    QString KategoriaNev;
    QString VizsgatargyNev;
    QString KerdescsoportNev;
    int KrcPK = 0;          // -1 cancelled, 0 failed
    int Pontszam = 0;
    bool Magyarazo = false;
    bool Hang = false;
    int KerdesSzam = 0;     // 0 = every question of the group
};

// The routines that open the choosers and return these records live beside their windows:
// VizsgatargyValasztas and KerdescsoportValasztas in data/KerdescsoportTallozo.h.

// ---- Question record --------------------------------------------------------------------------
struct TValaszok {
    QString Szoveg;
    bool Helyes = false;
    bool Jelolt = false;
};

struct TKerdesParameterek {
    QString KerdesSzoveg;
    QList<TValaszok> Valaszok;        // slot order, A first, at most five
    quint16 Szelesseg = 0;            // set by the screen loaders
    QList<QByteArray> Csatolasok;     // attachment contents in CSA_PK order
    qint32 Sorszam = 0;
    qint32 HatralevoKerdesekSzama = 0;
    qint32 KerdesekSzama = 0;
    qint32 MaxPont = 0;
    double Idokorlat = 0;             // days
    bool Visszanezes = false;
    bool HangHallhato = false;
    bool MagyarazoMod = false;
    QString MagyarazatSzoveg1;
    QString MagyarazatSzoveg2;
    bool VanMagyarazat = false;
    QString KategoriaNev;
    QString VizsgatargyNev;
    QString KerdescsoportNev;
};
