/*
 * Builds the subject opening screen and fills it from a log header. The constructor stacks four
 * full-width, word-wrapped 32-point labels below the header (89 + 232 + 72 + 57 = 450, so the last
 * runs from 450 to 768) and a red exit hint near the bottom. Betolt then reads the subject,
 * category and question-group names for the header and writes them, placing constant text 48
 * either under the group's name or straight under the subject line.
 */
#include "engine/leadin/VizsgaNyitoKep.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "engine/leadin/InfoScreenArt.h"

#include <QSqlQuery>

TfrmVizsgaNyitokep *frmVizsgaNyitokep = nullptr;

// The question-group join is a left join, so a header without a group still gives a row with a
// null krc_nev; the other joins are inner, so a header lacking any of them gives no row.
const QStringList TfrmVizsgaNyitokep::qryVizsgazoAdatokSQL = {
    QStringLiteral("select vizsgazok.*, vizsgatargyak.VIZ_NEV, kategoriak.KAT_NEV, kerdescsoportok.krc_nev"),
    QStringLiteral("from vizsgazok"),
    QStringLiteral("inner join vizsganaplofejek on VZS_PK=VFEJ_VZS_PK_FK"),
    QStringLiteral("left join kerdescsoportok on vfej_krc_pk_fk = krc_pk"),
    QStringLiteral("inner join kvazitesztlapok on VFEJ_KTL_PK_FK=KTL_PK"),
    QStringLiteral("inner join vizsgatargyak on KTL_VIZ_PK_FK=VIZ_PK"),
    QStringLiteral("inner join kategoriak on VIZ_KAT_PK_FK=KAT_PK"),
    QStringLiteral("where VFEJ_PK=:VFEJ_PK"),
};

using namespace InfoScreen;

TfrmVizsgaNyitokep::TfrmVizsgaNyitokep(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmVizsgaNyitokep"));
    lblFejlecSzoveg->setText(QStringLiteral("Gyakorlás indítása"));
    lblFejlecSzoveg->adjustSize();
    // The forward picture stays enabled while hidden, so Esc still closes the screen.
    btKihagyKep->hide();
    lblTovabb->hide();
    ShapeAlsoVonal->hide();

    // Stacked below the header; the last one takes the rest of the window.
    const QFont betu = TimesFont(32, true);
    int teto = 89;
    // With bottom alignment the trailing blank line leaves one empty line between "Figyelem!" and
    // the subject line below.
    Label1 = label(this, "Label1", SortoresekAtalakitasa(QStringLiteral("Figyelem!\r\n ")), betu, QRect(0, teto, 1024, 232),
                   Qt::AlignHCenter | Qt::AlignBottom, true);
    teto += 232;
    lblVizsgatargy = label(this, "lblVizsgatargy", QString(), betu, QRect(0, teto, 1024, 72), Qt::AlignCenter, true);
    teto += 72;
    Label3 = label(this, "Label3", QString(), betu, QRect(0, teto, 1024, 57), Qt::AlignHCenter | Qt::AlignTop, true);
    teto += 57;
    Label2 = label(this, "Label2", QString(), betu, QRect(0, teto, 1024, 768 - teto), Qt::AlignHCenter | Qt::AlignTop, true);

    lblKilepes = label(this, "lblKilepes", QStringLiteral("A gyakorlásból „Alt-X” billentyűkombinációval lehet kilépni!"),
                       TimesFont(17, true), QRect(288, 720, 721, 24), Qt::AlignRight | Qt::AlignTop);
    setTextColor(lblKilepes, Qt::red);
    // Label2's box runs from y 450 to 768 and covers the hint's area (from y 720), so the hint is
    // kept on top.
    lblKilepes->raise();

    stopperTag = 5;
}

TfrmVizsgaNyitokep::~TfrmVizsgaNyitokep()
{
    if (frmVizsgaNyitokep == this)
        frmVizsgaNyitokep = nullptr;
}

void TfrmVizsgaNyitokep::Betolt(int vfejPk)
{
    QString viz, kat, krc;
    {
        QSqlQuery q = DM->UjQuery(qryVizsgazoAdatokSQL);
        q.bindValue(QStringLiteral(":VFEJ_PK"), vfejPk);
        TDM::Futtat(q);
        if (q.next()) {
            // Each name is trimmed; with no row all three stay empty and the subject line reads "
            // - ".
            viz = q.value(QStringLiteral("VIZ_NEV")).toString().trimmed();
            kat = q.value(QStringLiteral("KAT_NEV")).toString().trimmed();
            krc = q.value(QStringLiteral("KRC_NEV")).toString().trimmed();
        }
    }
    // Text 48 of the constants, empty when no constants are loaded.
    const QString kovetkeznek = Konstansok ? Konstansok->Szoveg(48) : QString();
    lblVizsgatargy->setText(viz + QStringLiteral(" - ") + kat);
    // A group's name takes Label3 and pushes text 48 to Label2; without a group text 48 moves up
    // to Label3 and Label2 is cleared, so no gap is left.
    if (!krc.isEmpty()) {
        Label3->setText(krc);
        Label2->setText(kovetkeznek);
    } else {
        Label3->setText(kovetkeznek);
        Label2->clear();
    }
}
