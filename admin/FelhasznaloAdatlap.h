#pragma once
// The users screen: the active staff users (name, login name, password, right) with their grid,
// order, search and filter; written only through the data module's user procedures. "Jogok..."
// picks the right through the right chooser, and "Engedélyez" releases a user recorded as logged in
// although nobody works under that name. Nobody changes their own right or releases themself here,
// and the login name and password of the account that the program start logs in with stay locked.
#include "admin/base/AlapKarbKereso.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmFelhasznaloAdatlap : public TfrmAlapKarbKereso {
    Q_OBJECT
public:
    explicit TfrmFelhasznaloAdatlap(QWidget *parent = nullptr);
    ~TfrmFelhasznaloAdatlap() override;

    // The right that a save writes.
    int GetValasztottJog() const { return ValasztottJog; }

    // ---- Handlers ----
    // A new record: the right 3 unless another is chosen, and "Jogok..." usable whatever row the
    // grid stands on.
    void btUjClick() override;
    void btBeleptetClick();
    void btJogosultsagokClick();

    static const QStringList Query1SQL;

    // ---- Components ----
    QLabel *lblNev;
    QLineEdit *edtNev;
    QLabel *lblBejelentkezoNev;
    QLineEdit *edtBejelentkezoNev;
    QLabel *lblJelszo;
    QLineEdit *edtJelszo;
    QLabel *lblJogosultsag;
    QLineEdit *edtJogosultsag;
    QPushButton *btJogosultsagok;
    QPushButton *btBeleptet;

protected:
    void MezokTorlese() override;
    void MezokBetoltese() override;
    void MezokEngedelyezese(bool E) override;
    int Felvitel() override;
    int Modositas() override;
    void Torles() override;
    bool Ellenorzes() override;
    void Query1AfterScroll() override;
    void FormCreate() override;

private:
    // The current row's user key; 0 on an empty list.
    int AktSorKulcs() const;
    bool SajatSor() const;
    // The row being edited is the account that the program start logs in with.
    bool InditoFiok() const;

    int ValasztottJog = 0;
};

extern TfrmFelhasznaloAdatlap *frmFelhasznaloAdatlap;
