/*
 * Builds the screen on which a candidate checks their category, subjects and question groups,
 * shown inside a rounded highlight box. The constructor creates the labels with fixed fonts and
 * positions, and Betolt fills them from the candidate's active exam headers. Elrendezes then sizes
 * the value labels to their text and centres the box between the top instruction and the bottom
 * notice, so it must run after every text change. The name, birth date and file-number labels and
 * the bottom notice are created but stay hidden.
 */
#include "engine/leadin/AdatokEgyeztetese.h"

#include "data/AdatModul.h"
#include "data/SzinBeallitas.h"

#include <QFontMetrics>
#include <QSqlQuery>

TfrmAdatokEgyeztetese *frmAdatokEgyeztetese = nullptr;

const QStringList TfrmAdatokEgyeztetese::qryVizsgazoAdatokSQL = {
    QStringLiteral("select vizsgazok.*, vizsgatargyak.VIZ_NEV, kategoriak.KAT_NEV, kerdescsoportok.krc_nev"),
    QStringLiteral("from vizsgazok"),
    QStringLiteral("inner join vizsganaplofejek on VZS_PK=VFEJ_VZS_PK_FK"),
    QStringLiteral("inner join kvazitesztlapok on VFEJ_KTL_PK_FK=KTL_PK"),
    QStringLiteral("left join kerdescsoportok on VFEJ_KRC_PK_FK = KRC_PK"),
    QStringLiteral("inner join vizsgatargyak on KTL_VIZ_PK_FK=VIZ_PK"),
    QStringLiteral("inner join kategoriak on VIZ_KAT_PK_FK=KAT_PK"),
    QStringLiteral("where VZS_PK=:VZSPK"),
    QStringLiteral("and VFEJ_AKTIV='I'"),
};

namespace {
QLabel *cimke(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    return l;
}

// Sizes a label to its text, line by line; an empty text measures as one space, one line high.
void szovegreMeretez(QLabel *l)
{
    const QFontMetrics fm(l->font());
    const QStringList sorok = (l->text().isEmpty() ? QStringLiteral(" ") : l->text()).split(QLatin1Char('\n'));
    int w = 0;
    for (const QString &s : sorok)
        w = std::max(w, fm.horizontalAdvance(s.isEmpty() ? QStringLiteral(" ") : s));
    l->resize(w, static_cast<int>(sorok.size()) * fm.height());
}

QString szoveg(const QSqlQuery &q, const char *mezo)
{
    return q.value(QLatin1String(mezo)).toString().trimmed();
}
}

TfrmAdatokEgyeztetese::TfrmAdatokEgyeztetese(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmAdatokEgyeztetese"));
    lblFejlecSzoveg->setText(QStringLiteral("Adatok egyeztetése"));
    lblFejlecSzoveg->adjustSize();

    Label1 = cimke(this, "Label1", QStringLiteral("Kérjük, ellenőrizze az adatokat!"), TimesFont(17, true));
    Label1->setGeometry(0, 136, 1017, 19);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    shapeKiemeles = new ShapeFrame(this, ShapeFrame::RoundRect);
    shapeKiemeles->setPen(palette().color(QPalette::WindowText));
    shapeKiemeles->setBrush(QColor(0xF0, 0xF0, 0xB4));   // $B4F0F0

    Label6 = cimke(this, "Label6", QStringLiteral("Kategória:"), TimesFont(17, false));
    Label7 = cimke(this, "Label7", QStringLiteral("Vizsgatárgy(ak):"), TimesFont(17, false));
    for (QLabel *l : {Label6, Label7}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        szovegreMeretez(l);
        // Fixed at 135 wide and right-aligned, so at x = L + 35 both captions end at L + 170, just
        // left of the values at L + 180.
        l->resize(135, l->height());
    }
    Label8 = cimke(this, "Label8", QStringLiteral("Kérdéscsoport(ok):"), TimesFont(17, false));
    szovegreMeretez(Label8);
    lblKategoria = cimke(this, "lblKategoria", {}, TimesFont(17, true));
    lblVizsgatargyak = cimke(this, "lblVizsgatargyak", {}, TimesFont(17, true));
    lblKerdesCsoportok = cimke(this, "lblKerdesCsoportok", {}, TimesFont(16, true));

    Label2 = cimke(this, "Label2", QStringLiteral("Név:"), TimesFont(17, false));
    Label4 = cimke(this, "Label4", QStringLiteral("Születési idő:"), TimesFont(17, false));
    Label5 = cimke(this, "Label5", QStringLiteral("Iktatószám:"), TimesFont(17, false));
    lblNev = cimke(this, "lblNev", {}, TimesFont(17, true));
    lblSzulIdo = cimke(this, "lblSzulIdo", {}, TimesFont(17, true));
    lblIktatoszam = cimke(this, "lblIktatoszam", {}, TimesFont(17, true));
    Label3 = cimke(this, "Label3",
                   QStringLiteral("Amennyiben a feltüntetett adatokban hibát észlel, kérjük jelezze azonnal a gyakorlatvezetőnek!"),
                   TimesFont(17, true));
    // Only its y matters: Elrendezes uses it as the lower bound for the box even though the label
    // stays hidden.
    Label3->move(0, 520);
    for (QLabel *l : {Label2, Label4, Label5, lblNev, lblSzulIdo, lblIktatoszam, Label3})
        l->hide();

    lblTovabb->setText(QStringLiteral("Kattintson egérrel a gombra, vagy nyomja le az „Esc” billentyűt!"));
    lblTovabb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    szovegreMeretez(lblTovabb);
    // 19 high in the layout; never lower than a line of its font, so that no descender is cut.
    lblTovabb->setGeometry(392, lblTovabb->y(), lblTovabb->width(), std::max(19, QFontMetrics(lblTovabb->font()).height()));

    // Sent to the bottom so that the labels placed over it stay visible.
    shapeKiemeles->lower();
    stopperTag = -1;
    // Lays out the still empty labels once, so the box has a size before Betolt runs.
    Elrendezes();
}

TfrmAdatokEgyeztetese::~TfrmAdatokEgyeztetese()
{
    // Clears the global only when it still names this screen.
    if (frmAdatokEgyeztetese == this)
        frmAdatokEgyeztetese = nullptr;
}

void TfrmAdatokEgyeztetese::Betolt(int vzsPk)
{
    struct Sor {
        QString vzsNev, vizNev, katNev, krcNev;
    };
    QList<Sor> sorok;
    {
        QSqlQuery q = DM->UjQuery(qryVizsgazoAdatokSQL);
        q.bindValue(QStringLiteral(":VZSPK"), vzsPk);
        TDM::Futtat(q);
        while (q.next())
            sorok.append({szoveg(q, "VZS_NEV"), szoveg(q, "VIZ_NEV"), szoveg(q, "KAT_NEV"), szoveg(q, "KRC_NEV")});
    }

    // Without an active header the screen cannot be left: the picture follows the first row's
    // subject, while its label keeps its state.
    const Sor elso = sorok.isEmpty() ? Sor{} : sorok.first();
    // An empty result leaves the name and category blank.
    lblNev->setText(elso.vzsNev);
    lblKategoria->setText(elso.katNev);
    // Enabled only when the first row has a subject name; with no rows it is disabled.
    btKihagyKep->setEnabled(!elso.vizNev.isEmpty());

    QStringList targyak;
    QStringList csoportok;
    for (const Sor &s : sorok) {
        // One line per header row, as "subject - category"; duplicates are kept.
        targyak << s.vizNev + QStringLiteral(" - ") + s.katNev;
        if (!s.krcNev.isEmpty())
            csoportok << s.krcNev;
        // Enables continuing once at least one row exists and the key is positive. Nothing here
        // disables it, so a later call keeps an earlier enable.
        if (vzsPk > 0)
            SetTovabbEnabled(true);
    }
    lblVizsgatargyak->setText(targyak.join(QLatin1Char('\n')));
    lblKerdesCsoportok->setText(csoportok.join(QLatin1Char('\n')));
    Elrendezes();
}

void TfrmAdatokEgyeztetese::Elrendezes()
{
    // lblNev is hidden but is still sized, and its width counts toward the widest value.
    for (QLabel *l : {lblNev, lblKategoria, lblVizsgatargyak, lblKerdesCsoportok, Label8})
        szovegreMeretez(l);
    const bool vanCsoport = !lblKerdesCsoportok->text().isEmpty();
    const int legszelesebb = std::max({lblNev->width(), lblKategoria->width(), lblVizsgatargyak->width(),
                                       lblKerdesCsoportok->width()});
    const int szelesseg = legszelesebb + Label8->width() + 80;
    // The box height is the subject lines plus 86, plus the group lines and 5 more when any group
    // is listed.
    int magassag = lblVizsgatargyak->height() + 86;
    if (vanCsoport)
        magassag += lblKerdesCsoportok->height() + 5;

    const int label1Also = Label1->y() + Label1->height();
    const int L = (width() - szelesseg) / 2;
    // Example: Label1 at 136 with height 19 ends at 155; with Label3 at 520 and a box 130 high, T
    // = 155 + (520 - 155 - 130) / 2 = 272.
    const int T = label1Also + (Label3->y() - label1Also - magassag) / 2;
    shapeKiemeles->setGeometry(L, T, szelesseg, magassag);

    Label6->move(L + 35, T + 32);
    lblKategoria->move(L + 180, T + 32);
    Label7->move(L + 35, T + 54);
    lblVizsgatargyak->move(L + 180, T + 54);
    // Groups start 5 below the bottom of the subject lines (T + 54 + height), which matches the 5
    // added to the box height.
    const int csoportTeto = T + 59 + lblVizsgatargyak->height();
    Label8->move(L + 35, csoportTeto);
    lblKerdesCsoportok->move(L + 180, csoportTeto);
}
