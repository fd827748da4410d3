#include "admin/FelhasznaloAdatlap.h"

#include "admin/JogosultsagokTallozo.h"
#include "admin/base/Ablak.h"
#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/Utility.h"
#include "platform/PasswordField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmFelhasznaloAdatlap *frmFelhasznaloAdatlap = nullptr;

// Only active users are listed; the last line holds no order, so the first order choice appends one.
const QStringList TfrmFelhasznaloAdatlap::Query1SQL = {
    QStringLiteral("select felhasznalok.*, jogosultsagok.* "),
    QStringLiteral("from felhasznalok "),
    QStringLiteral("inner join jogosultsagok on "),
    QStringLiteral("(jogosultsagok.JOG_PK = felhasznalok.FLH_JOG_PK_FK)"),
    QStringLiteral("where FLH_AKTIV='I'"),
};

TfrmFelhasznaloAdatlap::TfrmFelhasznaloAdatlap(QWidget *parent) : TfrmAlapKarbKereso(parent)
{
    setWindowTitle(QStringLiteral("Felhasználók karbantartása"));
    Query1->setSql(Query1SQL);
    Query1->setKeyField(QStringLiteral("FLH_PK"));
    SetOszlopok({{QStringLiteral("FLH_PK"), QStringLiteral("Azonosító"), 54},
                 {QStringLiteral("FLH_NEV"), QStringLiteral("Felhasználó név"), 350},
                 {QStringLiteral("FLH_LOGIN"), QStringLiteral("Bejelentkező név"), 254},
                 {QStringLiteral("JOG_NEV"), QStringLiteral("Jogosultság"), 95},
                 {QStringLiteral("FLH_TILTOTT"), QStringLiteral("Tiltott"), 40, false}});
    SetPanel3Magassag(145);

    edtNev = Mezo(Mezok, "edtNev", QStringLiteral("Felhasználó név:"), 132, 6, 385, 60, &lblNev);
    edtBejelentkezoNev =
        Mezo(Mezok, "edtBejelentkezoNev", QStringLiteral("Bejelentkező név:"), 132, 32, 200, 30, &lblBejelentkezoNev);
    edtJelszo = Mezo(Mezok, "edtJelszo", QStringLiteral("Jelszó:"), 132, 58, 200, 128, &lblJelszo);
    lblJelszo->setObjectName(QStringLiteral("lblJelszo"));
    ShowPasswordAsStars(edtJelszo);
    edtJogosultsag = Mezo(Mezok, "edtJogosultsag", QStringLiteral("Jogosultság:"), 132, 84, 200, 30, &lblJogosultsag);
    edtJogosultsag->setFocusPolicy(Qt::NoFocus);
    btJogosultsagok = new QPushButton(QStringLiteral("Jogok..."), Mezok);
    btJogosultsagok->setObjectName(QStringLiteral("btJogosultsagok"));
    btJogosultsagok->setGeometry(340, 82, 75, 25);
    setTabOrder(edtNev, edtBejelentkezoNev);
    setTabOrder(edtBejelentkezoNev, edtJelszo);
    setTabOrder(edtJelszo, btJogosultsagok);

    btBeleptet = Gomb(QStringLiteral("Engedélyez"), "btBeleptet", 528, 89);

    Kot(btJogosultsagok, [this] { btJogosultsagokClick(); });
    Kot(btBeleptet, [this] { btBeleptetClick(); });
    Inditas();
    frmFelhasznaloAdatlap = this;
}

TfrmFelhasznaloAdatlap::~TfrmFelhasznaloAdatlap()
{
    if (frmFelhasznaloAdatlap == this)
        frmFelhasznaloAdatlap = nullptr;
}

void TfrmFelhasznaloAdatlap::FormCreate()
{
    TfrmAlapKarbKereso::FormCreate();
    if (!Query1->isOpen())
        Query1->open();
}

int TfrmFelhasznaloAdatlap::AktSorKulcs() const { return Query1->value(QStringLiteral("FLH_PK")).toInt(); }

bool TfrmFelhasznaloAdatlap::SajatSor() const { return AktSorKulcs() == DM->GetAktFelhasznalo(); }

bool TfrmFelhasznaloAdatlap::InditoFiok() const
{
    return !UjRekord && !Query1->isEmpty()
           && Query1->value(QStringLiteral("FLH_LOGIN")).toString() == QLatin1String(TDM::KapcsolatFelhasznalo);
}

// ---- Fields -----------------------------------------------------------------------------------------

void TfrmFelhasznaloAdatlap::MezokTorlese()
{
    edtNev->clear();
    edtBejelentkezoNev->clear();
    edtJelszo->clear();
    edtJogosultsag->clear();
}

void TfrmFelhasznaloAdatlap::MezokBetoltese()
{
    edtJogosultsag->setText(Query1->value(QStringLiteral("JOG_NEV")).toString());
    ValasztottJog = Query1->value(QStringLiteral("JOG_PK")).toInt();
    // The stored password, masked: saving unchanged sends it back as it was.
    edtJelszo->setText(Query1->value(QStringLiteral("FLH_JELSZO")).toString());
    edtBejelentkezoNev->setText(Query1->value(QStringLiteral("FLH_LOGIN")).toString());
    edtNev->setText(Query1->value(QStringLiteral("FLH_NEV")).toString());
}

void TfrmFelhasznaloAdatlap::MezokEngedelyezese(bool E)
{
    Panel5->setEnabled(!E);
    edtNev->setEnabled(E);
    if (E)
        edtNev->setFocus();
    // Every start logs in with this account's login name and password: changing either would lock
    // the program out for good.
    const bool rogzitett = InditoFiok();
    edtBejelentkezoNev->setEnabled(E && !rogzitett);
    edtJelszo->setEnabled(E && !rogzitett);
    edtJogosultsag->setEnabled(false);
    // A user cannot change their own right.
    btJogosultsagok->setEnabled(E && !SajatSor());
}

bool TfrmFelhasznaloAdatlap::Ellenorzes()
{
    const QString hibas = Konstansok->Szoveg(17) + QStringLiteral("\r\r");
    // A name or login name of blanks is no name; a password may be anything but nothing.
    if (edtNev->text().trimmed().isEmpty()) {
        ShowHiba(hibas + Konstansok->Szoveg(32));
        return false;
    }
    if (edtBejelentkezoNev->text().trimmed().isEmpty()) {
        ShowHiba(hibas + Konstansok->Szoveg(31));
        return false;
    }
    if (edtJelszo->text().isEmpty()) {
        ShowHiba(hibas + Konstansok->Szoveg(33));
        return false;
    }
    return true;
}

// ---- Writes -----------------------------------------------------------------------------------------

int TfrmFelhasznaloAdatlap::Felvitel()
{
    return DM->UjFelhasznalo(ValasztottJog, edtBejelentkezoNev->text(), edtJelszo->text(), edtNev->text(),
                             DM->GetAktFelhasznalo());
}

int TfrmFelhasznaloAdatlap::Modositas()
{
    // The row's key whatever the procedure answered: the window goes back to browsing after every
    // update attempt, and the procedure's message tells the outcome.
    const int kulcs = AktSorKulcs();
    // The start's account keeps its stored login name and password whatever the fields hold.
    const bool rogzitett = InditoFiok();
    const QString login =
        rogzitett ? Query1->value(QStringLiteral("FLH_LOGIN")).toString() : edtBejelentkezoNev->text();
    const QString jelszo = rogzitett ? Query1->value(QStringLiteral("FLH_JELSZO")).toString() : edtJelszo->text();
    DM->ModositFelhasznalo(kulcs, ValasztottJog, login, edtNev->text(), jelszo, DM->GetAktFelhasznalo());
    return kulcs;
}

void TfrmFelhasznaloAdatlap::Torles() { DM->TorolFelhasznalo(AktSorKulcs(), DM->GetAktFelhasznalo()); }

// ---- Handlers ---------------------------------------------------------------------------------------

void TfrmFelhasznaloAdatlap::Query1AfterScroll()
{
    TfrmAlapKarbKereso::Query1AfterScroll();
    // Only another user can be stuck in a login: one's own login is the one in use.
    btBeleptet->setEnabled(Query1->value(QStringLiteral("FLH_BELEPVE")).toString() == QLatin1String("I")
                           && !SajatSor());
}

void TfrmFelhasznaloAdatlap::btBeleptetClick()
{
    if (Megerosites(Konstansok->Szoveg(122)) != 1)
        return;
    DM->FelhasznaloKilep(AktSorKulcs());
    btFrissitClick();
}

void TfrmFelhasznaloAdatlap::btJogosultsagokClick()
{
    const TKulcsRecord jog = JogosultsagValasztas();
    if (jog.Kulcs <= 0)
        return;
    edtJogosultsag->setText(jog.Nev);
    ValasztottJog = jog.Kulcs;
}

void TfrmFelhasznaloAdatlap::btUjClick()
{
    TfrmAlapKarbKereso::btUjClick();
    ValasztottJog = 3;
    btJogosultsagok->setEnabled(true);
}
