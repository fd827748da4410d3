#pragma once
// The chooser: the program's first window. At its first activation it takes the program title as its
// caption (which a second start looks for), builds the colour scheme of the latest question bank,
// logs in automatically and shows the main window modally; when that closes, the chooser closes and
// the program ends. Its three buttons are hidden in this configuration.
#include <QString>
#include <QWidget>

class QPushButton;

// The colour scheme of a bank's colour settings. A letter that names no scheme gives scheme 1 and a
// text that is no colour gives "$00C8F0F0", the colours of a database without any bank.
struct SemaEsHatter {
    int sema;
    quint32 hatter;
};
SemaEsHatter SzinBeallitasBankbol(const QString &betu, const QString &hatter);

class TfrmValasztoForm : public QWidget {
    Q_OBJECT
public:
    explicit TfrmValasztoForm(QWidget *parent = nullptr);
    ~TfrmValasztoForm() override;

    void FormCreate();
    // The start-up work; runs on every activation, works only on the first.
    void FormActivate();
    void btVizsgaModClick();
    void VizsgaModInditas();
    void btMenuModClick();
    void btKilepesClick();

    QPushButton *btVizsgaMod;
    QPushButton *btMenuMod;
    QPushButton *btKilepes;
    bool Aktivalva = false;

signals:
    // The chooser has closed: the program ends.
    void Bezarva();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void JeloljOsztalyt();
    bool SzinekBeolvasasa();
};

extern TfrmValasztoForm *frmValasztoForm;
