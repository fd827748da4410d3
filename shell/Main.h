#pragma once
// The main window: the program title with its grow-and-shrink animation, the version, the menu whose
// entries are enabled by the logged-in user's right, the status bar with the user and a clock, and
// the practice-start and question-bank import commands.
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;

class TfrmMain : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // ---- Handlers ----
    void FormCreate();
    void FormActivate();
    void FormCloseQuery();
    void FormClose();
    void IdoTimer();
    void Timer1Timer();
    void KilepesClick();
    void Dolgozk1Click();
    void VizsgazokadataiClick();
    void Szktettkrdsbank1Click();
    void GpekVizsgzkGyakorlksszerendelse1Click();
    void MonitorClick();
    void VizsgajegyzokonyveredmenylapnyomtatasaClick();

    // ---- Practice and import commands ----
    void Vizsgatrgygyakorls1Click();
    void Krdscsoportgyakorls1Click();
    void KerdesbankfrissiteseClick();
    void GyakorlasVizsgainditasClick();
    void GyakorlasadatokClick();
    void TesztlapnyomtatasClick();
    void VizsgaadattorlesClick();
    void GyakorlasInditas();
    // The subject of a question group; 0 when there is no such group.
    int KerdescsoportVizsgatargya(int krcPk);

    // The issuer's logo: shown in the window and used as the program's icon.
    static QPixmap Logo();
    // "Verzió: " and the text after the last lower-case "v" of the title.
    static QString VerzioSzoveg(const QString &programCim);
    // Enables the menu entries for a right key; a negative key (the right could not be read)
    // enables only "&Kilépés".
    void MenukEngedelyezese(int jog);
    // The closing steps ran (logout, shrinking title).
    bool Bezarva() const { return m_bezarva; }

    // The file choice of the import: the chosen file's full name, empty when cancelled.
    // Replaceable; by default the file-open dialog of the bank files.
    std::function<QString(QWidget *)> FajlValaszto;
    static QString BankFajlValasztas(QWidget *parent);

    // ---- Components ----
    QMenuBar *MainMenu1;
    QAction *Rendszerfunkciok;
    QAction *Dolgozk1;
    QAction *rzsadatok1;
    QAction *Vizsgazokadatai;
    QAction *Kerdesbankfrissitese;
    QAction *Szktettkrdsbank1;
    QAction *Vizsga;
    QAction *GpekVizsgzkGyakorlksszerendelse1;
    QAction *GyakorlasVizsgainditas;
    QAction *Vizsgatrgygyakorls1;
    QAction *Krdscsoportgyakorls1;
    QAction *Monitor;
    QAction *Vizsgajegyzokonyveredmenylapnyomtatasa;
    QAction *Kilepes;

    QWidget *Kliens;           // the client area below the menu bar
    QLabel *Image1;
    QLabel *Image2;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label6;
    QLabel *Label7;
    QLabel *lbVerzio;
    QWidget *Shape1;
    QStatusBar *sbUzenet;
    QLabel *sbPanel[3];
    QTimer *Ido;
    QTimer *Timer1;

    bool Aktivalva = false;
    // Pause between two steps of the title animation, so that it can be seen; tests set 0.
    static int AnimacioSzunetMs;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QMenu *m_rendszerfunkciok;
    QMenu *m_torzsadatok;
    QMenu *m_vizsga;
    QMenu *m_gyakorlasInditas;
    int m_jog = -1;   // the user's right as read at creation; -1 when it could not be read
    bool m_bezarva = false;
    bool m_bezarasban = false;
};

extern TfrmMain *frmMain;

// Shows the main window modally; when an end signal ended that showing, closes it as "Kilépés" does.
void FoablakMutatasa(TfrmMain &frm);

// Creates the waiting screen, captions it with the application title and " --- Alaphelyzet -
// Várakozás gyakorlóra", shows it modally and releases it, also after an exception.
void VarakozoKepernyoMegnyitasa();
