/*
 * Builds the program's first window with three hidden buttons, centres it on the primary screen
 * and, on X11, tags its native window with its own class. The first Show or activation queues
 * FormActivate. That reads the colour scheme, with a limited number of reconnect questions, then
 * logs in and shows the main window modally. On every path it then closes the chooser, and
 * closeEvent emits Bezarva, which the entry point connects to quitting the event loop.
 */
#include "shell/ValasztoForm.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "data/Utility.h"
#include "platform/Application.h"
#include "platform/Modalis.h"
#include "platform/WindowFinder.h"
#include "platform/WindowHints.h"
#include "shell/Cimek.h"
#include "shell/Jelszo.h"
#include "shell/Main.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

TfrmValasztoForm *frmValasztoForm = nullptr;

namespace {
constexpr quint32 AlapHatter = 0x00C8F0F0;
// How often the start-up asks whether to reconnect when the colours cannot be read: a database that
// stays unreachable then ends the program instead of asking for ever.
constexpr int UjracsatlakozasiKerdesek = 3;
}   // namespace

SemaEsHatter SzinBeallitasBankbol(const QString &betu, const QString &hatter)
{
    // A letter that names no scheme yields a negative scheme, which becomes 1. The background
    // stays AlapHatter unless the text parses as a colour.
    SemaEsHatter eredmeny{SemaBetubol(betu), AlapHatter};
    if (eredmeny.sema < 0)
        eredmeny.sema = 1;
    bool ok = false;
    const quint32 szin = SzinSzovegbol(hatter, &ok);
    if (ok)
        eredmeny.hatter = szin;
    return eredmeny;
}

TfrmValasztoForm::TfrmValasztoForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    WindowHints::TitleOnly(this);
    // The global pointer is set here; the destructor clears it only while it still points at this
    // window.
    frmValasztoForm = this;
    setObjectName("frmValasztoForm");
    setWindowTitle(AlkalmazasCim());
    setFixedSize(304, 289);

    auto gomb = [this](const char *nev, const QString &szoveg, int top) {
        auto *b = new QPushButton(szoveg, this);
        b->setObjectName(QString::fromLatin1(nev));
        b->setGeometry(0, top, 305, 97);
        b->setFocusPolicy(Qt::NoFocus);
        b->setVisible(false);
        return b;
    };
    btVizsgaMod = gomb("btVizsgaMod", QStringLiteral("Vizsga"), 0);
    btMenuMod = gomb("btMenuMod", QStringLiteral("Menü"), 97);
    btKilepes = gomb("btKilepes", QStringLiteral("Kilépés"), 194);
    connect(btVizsgaMod, &QPushButton::clicked, this, &TfrmValasztoForm::btVizsgaModClick);
    connect(btMenuMod, &QPushButton::clicked, this, &TfrmValasztoForm::btMenuModClick);
    connect(btKilepes, &QPushButton::clicked, this, &TfrmValasztoForm::btKilepesClick);

    // Centres the fixed 304×289 size: the top-left goes 152 left and 144 up from the centre of the
    // available area.
    if (QScreen *kepernyo = QGuiApplication::primaryScreen())
        move(kepernyo->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    JeloljOsztalyt();
    WindowFinder::InstallActivationListener();
    FormCreate();
}

TfrmValasztoForm::~TfrmValasztoForm()
{
    if (frmValasztoForm == this)
        frmValasztoForm = nullptr;
}

void TfrmValasztoForm::FormCreate() { Aktivalva = false; }

void TfrmValasztoForm::JeloljOsztalyt()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        WindowFinder::SetWindowClass(this, ValasztoAblakOsztaly);
}

bool TfrmValasztoForm::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WinIdChange:
        // Qt writes its own WM_CLASS into every new native window (0: the window has gone).
        if (internalWinId())
            JeloljOsztalyt();
        break;
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (!Aktivalva)
            QTimer::singleShot(0, this, &TfrmValasztoForm::FormActivate);
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TfrmValasztoForm::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit Bezarva();
}

bool TfrmValasztoForm::SzinekBeolvasasa()
{
    // kerdesek counts failed reads. Failures 0, 1 and 2 each ask whether to reconnect; the fourth
    // failure (kerdesek 3) ends the program without asking.
    for (int kerdesek = 0;; ++kerdesek) {
        try {
            const TSzinek szinek = DM->GetSzinek();
            const SemaEsHatter s = SzinBeallitasBankbol(szinek.Betu, szinek.Hatter);
            // The old settings are freed and the pointer nulled before the new object is built.
            delete SzinBeall;
            SzinBeall = nullptr;
            SzinBeall = new TSzinBeallitas(quint8(s.sema), s.hatter);
            return true;
        } catch (const DbError &e) {
            if (kerdesek == UjracsatlakozasiKerdesek) {
                qWarning().noquote() << "The colour settings could not be read; the program ends:" << e.what();
                DM->ProgramVegeHibaUtan();
                return false;
            }
            // The hook asks whether to reconnect: "Igen" reads the colours again, "Nem" ends the program.
            TApplication::handleException(this, e);
            if (TApplication::terminating())
                return false;
        }
    }
}

void TfrmValasztoForm::FormActivate()
{
    if (Aktivalva)
        return;
    // Set before any work, so activations during the modal main window return at once.
    Aktivalva = true;
    setWindowTitle(Konstansok->Szoveg(121));
    btVizsgaMod->setText(Konstansok->Szoveg(106));

    // Without colours there is nothing to show the practice screens in: the start ends here instead
    // of leaving a chooser without any control on the screen.
    if (SzinekBeolvasasa()) {
        const int kulcs = DM->Authentikacio(QStringLiteral("SYSDBA"), AdatbazisJelszo());
        // Only a positive key counts as a login; otherwise no main window is shown and the chooser
        // closes.
        if (kulcs > 0) {
            DM->SetAktFelhasznalo(kulcs);
            QPointer<TfrmMain> frm = new TfrmMain(this);
            // Releases the main window deferred even when the modal showing throws; the QPointer
            // skips it if it is already gone.
            struct Felszabadito {
                QPointer<TfrmMain> &f;
                ~Felszabadito()
                {
                    if (f)
                        f->deleteLater();
                }
            } felszabadito{frm};
            FoablakMutatasa(*frm);
        }
    }
    // Reached on every path, so a colour or login failure also ends the program through Bezarva.
    close();
}

void TfrmValasztoForm::btVizsgaModClick() { VizsgaModInditas(); }

void TfrmValasztoForm::VizsgaModInditas()
{
    DM->SetGepNev(AktualisGepNev());
    // A non-positive result from activating the machine leaves the waiting screen unopened.
    if (DM->GepAktival(DM->GetGepNev()) <= 0)
        return;
    VarakozoKepernyoMegnyitasa();
}

void TfrmValasztoForm::btMenuModClick()
{
    auto *dlg = new TfrmJelszoDlg(this);
    // The password dialog is released deferred after its modal showing, including on an exception.
    struct Felszabadito {
        QDialog *d;
        ~Felszabadito() { d->deleteLater(); }
    } felszabadito{dlg};
    ModalisanMutat(*dlg);
}

void TfrmValasztoForm::btKilepesClick() { TApplication::terminate(); }
