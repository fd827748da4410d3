/*
 * Runs a modal chooser over a four-level tree of active qualifications, categories, subjects and
 * question groups, and fetches each level from the database only when its parent node is opened.
 * The constructor builds fixed-position widgets, connects the tree signals to the handlers and
 * fills the root through FormCreate. Expanding a node runs Feltolt with the next level's query,
 * bound to the node's key. Current-item changes keep m_aktNode and m_aktMelyseg in step, and
 * btRendbenClick compares them with the level set by SetMod before accepting. The
 * Get...Parameterek methods then copy the choice into a record, and VizsgatargyValasztas and
 * KerdescsoportValasztas wrap this whole sequence.
 */
#include "data/KerdescsoportTallozo.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Modalis.h"
#include "platform/WindowHints.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <memory>

// The constructor sets this to the newest chooser. The destructor, the constructor's failure path
// and TallozoFelszabadito each clear it only while it still points at the chooser being dropped.
TfrmKerdescsoportTallozo *frmKerdescsoportTallozo = nullptr;

// Each query is a list of lines handed to DM->UjQuery. This one has no parameter, which is why
// FormCreate passes an empty parameter name to Feltolt.
const QStringList TfrmKerdescsoportTallozo::qryKepesitesekSQL = {
    "select * from kepesitesek",
    "where kep_aktiv='I'",
    "order by kep_nev",
};
// :KEPPK is bound to the key of the qualification node being opened. The next two queries chain
// the same way, through the category key and then the subject key.
const QStringList TfrmKerdescsoportTallozo::qryKategoriakSQL = {
    "select * from kategoriak where KAT_KEP_PK_FK=:KEPPK",
    "and kat_aktiv='I'",
    "order by kat_nev",
};
const QStringList TfrmKerdescsoportTallozo::qryVizsgatargyakSQL = {
    "select * from vizsgatargyak where VIZ_KAT_PK_FK=:KATPK",
    "and viz_aktiv='I'",
    "order by viz_nev",
};
// The subquery keeps only groups with at least one active question, so an empty group is never
// offered. Groups are ordered by KRC_HELY_ELEJE rather than by name.
const QStringList TfrmKerdescsoportTallozo::qryKerdescsoportokSQL = {
    "select * from kerdescsoportok where KRC_VIZ_PK_FK=:VIZPK",
    "and krc_aktiv='I'",
    "and 0<(select count(KRD_PK) from kerdesek where KRD_KRC_PK_FK=KERDESCSOPORTOK.KRC_PK and KRD_AKTIV='I')",
    "order by KRC_HELY_ELEJE",
};

namespace {
// The item data role that holds a row's database key. The root stores -1, and placeholder children
// store nothing, so Kulcs reads -1 for both.
constexpr int KulcsSzerep = Qt::UserRole;

// Builds a titled box holding two radio buttons in an exclusive QButtonGroup with ids 0 and 1, and
// returns both buttons through the reference parameters. All the objects are parented to the box,
// so the box owns them.
QGroupBox *radioCsoport(QWidget *parent, const QString &cim, const QString &elso, const QString &masodik,
                        QRadioButton *&rbElso, QRadioButton *&rbMasodik)
{
    auto *box = new QGroupBox(cim, parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    rbElso = new QRadioButton(elso, box);
    rbMasodik = new QRadioButton(masodik, box);
    auto *group = new QButtonGroup(box);
    group->addButton(rbElso, 0);
    group->addButton(rbMasodik, 1);
    layout->addWidget(rbElso);
    layout->addWidget(rbMasodik);
    // The first option starts checked, so the chooser defaults to explanatory mode and to sound
    // on.
    rbElso->setChecked(true);
    return box;
}
}   // namespace

TfrmKerdescsoportTallozo::TfrmKerdescsoportTallozo(QWidget *parent) : QDialog(parent)
{
    WindowHints::TitleOnly(this);
    // The global is set before FormCreate runs, so the catch below has to reset it if filling the
    // root throws.
    frmKerdescsoportTallozo = this;
    setFixedSize(573, 480);
    setFont(Fonts::Pixel(Fonts::MsSansSerif, Fonts::DefaultPixelSize));   // the layouts' default font

    tvFa = new QTreeWidget(this);
    tvFa->setObjectName("tvFa");
    tvFa->setGeometry(0, 0, 401, 441);
    tvFa->setHeaderHidden(true);
    tvFa->setColumnCount(1);
    tvFa->setIndentation(19);
    tvFa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFa->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click does not open a node. Opening happens through the expand button, or through
    // tvFaMouseDown when an item is pressed.
    tvFa->setExpandsOnDoubleClick(false);

    btRendben = new QPushButton(QStringLiteral("&Rendben"), this);
    btRendben->setObjectName("btRendben");
    btRendben->setGeometry(408, 448, 75, 25);
    btRendben->setDefault(true);
    btMegsem = new QPushButton(QStringLiteral("&Mégsem"), this);
    btMegsem->setObjectName("btMegsem");
    btMegsem->setGeometry(493, 448, 75, 25);
    // Only Rendben is the default button, so Enter confirms even while Mégsem has focus.
    btMegsem->setAutoDefault(false);

    gbGyakparameter = new QGroupBox(QStringLiteral("Gyakorlás paraméterei"), this);
    gbGyakparameter->setObjectName("gbGyakparameter");
    gbGyakparameter->setGeometry(408, 0, 161, 441);

    rgMod = radioCsoport(gbGyakparameter, QStringLiteral("Gyakorlás módja"), QStringLiteral("Magyarázó mód"),
                         QStringLiteral("Vizsgaszigorú mód"), rbMagyarazo, rbVizsgaszigoru);
    rgMod->setObjectName("rgMod");
    rgMod->setGeometry(4, 24, 153, 72);
    rgHang = radioCsoport(gbGyakparameter, QStringLiteral("Hang hallható legyen?"), QStringLiteral("Igen"),
                          QStringLiteral("Nem"), rbHangIgen, rbHangNem);
    rgHang->setObjectName("rgHang");
    rgHang->setGeometry(4, 108, 153, 72);

    gbKerdesekszama = new QGroupBox(QStringLiteral("Kérdések száma"), gbGyakparameter);
    gbKerdesekszama->setObjectName("gbKerdesekszama");
    gbKerdesekszama->setGeometry(4, 192, 153, 92);
    auto *megjegyzes = new QLabel(QStringLiteral("(0 esetén a kérdéscsoport\nösszes kérdése)"), gbKerdesekszama);
    megjegyzes->setGeometry(6, 20, 145, 34);
    speKerdesSzam = new QSpinBox(gbKerdesekszama);
    speKerdesSzam->setObjectName("speKerdesSzam");
    // Zero means every question of the group, as the label says.
    speKerdesSzam->setRange(0, 9999999);
    speKerdesSzam->setValue(0);
    speKerdesSzam->setGeometry(8, 58, 137, 24);
    // This box stays hidden unless SetMod(4) shows it.
    gbKerdesekszama->setVisible(false);

    connect(btRendben, &QPushButton::clicked, this, &TfrmKerdescsoportTallozo::btRendbenClick);
    connect(btMegsem, &QPushButton::clicked, this, &QDialog::reject);
    // itemExpanded arrives after the node has opened. tvFaExpanding then either loads the node's
    // children or closes the node again.
    connect(tvFa, &QTreeWidget::itemExpanded, this, &TfrmKerdescsoportTallozo::tvFaExpanding);
    // The previous item is ignored, because only the new current node and its depth are
    // remembered.
    connect(tvFa, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { tvFaChange(current); });
    connect(tvFa, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem *node, int) { tvFaMouseDown(node); });

    try {
        FormCreate();
    } catch (...) {
        // The window is not created: the global must not point at it.
        frmKerdescsoportTallozo = nullptr;
        // The exception is rethrown so that a database error while filling the root reaches
        // whoever creates the chooser.
        throw;
    }
}

TfrmKerdescsoportTallozo::~TfrmKerdescsoportTallozo()
{
    if (frmKerdescsoportTallozo == this)
        frmKerdescsoportTallozo = nullptr;
}

// Runs before SetMod, so m_szint is still 0 here. That does no harm: qualifications sit at depth 1
// and always get a placeholder, whatever the level.
void TfrmKerdescsoportTallozo::FormCreate()
{
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Képesítések")});
    root->setData(0, KulcsSzerep, -1);
    tvFa->insertTopLevelItem(0, root);
    Feltolt(root, qryKepesitesekSQL, {}, 0, "KEP_NEV", "KEP_PK");
}

// Texts 43, 42 and 41 are the captions for levels 2, 3 and 4. Any other level leaves the caption
// as it was, and the question-count box hidden.
void TfrmKerdescsoportTallozo::SetMod(int szint)
{
    m_szint = szint;
    switch (szint) {
    case 2: setWindowTitle(Konstansok->Szoveg(43)); break;
    case 3: setWindowTitle(Konstansok->Szoveg(42)); break;
    case 4: setWindowTitle(Konstansok->Szoveg(41)); break;
    default: break;
    }
    gbKerdesekszama->setVisible(szint == 4);
}

// Counts ancestors, so a null node or the root gives 0, a qualification 1, a category 2, a subject
// 3 and a question group 4. These depths are what m_szint is compared against.
int TfrmKerdescsoportTallozo::Melyseg(const QTreeWidgetItem *node)
{
    int d = 0;
    for (const QTreeWidgetItem *p = node ? node->parent() : nullptr; p; p = p->parent())
        ++d;
    return d;
}

// Returns -1 for a null node and for any item without a stored key.
int TfrmKerdescsoportTallozo::Kulcs(const QTreeWidgetItem *node)
{
    if (!node)
        return -1;
    const QVariant v = node->data(0, KulcsSzerep);
    return v.isValid() ? v.toInt() : -1;
}

void TfrmKerdescsoportTallozo::Feltolt(QTreeWidgetItem *node, const QStringList &sql, const QString &parameter,
                                       int kulcs, const char *nevMezo, const char *kulcsMezo)
{
    // Read the rows first: the query's transaction ends before the tree changes.
    QList<QPair<QString, int>> sorok;
    {
        // Every row is copied out inside this block before the tree is touched. If running the
        // query throws, the node keeps its old children.
        QSqlQuery q = DM->UjQuery(sql);
        // A key is bound only when a parameter name is given, and the root query has none.
        if (!parameter.isEmpty())
            q.bindValue(parameter, kulcs);
        TDM::Futtat(q);
        while (q.next())
            sorok.append({q.value(nevMezo).toString().trimmed(), q.value(kulcsMezo).toInt()});
        // Releases the result set before the tree is rebuilt.
        q.clear();
    }
    const int gyermekMelyseg = Melyseg(node) + 1;
    // Children one level below this node get a placeholder so that they show an expand arrow.
    // Depths 1 and 2 always do, depth 3 only when choosing a question group, and depth 4 never
    // does. For example, opening a category at level 3 yields subjects with no arrow.
    const bool nyithatoGyermek = gyermekMelyseg == 1 || gyermekMelyseg == 2 || (gyermekMelyseg == 3 && m_szint == 4);
    // Every expansion goes through here, so a node's children are dropped and reloaded from the
    // database each time it opens. This includes the placeholder that made it openable.
    qDeleteAll(node->takeChildren());
    for (const auto &[nev, k] : sorok) {
        auto *gyermek = new QTreeWidgetItem(node, QStringList{nev});
        gyermek->setData(0, KulcsSzerep, k);
        if (nyithatoGyermek)
            new QTreeWidgetItem(gyermek, QStringList{QString()});
    }
    // A removed child may have been the remembered node.
    if (m_aktNode && m_aktNode != tvFa->currentItem())
        tvFaChange(tvFa->currentItem());
}

void TfrmKerdescsoportTallozo::tvFaExpanding(QTreeWidgetItem *node)
{
    // m_nyitasban stops a nested expansion from starting a second load while Feltolt rebuilds this
    // node.
    if (!node || m_nyitasban)
        return;
    const int melyseg = Melyseg(node);
    // The expand arrow can still appear on a node too deep for the level, such as a category at
    // level 2. The node is closed again, with signals blocked so that the close starts nothing
    // else.
    if (!Nyithato(melyseg)) {
        QSignalBlocker blocker(tvFa);
        tvFa->collapseItem(node);
        return;
    }
    // The root's children, the qualifications, were loaded at creation, so opening the root needs
    // no query.
    if (melyseg == 0)
        return;   // the qualifications are there since creation
    m_nyitasban = true;
    try {
        // For example, opening a qualification whose key is 7 binds :KEPPK=7 and loads that
        // qualification's categories.
        const int kulcs = Kulcs(node);
        if (melyseg == 1)
            Feltolt(node, qryKategoriakSQL, QStringLiteral(":KEPPK"), kulcs, "KAT_NEV", "KAT_PK");
        else if (melyseg == 2)
            Feltolt(node, qryVizsgatargyakSQL, QStringLiteral(":KATPK"), kulcs, "VIZ_NEV", "VIZ_PK");
        else if (melyseg == 3)
            Feltolt(node, qryKerdescsoportokSQL, QStringLiteral(":VIZPK"), kulcs, "KRC_NEV", "KRC_PK");
    } catch (const std::exception &e) {
        // The flag is cleared on both paths, so the next expansion is not ignored.
        m_nyitasban = false;
        // The node stays as it was; the error goes to the application's hook.
        TApplication::handleException(this, e);
        return;
    }
    m_nyitasban = false;
}

void TfrmKerdescsoportTallozo::tvFaChange(QTreeWidgetItem *node)
{
    m_aktNode = node;
    m_aktMelyseg = node ? Melyseg(node) : 0;
}

// The press opens a closed node through expandItem. That emits itemExpanded, so loading goes
// through tvFaExpanding just as it does for the arrow.
void TfrmKerdescsoportTallozo::tvFaMouseDown(QTreeWidgetItem *node)
{
    // A press on an item's text opens it like its expand button does (the same level rule applies).
    if (node && !node->isExpanded() && Nyithato(Melyseg(node)))
        tvFa->expandItem(node);
}

void TfrmKerdescsoportTallozo::btRendbenClick()
{
    // Accepts only when the current node sits exactly at the selection level. At level 3 with a
    // category selected, depth 2 differs from 3, and text 71 is shown with text 73 on the next
    // line.
    if (m_aktMelyseg != m_szint || !m_aktNode) {
        QString ok;
        switch (m_szint) {
        case 2: ok = Konstansok->Szoveg(74); break;
        case 3: ok = Konstansok->Szoveg(73); break;
        case 4: ok = Konstansok->Szoveg(72); break;
        default: break;
        }
        ShowHiba(Konstansok->Szoveg(71) + QLatin1Char('\r') + ok);
        return;
    }
    accept();
}

// Climbs from the current node until it reaches the given depth and returns that ancestor's text.
// For a subject at depth 3, OsNeve(1) climbs twice to the qualification. A depth below the current
// node's gives an empty text.
QString TfrmKerdescsoportTallozo::OsNeve(int melyseg) const
{
    const QTreeWidgetItem *n = m_aktNode;
    int d = m_aktMelyseg;
    while (n && d > melyseg) {
        n = n->parent();
        --d;
    }
    return n && d == melyseg ? n->text(0) : QString();
}

void TfrmKerdescsoportTallozo::GetVizsgatargyParameterek(TVizsgatargyParameterek &rekord) const
{
    if (!m_aktNode || m_aktMelyseg != m_szint)
        return;
    // The caller's record is changed only by the single assignment at the end. VizPK gets the key
    // of the chosen subject node.
    TVizsgatargyParameterek r = rekord;
    r.KepesitesNev = OsNeve(1);
    r.KategoriaNev = OsNeve(2);
    r.VizsgatargyNev = m_aktNode->text(0);
    r.VizPK = Kulcs(m_aktNode);
    r.Magyarazo = rbMagyarazo->isChecked();
    r.Hang = rbHangIgen->isChecked();
    rekord = r;
}

void TfrmKerdescsoportTallozo::GetKerdescsoportParameterek(TKerdescsoportParameterek &rekord) const
{
    if (!m_aktNode || m_aktMelyseg != m_szint)
        return;
    // The names of all three ancestors are collected, along with the chosen group's key in KrcPK
    // and the question count, where 0 means every question.
    TKerdescsoportParameterek r = rekord;
    r.KepesitesNev = OsNeve(1);
    r.KategoriaNev = OsNeve(2);
    r.VizsgatargyNev = OsNeve(3);
    r.KerdescsoportNev = m_aktNode->text(0);
    r.KrcPK = Kulcs(m_aktNode);
    r.Magyarazo = rbMagyarazo->isChecked();
    r.Hang = rbHangIgen->isChecked();
    r.KerdesSzam = speKerdesSzam->value();
    rekord = r;
}

// ---- The subject and question-group choosers ---------------------------------------------------
// A fresh tree chooser per call, set to its level, shown modally and read. Key -1: the chooser was
// not confirmed; key 0: it failed (the failure is swallowed, only written to standard error).

namespace {

// Releases the chooser on every exit from Valasztas, exceptions included. deleteLater leaves the
// dialog valid until control returns to the event loop.
struct TallozoFelszabadito {
    TfrmKerdescsoportTallozo *frm;
    ~TallozoFelszabadito()
    {
        if (frmKerdescsoportTallozo == frm)
            frmKerdescsoportTallozo = nullptr;
        frm->deleteLater();
    }
};

// Runs the chooser at the given level; true when it closed with ok. Creation errors pass to the
// caller, errors while it is set up or shown are swallowed (ok = false, failed = true).
template <class Olvaso>
void Valasztas(int szint, int &kulcs, Olvaso olvas)
{
    // Created outside the try, so an error while FormCreate fills the root passes to the caller of
    // Valasztas.
    auto *frm = new TfrmKerdescsoportTallozo();
    TallozoFelszabadito felszabadito{frm};
    try {
        frm->SetMod(szint);
        // The record is read only after acceptance. btRendbenClick accepts only at the selection
        // level, so the read always finds a node of that level. A swallowed failure leaves the key
        // with the value it had before.
        if (ModalisanMutat(*frm) == QDialog::Accepted)
            olvas(*frm);
        else
            kulcs = -1;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Chooser failed:" << e.what();
    } catch (...) {
        qWarning() << "Chooser failed with an unknown exception";
    }
}

}   // namespace

TVizsgatargyParameterek VizsgatargyValasztas()
{
    TVizsgatargyParameterek rekord;
    // Level 3 means subjects, and VizPK serves as the key that reports cancellation.
    Valasztas(3, rekord.VizPK, [&](TfrmKerdescsoportTallozo &frm) { frm.GetVizsgatargyParameterek(rekord); });
    return rekord;
}

TKerdescsoportParameterek KerdescsoportValasztas()
{
    TKerdescsoportParameterek rekord;
    // Level 4 means question groups, and KrcPK serves as the key that reports cancellation.
    Valasztas(4, rekord.KrcPK, [&](TfrmKerdescsoportTallozo &frm) { frm.GetKerdescsoportParameterek(rekord); });
    return rekord;
}
