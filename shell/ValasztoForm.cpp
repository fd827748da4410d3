#include "shell/ValasztoForm.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "data/SzinBeallitas.h"
#include "data/Utility.h"
#include "platform/Application.h"
#include "platform/WindowFinder.h"
#include "shell/Cimek.h"
#include "shell/Jelszo.h"
#include "shell/Main.h"
#include "shell/Modalis.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

TfrmValasztoForm *frmValasztoForm = nullptr;

namespace {
// The fixed password of the database user, also used for the automatic login.
const QString AdatbazisJelszo = QStringLiteral("plumtweed");
constexpr quint32 AlapHatter = 0x00C8F0F0;
// A hook that drops database errors without asking would otherwise retry for ever.
constexpr int SzinOlvasasKiserletek = 10;
}   // namespace

quint32 HatterSzinbol(const QString &szoveg, bool *ok)
{
    struct Nev {
        const char *nev;
        quint32 szin;
    };
    // The named colours; the system colours with the values of a default desktop.
    static constexpr Nev nevek[] = {
        {"clBlack", 0x000000},      {"clMaroon", 0x000080},     {"clGreen", 0x008000},
        {"clOlive", 0x008080},      {"clNavy", 0x800000},       {"clPurple", 0x800080},
        {"clTeal", 0x808000},       {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},        {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},    {"clLtGray", 0xC0C0C0},
        {"clDkGray", 0x808080},     {"clBtnFace", 0xF0F0F0},    {"clWindow", 0xFFFFFF},
        {"clWindowText", 0x000000}, {"clBtnText", 0x000000},    {"clMenu", 0xF0F0F0},
        {"clInfoBk", 0xE1FFFF},     {"clInfoText", 0x000000},   {"clHighlight", 0xD77800},
        {"clHighlightText", 0xFFFFFF},
    };
    const QString t = szoveg.trimmed();
    for (const Nev &n : nevek) {
        if (t.compare(QLatin1String(n.nev), Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return n.szin;
        }
    }
    bool jo = false;
    qlonglong ertek = 0;
    if (t.startsWith(QLatin1Char('$')))
        ertek = t.mid(1).toLongLong(&jo, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        ertek = t.mid(2).toLongLong(&jo, 16);
    else
        ertek = t.toLongLong(&jo, 10);
    // Only plain RGB values: system-colour and palette codes have a non-zero top byte.
    jo = jo && ertek >= 0 && ertek <= 0x00FFFFFF && !t.contains(QLatin1Char('-')) && !t.contains(QLatin1Char('+'));
    if (ok)
        *ok = jo;
    return jo ? quint32(ertek) : 0;
}

SemaEsHatter SzinBeallitasBankbol(const QString &betu, const QString &hatter)
{
    SemaEsHatter eredmeny{SemaBetubol(betu), AlapHatter};
    if (eredmeny.sema < 0)
        eredmeny.sema = 1;
    bool ok = false;
    const quint32 szin = HatterSzinbol(hatter, &ok);
    if (ok)
        eredmeny.hatter = szin;
    return eredmeny;
}

TfrmValasztoForm::TfrmValasztoForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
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
    for (int kiserlet = 0; kiserlet < SzinOlvasasKiserletek; ++kiserlet) {
        try {
            const TSzinek szinek = DM->GetSzinek();
            const SemaEsHatter s = SzinBeallitasBankbol(szinek.Betu, szinek.Hatter);
            delete SzinBeall;
            SzinBeall = nullptr;
            SzinBeall = new TSzinBeallitas(quint8(s.sema), s.hatter);
            return true;
        } catch (const DbError &e) {
            // The hook asks whether to reconnect: "Igen" reads the colours again, "Nem" ends the program.
            TApplication::handleException(this, e);
            if (TApplication::terminating())
                return false;
        }
    }
    qWarning() << "The colour settings could not be read; the program ends.";
    return false;
}

void TfrmValasztoForm::FormActivate()
{
    if (Aktivalva)
        return;
    Aktivalva = true;
    setWindowTitle(Konstansok->Szoveg(121));
    btVizsgaMod->setText(Konstansok->Szoveg(106));

    // Without colours there is nothing to show the practice screens in: the start ends here instead
    // of leaving a chooser without any control on the screen.
    if (SzinekBeolvasasa()) {
        const int kulcs = DM->Authentikacio(QStringLiteral("SYSDBA"), AdatbazisJelszo);
        if (kulcs > 0) {
            DM->SetAktFelhasznalo(kulcs);
            QPointer<TfrmMain> frm = new TfrmMain(this);
            struct Felszabadito {
                QPointer<TfrmMain> &f;
                ~Felszabadito()
                {
                    if (f)
                        f->deleteLater();
                }
            } felszabadito{frm};
            ModalisanMutat(*frm);
        }
    }
    close();
}

void TfrmValasztoForm::btVizsgaModClick() { VizsgaModInditas(); }

void TfrmValasztoForm::VizsgaModInditas()
{
    DM->SetGepNev(AktualisGepNev());
    if (DM->GepAktival(DM->GetGepNev()) <= 0)
        return;
    VarakozoKepernyoMegnyitasa();
}

void TfrmValasztoForm::btMenuModClick()
{
    auto *dlg = new TfrmJelszoDlg(this);
    struct Felszabadito {
        QDialog *d;
        ~Felszabadito() { d->deleteLater(); }
    } felszabadito{dlg};
    ModalisanMutat(*dlg);
}

void TfrmValasztoForm::btKilepesClick() { TApplication::terminate(); }
