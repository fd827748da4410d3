#pragma once
// The right chooser: the rights of the table JOGOSULTSAGOK in a list, the highlighted one chosen
// with "&Rendben" or Enter. Opened through JogosultsagValasztas.
#include "admin/base/AlapTallozo.h"
#include "data/Utility.h"

class TfrmJogosultsagokTallozo : public TfrmAlapTallozo {
    Q_OBJECT
public:
    explicit TfrmJogosultsagokTallozo(QWidget *parent = nullptr);
    ~TfrmJogosultsagokTallozo() override;

    // The key and the name of the current row (0 and empty while there is none).
    int GetJogPK() const { return m_jogPk; }
    QString GetJogNev() const { return m_jogNev; }

protected:
    void Query1AfterScroll() override;

private:
    int m_jogPk = 0;
    QString m_jogNev;
};

extern TfrmJogosultsagokTallozo *frmJogosultsagokTallozo;

// Opens the right chooser captioned with the application title and " --- Jogosultság kiválasztása
// (Tallózó)" and returns the chosen right: key -1 when it was not closed with ok, key 0 when it
// failed while shown (the failure is only written to standard error). A failure to create the
// window passes to the caller.
TKulcsRecord JogosultsagValasztas();
