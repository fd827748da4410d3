/*
 * Lists every row of the rights table and copies the current row's key and name on each scroll;
 * JogosultsagValasztas shows the list modally and hands back the row that was current when it was
 * accepted.
 */
#include "admin/JogosultsagokTallozo.h"

#include "data/KonstansUnit.h"
#include "platform/Modalis.h"

#include <QDebug>

TfrmJogosultsagokTallozo *frmJogosultsagokTallozo = nullptr;

TfrmJogosultsagokTallozo::TfrmJogosultsagokTallozo(QWidget *parent) : TfrmAlapTallozo(parent)
{
    frmJogosultsagokTallozo = this;
    setWindowTitle(QStringLiteral("Jogosultságok Tallozó"));
    Query1->setSql({QStringLiteral("select * from jogosultsagok")});
    Query1->setKeyField(QStringLiteral("JOG_PK"));
    Query1->setDisplayLabel(QStringLiteral("JOG_NEV"), QStringLiteral("Jogosultság"));
    SetOszlopok({{QStringLiteral("JOG_NEV"), QString(), 180}});
    Inditas();
}

TfrmJogosultsagokTallozo::~TfrmJogosultsagokTallozo()
{
    if (frmJogosultsagokTallozo == this)
        frmJogosultsagokTallozo = nullptr;
}

void TfrmJogosultsagokTallozo::Query1AfterScroll()
{
    TfrmAlapTallozo::Query1AfterScroll();
    // Copied on every scroll, so the getters still answer after the dialog has closed.
    m_jogPk = Query1->value(QStringLiteral("JOG_PK")).toInt();
    m_jogNev = Query1->value(QStringLiteral("JOG_NEV")).toString();
}

TKulcsRecord JogosultsagValasztas()
{
    TKulcsRecord rekord;
    auto *frm = new TfrmJogosultsagokTallozo();
    // Schedules deletion on every way out of the function, exceptions included; deleteLater defers
    // it to the event loop, so the getters are read before the window goes.
    struct Felszabadito {
        TfrmJogosultsagokTallozo *frm;
        ~Felszabadito() { frm->deleteLater(); }
    } felszabadito{frm};
    try {
        frm->setWindowTitle(AlkalmazasCim() + Konstansok->Szoveg(37));
        if (ModalisanMutat(*frm) == QDialog::Accepted) {
            rekord.Kulcs = frm->GetJogPK();
            rekord.Nev = frm->GetJogNev();
        } else {
            rekord.Kulcs = -1;
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Right chooser failed:" << e.what();
    } catch (...) {
        qWarning() << "Right chooser failed with an unknown exception";
    }
    return rekord;
}
