#include "engine/run/VizsgaForm.h"

#include "data/AdatModul.h"
#include "data/KonstansUnit.h"
#include "engine/leadin/AdatokEgyeztetese.h"
#include "engine/leadin/Hatter.h"
#include "engine/leadin/InfoScreenArt.h"
#include "engine/run/PracticeScreens.h"
#include "platform/Application.h"

#include <QPainter>
#include <QSqlQuery>
#include <QTimer>
#include <memory>
#include <optional>

TfrmVizsgaForm *frmVizsgaForm = nullptr;
int TfrmVizsgaForm::BenezegetoIntervallum = 5000;

const QStringList TfrmVizsgaForm::qryInditasSQL = {
    QStringLiteral("select gepek.*, vizsgazok.* from"),
    QStringLiteral("gepek"),
    QStringLiteral("inner join vizsgazok on (GEP_VZS_PK_FK = vizsgazok.VZS_PK)"),
    QStringLiteral("where GEP_NEV=:GEPNEV"),
};

const QStringList TfrmVizsgaForm::qryMegszakadtSQL = {
    QStringLiteral("SELECT VNT_PK"),
    QStringLiteral("FROM VIZSGANAPLOTETELEK"),
    QStringLiteral("INNER JOIN VIZSGANAPLOFEJEK ON (VFEJ_PK=VNT_VFEJ_PK_FK)"),
    QStringLiteral("WHERE (VIZSGANAPLOFEJEK.VFEJ_VZS_PK_FK=:VZSPK)"),
    QStringLiteral("AND (NOT VIZSGANAPLOTETELEK.VNT_KERDESKEZDETE IS NULL)"),
    QStringLiteral("AND (VIZSGANAPLOFEJEK.VFEJ_AKTIV='I')"),
};

const QStringList TfrmVizsgaForm::qryVizsgatargyakSQL = {
    QStringLiteral("select vizsganaplofejek.* , (select count(ktk_pk) from kvazitesztlap_kerdesek where "
                   "ktk_ktl_pk_fk=vizsganaplofejek.vfej_ktl_pk_fk) as kerdesekszama, kerdescsoportok.krc_nev"),
    QStringLiteral("from vizsganaplofejek"),
    QStringLiteral("left join kerdescsoportok on (vfej_krc_pk_fk = kerdescsoportok.krc_pk)"),
    QStringLiteral("where VFEJ_VZS_PK_FK=:VZSPK"),
    QStringLiteral("and VFEJ_AKTIV='I'"),
    QStringLiteral("and VFEJ_VIZSGAVEGE is NULL"),
    QStringLiteral("order by VFEJ_PK"),
};

const QStringList TfrmVizsgaForm::qryErtekeloNezhetoSQL = {
    QStringLiteral("select viz_hibasvisszanezhetoe from vizsganaplofejek"),
    QStringLiteral("inner join kvazitesztlapok on (ktl_pk = vfej_ktl_pk_fk)"),
    QStringLiteral("inner join vizsgatargyak on (viz_pk = ktl_viz_pk_fk)"),
    QStringLiteral("where vizsganaplofejek.vfej_pk = :vfej_pk"),
};

namespace {
// The first row of the open-headers query: the header to run next.
struct Vizsgafej {
    int VFEJ_PK = 0;
    bool elsoInditas = false;   // VFEJ_VIZSGAELEJE is null
    TVizsgafejAdatok adatok;
};

std::optional<Vizsgafej> elsoFej(const QStringList &sql, int vzs)
{
    QSqlQuery q = DM->UjQuery(sql);
    q.bindValue(QStringLiteral(":VZSPK"), vzs);
    TDM::Futtat(q);
    if (!q.next())
        return std::nullopt;
    Vizsgafej f;
    f.VFEJ_PK = q.value(QStringLiteral("VFEJ_PK")).toInt();
    f.elsoInditas = q.value(QStringLiteral("VFEJ_VIZSGAELEJE")).isNull();
    f.adatok.KrcNev = q.value(QStringLiteral("KRC_NEV")).toString();
    f.adatok.KerdesekSzama = q.value(QStringLiteral("KERDESEKSZAMA")).toInt();
    return f;
}

// Drawn stand-in for the layout's waiting picture: an oval with a steering wheel and a screen
// showing a checked answer, the two sides of the theory examination.
QPixmap varakozasKep()
{
    return InfoScreen::drawn(QSize(612, 355), [](QPainter &p) {
        QRadialGradient g(306, 177, 300);
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1, QColor(0xB4, 0xC8, 0xE6));
        p.setPen(QPen(QColor(0x1F, 0x3A, 0x7A), 4));
        p.setBrush(g);
        p.drawEllipse(QRectF(4, 4, 604, 347));
        // Steering wheel.
        const QPointF c(200, 180);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 16));
        p.drawEllipse(c, 90, 90);
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 12));
        p.drawLine(QPointF(c.x() - 88, c.y()), QPointF(c.x() + 88, c.y()));
        p.drawLine(c, QPointF(c.x(), c.y() + 88));
        p.setBrush(QColor(0x33, 0x33, 0x33));
        p.drawEllipse(c, 22, 22);
        // A screen with a marked answer.
        p.setPen(QPen(QColor(0x33, 0x33, 0x33), 6));
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawRoundedRect(QRectF(340, 90, 180, 130), 8, 8);
        p.drawLine(QPointF(430, 220), QPointF(430, 250));
        p.drawLine(QPointF(395, 252), QPointF(465, 252));
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(390, 155), QPointF(420, 185), QPointF(475, 120)}));
    });
}

// Keeps the run process in its global for as long as it exists.
struct FolyamatTarto {
    std::unique_ptr<TVizsgaFolyamat> folyamat;
    void letrehoz(int vfej, const TVizsgafejAdatok &adatok)
    {
        folyamat = std::make_unique<TVizsgaFolyamat>(vfej, adatok);
        AktVizsgaFolyamat = folyamat.get();
    }
    void megszuntet()
    {
        AktVizsgaFolyamat = nullptr;
        folyamat.reset();
    }
    ~FolyamatTarto() { megszuntet(); }
};
}

TfrmVizsgaForm::TfrmVizsgaForm(QWidget *parent) : TfrmAlapFelvezeto(parent)
{
    setObjectName(QStringLiteral("frmVizsgaForm"));
    frmVizsgaForm = this;

    // The backdrop first, so that it stands behind everything the practice shows, on the screen on
    // which this screen and the practice screens are centred.
    frmHatter = new TfrmHatter();
    frmHatter->Mutat(screen());

    setFont(TimesFont(27, false));
    stopperTag = -1;
    lblFejlecSzoveg->setText(QStringLiteral("Egyéni gyakorló program a számítógépes elméleti vizsgához"));
    lblFejlecSzoveg->setFont(TimesFont(25, true));
    lblFejlecSzoveg->setGeometry(132, lblFejlecSzoveg->y(), 869, lblFejlecSzoveg->sizeHint().height());
    btKihagyKep->hide();
    lblTovabb->hide();

    imgOsszerendelesreVar = new QLabel(this);
    imgOsszerendelesreVar->setObjectName(QStringLiteral("imgOsszerendelesreVar"));
    imgOsszerendelesreVar->setGeometry(206, 200, 612, 355);
    imgOsszerendelesreVar->setAlignment(Qt::AlignCenter);
    imgOsszerendelesreVar->setScaledContents(true);
    imgOsszerendelesreVar->setPixmap(varakozasKep());

    lblVizsgainditasraVar = new QLabel(QStringLiteral("Gyakorlatvezetői indításra várakozik"), this);
    lblVizsgainditasraVar->setObjectName(QStringLiteral("lblVizsgainditasraVar"));
    lblVizsgainditasraVar->setGeometry(0, 632, 1017, 25);
    lblVizsgainditasraVar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblVizsgainditasraVar->setWordWrap(true);
    lblVizsgainditasraVar->setFont(TimesFont(16, true));
    lblVizsgainditasraVar->hide();

    m_vizsgatargyakSQL = qryVizsgatargyakSQL;
    Egyeztetve = false;

    benezegeto = new QTimer(this);
    benezegeto->setInterval(BenezegetoIntervallum);
    connect(benezegeto, &QTimer::timeout, this, &TfrmVizsgaForm::timerJelzes);
    benezegeto->start();
}

TfrmVizsgaForm::~TfrmVizsgaForm()
{
    benezegeto->stop();
    if (frmHatter) {
        delete frmHatter;
        frmHatter = nullptr;
    }
    if (frmVizsgaForm == this)
        frmVizsgaForm = nullptr;
}

void TfrmVizsgaForm::timerJelzes()
{
    // The tick runs from the event queue, not inside the timer's own activation: Qt never activates
    // a timer again while its handler is on the stack, and a tick that waits in the confirmation
    // screen's modal loop needs the later ticks to reload that screen. One tick waits at a time,
    // and a tick that comes after the timer was switched off does not run.
    if (m_tickVarakozik)
        return;
    m_tickVarakozik = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_tickVarakozik = false;
            if (benezegeto->isActive() && !TApplication::terminating())
                benezegetoTimer();
        },
        Qt::QueuedConnection);
}

bool TfrmVizsgaForm::programVege() const { return TApplication::terminating(); }

void TfrmVizsgaForm::benezegetoTimer()
{
    std::exception_ptr hiba;
    ++m_tickMelyseg;
    try {
        tick();
    } catch (...) {
        hiba = std::current_exception();
        // A failure of a reloading tick only ends that tick: the confirmation screen stays open
        // under the tick that showed it.
        if (m_tickMelyseg == 1 && !programVege())
            varakozasraVissza();
    }
    --m_tickMelyseg;
    if (hiba) {
        try {
            std::rethrow_exception(hiba);
        } catch (const std::exception &e) {
            TApplication::handleException(this, e);
        } catch (...) {
        }
    }
}

void TfrmVizsgaForm::varakozasraVissza()
{
    // A failure during a tick never leaves an invisible modal window behind: the run process is
    // gone (its holder unwound), and the screen waits again, visible and with its timer on. The
    // next tick that finds the candidate running goes on with the open items.
    AktVizsgaFolyamat = nullptr;
    if (BezarasKert())
        return;
    if (Egyeztetve) {
        setWindowTitle(AlkalmazasCim() + QStringLiteral(" --- ") + Konstansok->Szoveg(110));
        lblVizsgainditasraVar->show();
    }
    show();
    raise();
    benezegeto->start();
}

int TfrmVizsgaForm::reviewSeconds(int vfej)
{
    try {
        QSqlQuery q = DM->UjQuery(qryErtekeloNezhetoSQL);
        q.bindValue(QStringLiteral(":vfej_pk"), vfej);
        TDM::Futtat(q);
        if (!q.next())
            return 0;
        return q.value(0).toInt();
    } catch (const std::exception &) {
        return 480;
    }
}

void TfrmVizsgaForm::tick()
{
    // 1. The candidate attached to this machine.
    int vzs = 0;
    {
        QSqlQuery q = DM->UjQuery(qryInditasSQL);
        q.bindValue(QStringLiteral(":GEPNEV"), DM->GetGepNev());
        TDM::Futtat(q);
        if (q.next())
            vzs = q.value(QStringLiteral("GEP_VZS_PK_FK")).toInt();
    }

    // 2. Confirmation, once per waiting screen; later ticks reload the open confirmation screen.
    if (vzs > 0 && !Egyeztetve) {
        hide();
        if (frmAdatokEgyeztetese) {
            frmAdatokEgyeztetese->Betolt(vzs);
            frmAdatokEgyeztetese->repaint();
        } else {
            std::unique_ptr<TfrmAdatokEgyeztetese> frm(new TfrmAdatokEgyeztetese(nullptr));
            frmAdatokEgyeztetese = frm.get();
            struct Torles {
                ~Torles() { frmAdatokEgyeztetese = nullptr; }
            } torles;
            frm->Betolt(vzs);
            frm->setWindowTitle(AlkalmazasCim() + Konstansok->Szoveg(45));
            frm->exec();
            if (programVege())
                return;
            Egyeztetve = true;
        }
    }

    // 3. Waiting for the start.
    if (Egyeztetve) {
        setWindowTitle(AlkalmazasCim() + QStringLiteral(" --- ") + Konstansok->Szoveg(110));
        show();
        raise();
        activateWindow();
        lblVizsgainditasraVar->show();
    }
    // 4.
    if (!Egyeztetve)
        return;
    // 5.
    if (DM->GetVizsgazoAllapot(vzs) != TDM::AllapotFut())
        return;

    // 6. The practice starts.
    benezegeto->stop();
    hide();

    // 7. The lead-in, when no question of the candidate's active headers was ever started.
    bool megszakadt = false;
    {
        QSqlQuery q = DM->UjQuery(qryMegszakadtSQL);
        q.bindValue(QStringLiteral(":VZSPK"), vzs);
        TDM::Futtat(q);
        megszakadt = q.next();
    }
    PracticeScreens &kepernyok = PracticeScreens::instance();
    if (!megszakadt) {
        for (auto *kepernyo : {&kepernyok.HasznalatiUtmutato, &kepernyok.ProbaVizsgaNyitokep, &kepernyok.ProbaKerdes,
                               &kepernyok.ProbaKerdesKepes}) {
            (*kepernyo)();
            if (programVege())
                return;
        }
    }

    // 8.
    DM->SetAktVizsgazo(vzs);

    // 9.-18. Every open header in turn while the candidate runs.
    std::optional<Vizsgafej> fej = elsoFej(m_vizsgatargyakSQL, vzs);
    FolyamatTarto tarto;
    while (fej && DM->GetVizsgazoAllapot(vzs) == TDM::AllapotFut()) {
        VfejPk = fej->VFEJ_PK;

        kepernyok.VizsgaNyitokep(VfejPk);
        if (programVege())
            return;

        if (fej->elsoInditas && !DM->UjVizsganaplotetelek(VfejPk))
            ShowHiba(QStringLiteral("nem sikerult a tetelek letrehozasa"));

        tarto.letrehoz(VfejPk, fej->adatok);
        DM->VizsganaplofejKezdete(VfejPk);
        tarto.folyamat->Futtat();
        if (programVege())
            return;

        const bool leallitva = DM->GetVizsgazoAllapot(vzs) == TDM::AllapotBefejezett();
        if (leallitva)
            DM->SetAllapotFut(vzs, 0);

        if (DM->GetVizsgazoAllapot(vzs) != TDM::AllapotUjrainditott()) {
            const int masodperc = reviewSeconds(VfejPk);
            tarto.folyamat->Ertekeles(masodperc);
            if (programVege())
                return;
        }

        tarto.megszuntet();
        // After a restart the copy, the newest open header, runs at once; otherwise oldest first.
        const bool ujrainditas = DM->GetVizsgazoAllapot(vzs) == TDM::AllapotUjrainditott();
        m_vizsgatargyakSQL.last() = ujrainditas ? QStringLiteral("ORDER BY VFEJ_PK DESC") : QStringLiteral("ORDER BY VFEJ_PK");
        fej = elsoFej(m_vizsgatargyakSQL, vzs);
        if (fej) {
            // A header that ended by itself is followed at once by the next one instead of being
            // suspended: in the practice configuration no supervisor would ever start it, and the
            // learner would be left waiting (open headers remain after an interrupted practice).
            // A header stopped with Alt+X still suspends the candidate and waits for the start.
            if (ujrainditas) {
                DM->SetAllapotFut(vzs, 0);
            } else if (leallitva || DM->GetVizsgazoAllapot(vzs) != TDM::AllapotFut()) {
                DM->SetAllapotFelfuggesztett(vzs, 0);
                benezegeto->start();
            }
        }
    }

    // 19. No header left: release the candidate, the closing screen, close. Headers left: wait
    // for the start again, whatever ended the loop.
    if (!fej) {
        DM->VizsgazoGepLevalasztTorol(vzs);
        kepernyok.VizsgaZaroKep();
        if (programVege())
            return;
        Close();
    } else if (!benezegeto->isActive()) {
        benezegeto->start();
    }
}

void TfrmVizsgaForm::FormClose()
{
    // The timer stops first: the machine's release below may show a message, and no tick may run
    // under it.
    benezegeto->stop();
    if (frmHatter) {
        frmHatter->close();
        delete frmHatter;
        frmHatter = nullptr;
    }
    DM->GepDeaktival(DM->GetGepNev());
}
