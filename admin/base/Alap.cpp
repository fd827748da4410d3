/*
 * Provides a maintenance dialog base over one Dataset, Query1, that switches between browsing and
 * editing. A descendant constructor ends with Inditas, which runs the virtual FormCreate chain:
 * Elokeszites, opening Query1, then SetSzerkesztes(false). Each button handler changes the
 * Szerkesztes and UjRekord flags through SetSzerkesztes, which recomputes the row buttons and
 * calls the field hooks, and Mentes picks Felvitel or Modositas by UjRekord. Query1's afterScroll
 * keeps the fields and row commands in step with the current row, and an application-wide event
 * filter turns Enter and the arrow keys into focus moves between fields.
 */
#include "admin/base/Alap.h"

#include "admin/base/Ablak.h"
#include "data/KonstansUnit.h"
#include "data/Utility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

TfrmAlap::TfrmAlap(QWidget *parent) : QDialog(parent, ListaAblakJelzok)
{
    setWindowTitle(QStringLiteral(" karbantartása"));
    ListaAblakKeret(*this);

    Query1 = new Dataset(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setSql({QStringLiteral("select * from felhasznalok")});

    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);
    Kozep = new QWidget(this);
    Kozep->setObjectName(QStringLiteral("Kozep"));
    KozepElrendezes = new QVBoxLayout(Kozep);
    KozepElrendezes->setContentsMargins(0, 0, 0, 0);
    KozepElrendezes->setSpacing(0);
    fo->addWidget(Kozep, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(GombsorMagassag);
    fo->addWidget(Panel1);
    // Left edges step by 84, the default width 81 plus a 3-pixel gap (the first ends at 89 and the
    // next starts at 92); the right-hand pair uses width 75 and starts at 856 and 936.
    btUj = Gomb(QStringLiteral("Ú&j"), "btUj", 8);
    btSzerkeszt = Gomb(QStringLiteral("&Szerkeszt"), "btSzerkeszt", 92);
    btFelvesz = Gomb(QStringLiteral("&Felvesz"), "btFelvesz", 176);
    btVisszavon = Gomb(QStringLiteral("&Visszavon"), "btVisszavon", 260);
    btTorol = Gomb(QStringLiteral("&Töröl"), "btTorol", 344);
    btFrissit = Gomb(QStringLiteral("Fr&issít"), "btFrissit", 428);
    btNyomtat = Gomb(QStringLiteral("&Nyomtat"), "btNyomtat", 512);
    // Hidden, yet SetSzerkesztes still sets its enabled state, so a descendant that shows it gets
    // the same browsing and editing rule.
    btNyomtat->hide();
    btRendben = Gomb(QStringLiteral("&Rendben"), "btRendben", 856, 75);
    btMegsem = Gomb(QStringLiteral("&Mégsem"), "btMegsem", 936, 75);
    const QStyle *s = style();
    btUj->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    btSzerkeszt->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    btFelvesz->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    btVisszavon->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    btTorol->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
    btFrissit->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    btNyomtat->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    btRendben->setIcon(s->standardIcon(QStyle::SP_DialogOkButton));
    btMegsem->setIcon(s->standardIcon(QStyle::SP_DialogCancelButton));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(AllapotsorMagassag);
    fo->addWidget(StatusBar1);

    Kot(btUj, [this] { btUjClick(); });
    Kot(btSzerkeszt, [this] { btSzerkesztClick(); });
    Kot(btFelvesz, [this] { btFelveszClick(); });
    Kot(btVisszavon, [this] { btVisszavonClick(); });
    Kot(btTorol, [this] { btTorolClick(); });
    Kot(btFrissit, [this] { btFrissitClick(); });
    Kot(btRendben, [this] { btRendbenClick(); });
    Kot(btMegsem, [this] { btMegsemClick(); });
    // Each row move reaches Query1AfterScroll, which loads the fields and updates the states that
    // depend on a row.
    connect(Query1, &Dataset::afterScroll, this, [this] { Query1AfterScroll(); });

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

// Because these buttons take no focus, focusNextPrevChild called from FormKeyDown moves only
// through the fields.
QPushButton *TfrmAlap::Gomb(const QString &felirat, const char *nev, int bal, int szelesseg)
{
    QPushButton *b = SorGomb(Panel1, felirat, nev, bal, szelesseg);
    // No button of the row is a tab stop.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TfrmAlap::Inditas()
{
    // A second call returns at once, so FormCreate and the button reset run only once even if more
    // than one constructor level calls Inditas.
    if (m_elinditva)
        return;
    m_elinditva = true;
    // Enter moves between fields here: no button may take it as the default button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        // findChildren also catches the descendant's own buttons, which are made after the base
        // constructor; QDialog would otherwise make each of them auto-default.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Called here rather than from the base constructor, because a virtual call during base
    // construction would not reach the descendant's overrides.
    FormCreate();
}

void TfrmAlap::FormCreate()
{
    // Elokeszites runs before open so it can still prepare the query; SetSzerkesztes runs after
    // open so isEmpty reflects the opened result.
    Elokeszites();
    Query1->open();
    SetSzerkesztes(false);
    UjRekord = false;
}

void TfrmAlap::FormClose() { Konyvjelzo = QVariant(); }

void TfrmAlap::done(int r)
{
    // Runs on every close, because accept and reject both end in done.
    FormClose();
    QDialog::done(r);
}

// ---- Button states ----------------------------------------------------------------------------------

void TfrmAlap::SetSzerkesztes(bool E)
{
    Szerkesztes = E;
    const bool R = !Query1->isEmpty();
    // Records whether this state was computed with a row, so Query1AfterScroll can detect when the
    // list gains or loses its rows.
    m_vanSor = R;
    // While editing, only Felvesz and Visszavon are enabled among these; browsing an empty list
    // enables Uj, Frissit and Nyomtat but not Szerkeszt or Torol.
    btUj->setEnabled(!E);
    btSzerkeszt->setEnabled(!E && R);
    btFelvesz->setEnabled(E);
    btVisszavon->setEnabled(E);
    btTorol->setEnabled(!E && R);
    btFrissit->setEnabled(!E);
    btNyomtat->setEnabled(!E);
    if (!E)
        UjRekord = false;
    MezokEngedelyezese(E);
    RekordValasztva(!E && R);
}

void TfrmAlap::Query1AfterScroll()
{
    const bool R = !Query1->isEmpty();
    // Fields load only when a row exists; an empty list leaves them as they were.
    if (R)
        MezokBetoltese();
    // A refresh or a filter can empty the list, or fill it, while browsing: the row commands follow,
    // so that "&Szerkeszt" and "&Töröl" never act on a row that is not there.
    if (!Szerkesztes && R != m_vanSor) {
        // Example: rows existed before a refresh (m_vanSor true) and none exist after it (R
        // false). SetSzerkesztes(false) recomputes every button and calls RekordValasztva itself,
        // so the return avoids a second call.
        SetSzerkesztes(false);
        return;
    }
    RekordValasztva(!Szerkesztes && R);
}

// ---- Commands ---------------------------------------------------------------------------------------

void TfrmAlap::Ujranyitas() { Query1->reopen(); }

int TfrmAlap::Mentes() { return UjRekord ? Felvitel() : Modositas(); }

void TfrmAlap::btUjClick()
{
    UjRekord = true;
    SetSzerkesztes(true);
    // SetSzerkesztes has already unlocked the fields before MezokTorlese empties them.
    MezokTorlese();
}

void TfrmAlap::btSzerkesztClick()
{
    // Clearing UjRekord makes Mentes take the Modositas path for the current row.
    UjRekord = false;
    SetSzerkesztes(true);
}

void TfrmAlap::btFelveszClick()
{
    if (!Ellenorzes())
        return;
    const int kulcs = Mentes();
    // A key of 0 means nothing was saved, so editing stays on with the input intact.
    if (kulcs == 0)
        return;
    // The reopen comes before locate so that a freshly inserted row is in the result.
    Ujranyitas();
    // The key is the query's first field.
    Query1->locate(Query1->fieldNames().value(0), kulcs, Dataset::CaseInsensitive);
    // Leaving editing last also clears UjRekord and recomputes the buttons for the reopened list.
    SetSzerkesztes(false);
}

void TfrmAlap::btVisszavonClick()
{
    // Editing is left before the refresh, so the afterScroll that follows the reopen sees the
    // browsing state and reloads the row's stored values over the discarded input.
    SetSzerkesztes(false);
    btFrissitClick();
}

void TfrmAlap::btTorolClick()
{
    // Only an answer of 1 deletes and refreshes; any other answer shows the pair of Konstansok
    // texts instead.
    if (Megerosites(Konstansok->Szoveg(59)) == 1) {
        Torles();
        btFrissitClick();
    } else {
        ShowHiba(Konstansok->Szoveg(56) + Konstansok->Szoveg(20));
    }
    // Runs on both paths so that Szerkeszt and Torol follow the list, which may now be empty.
    SetSzerkesztes(false);
}

void TfrmAlap::btFrissitClick()
{
    // The bookmark is kept in Konyvjelzo, which FormClose clears.
    Konyvjelzo = Query1->bookmark();
    Ujranyitas();
    if (!Query1->gotoBookmark(Konyvjelzo))
        Query1->last();
}

void TfrmAlap::btRendbenClick()
{
    if (Szerkesztes) {
        btFelveszClick();
        // btFelveszClick leaves editing only on success. If Ellenorzes refused or Mentes returned
        // 0, Szerkesztes is still true and the dialog stays open.
        if (Szerkesztes)
            return;
    }
    accept();
}

void TfrmAlap::btMegsemClick()
{
    if (Szerkesztes && Megerosites(Konstansok->Szoveg(2)) != 1)
        return;
    // QDialog::reject is called directly, because this class's reject is overridden to come back
    // here and would recurse.
    QDialog::reject();
}

// Esc, and a close asked by the window manager, go the way of "&Mégsem".
void TfrmAlap::reject() { btMegsemClick(); }

// ---- Keyboard ---------------------------------------------------------------------------------------

bool TfrmAlap::FormKeyDown(int key)
{
    // Item views keep Enter and the arrow keys for their own navigation.
    if (qobject_cast<QAbstractItemView *>(focusWidget()))
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return true;
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return true;
    default:
        return false;
    }
}

bool TfrmAlap::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees keys for the whole application; only keys for widgets inside this dialog's
    // window are handled here.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        // With a modifier the key keeps its own meaning (Alt+Down opens a drop-down list).
        const auto *k = static_cast<QKeyEvent *>(event);
        // KeypadModifier is allowed because Enter on the numeric keypad arrives with it.
        if ((k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) && FormKeyDown(k->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAlap::edtKeyPress(QChar &key)
{
    // For example, '7' and Backspace pass unchanged, while 'a' or '-' become a null QChar.
    if (key != QChar(u'\b') && !(key >= u'0' && key <= u'9'))
        key = QChar();
}
