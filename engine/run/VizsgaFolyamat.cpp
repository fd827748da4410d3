#include "engine/run/VizsgaFolyamat.h"

#include "data/AdatModul.h"
#include "engine/run/KepernyoToltoUnit.h"
#include "engine/run/KerdesRekord.h"
#include "engine/run/PracticeScreens.h"
#include "platform/Application.h"

#include <QDebug>
#include <QSqlQuery>

TVizsgaFolyamat *AktVizsgaFolyamat = nullptr;

namespace {
const QStringList tetelekSQL = {
    QStringLiteral("select vizsganaplotetelek.*, kvazitesztlap_kerdesek.* from"),
    QStringLiteral("vizsganaplotetelek"),
    QStringLiteral("inner join kvazitesztlap_kerdesek on (VNT_KTK_PK_FK = kvazitesztlap_kerdesek.KTK_PK)"),
    QStringLiteral("where VNT_VFEJ_PK_FK = :VFEJPK"),
    QStringLiteral(" and VNT_VEGLEGES='N'"),
    QStringLiteral("ORDER BY KTK_KERDES_SORSZAMA"),
};

const QStringList jelolesekSQL = {
    QStringLiteral("SELECT * FROM VIZSGANAPLOTETELEK"),
    QStringLiteral("WHERE VIZSGANAPLOTETELEK.VNT_PK=:VNT_ID"),
};

const QStringList kerdesFormaSQL = {QStringLiteral("select * from kerdesek where KRD_PK=:KRDPK")};

const QStringList hatralevokSQL = {
    QStringLiteral("select count(vizsganaplotetelek.VNT_PK) as HATRALEVOK_SZAMA from"),
    QStringLiteral("vizsganaplotetelek"),
    QStringLiteral("where VNT_VFEJ_PK_FK = :VFEJPK"),
    QStringLiteral("and VNT_VEGLEGES = 'N'"),
};

const QStringList hangSQL = {
    QStringLiteral("select vfej_gy_hang_hallhatoe from vizsganaplofejek"),
    QStringLiteral("where VFEJ_PK = :VFEJPK"),
};

const QStringList futasmodSQL = {
    QStringLiteral("select vfej_gy_futasmodja from vizsganaplofejek"),
    QStringLiteral("where VFEJ_PK = :VFEJPK"),
};

// Null integers read as 0.
int egesz(const QSqlQuery &q, const QString &mezo) { return q.value(mezo).toInt(); }

// Runs a one-parameter query and returns the first column of its first row (invalid when none).
QVariant elsoErtek(const QStringList &sql, const QString &parameter, const QVariant &ertek, const QString &mezo)
{
    QSqlQuery q = DM->UjQuery(sql);
    q.bindValue(parameter, ertek);
    TDM::Futtat(q);
    if (!q.next())
        return {};
    return q.value(mezo);
}

TVizsgaFolyamat::KerdesMutato &mutatoTarolo()
{
    static TVizsgaFolyamat::KerdesMutato m;
    return m;
}

bool alapMutato(int kod, const TKerdesParameterek &rec) { return KepernyoToltes(kod, rec).has_value(); }
}

TVizsgaFolyamat::KerdesMutato &TVizsgaFolyamat::kerdesMutato()
{
    KerdesMutato &m = mutatoTarolo();
    if (!m)
        m = alapMutato;
    return m;
}

void TVizsgaFolyamat::setKerdesMutato(KerdesMutato mutato)
{
    mutatoTarolo() = mutato ? std::move(mutato) : KerdesMutato(alapMutato);
}

TVizsgaFolyamat::TVizsgaFolyamat(int vfejPk, TVizsgafejAdatok fej) : VfejPk(vfejPk), m_fej(std::move(fej))
{
    HangHallhato = HangHallhatoE();
    MagyarazoMod = MagyarazoModE();
}

TVizsgaFolyamat::~TVizsgaFolyamat()
{
    if (AktVizsgaFolyamat == this)
        AktVizsgaFolyamat = nullptr;
}

bool TVizsgaFolyamat::HangHallhatoE() const
{
    // CHAR columns come back padded; only the upper-case letter counts.
    return elsoErtek(hangSQL, QStringLiteral(":VFEJPK"), VfejPk, QStringLiteral("VFEJ_GY_HANG_HALLHATOE")).toString().trimmed()
           == QLatin1String("I");
}

bool TVizsgaFolyamat::MagyarazoModE() const
{
    return elsoErtek(futasmodSQL, QStringLiteral(":VFEJPK"), VfejPk, QStringLiteral("VFEJ_GY_FUTASMODJA")).toString().trimmed()
           == QLatin1String("M");
}

int TVizsgaFolyamat::HatralevokSzama() const
{
    return elsoErtek(hatralevokSQL, QStringLiteral(":VFEJPK"), VfejPk, QStringLiteral("HATRALEVOK_SZAMA")).toInt();
}

int TVizsgaFolyamat::KerdesForma(int krdPk) const
{
    return elsoErtek(kerdesFormaSQL, QStringLiteral(":KRDPK"), krdPk, QStringLiteral("KRD_FRM_PK_FK")).toInt();
}

int TVizsgaFolyamat::AktVntPk() const
{
    return (m_akt >= 0 && m_akt < m_tetelek.size()) ? m_tetelek.at(m_akt).VNT_PK : 0;
}

void TVizsgaFolyamat::TetelekLekerdezese()
{
    m_tetelek.clear();
    m_akt = 0;
    m_nyitva = false;
}

void TVizsgaFolyamat::tetelekMegnyitasa()
{
    // The rows are read whole when the query opens, which is what a pass sees: marks and seconds
    // recorded during the pass show in the next opening.
    QVector<TTetel> tetelek;
    {
        QSqlQuery q = DM->UjQuery(tetelekSQL);
        q.bindValue(QStringLiteral(":VFEJPK"), VfejPk);
        TDM::Futtat(q);
        while (q.next()) {
            TTetel t;
            t.VNT_PK = egesz(q, QStringLiteral("VNT_PK"));
            t.KTK_KRD_PK_FK = egesz(q, QStringLiteral("KTK_KRD_PK_FK"));
            t.KTK_KERDES_SORSZAMA = egesz(q, QStringLiteral("KTK_KERDES_SORSZAMA"));
            t.VNT_FELHASZNALT_IDO = egesz(q, QStringLiteral("VNT_FELHASZNALT_IDO"));
            KerdesRekord::ValaszhelyekOlvasasa(q, t.KTK_VALASZ_PK_FK, t.VNT_VALASZ);
            // An item that could not be shown is left out of the run, so that the passes end.
            if (!m_nemMutathato.contains(t.VNT_PK))
                tetelek.append(t);
        }
    }
    m_tetelek = std::move(tetelek);
    m_akt = 0;
    m_nyitva = true;
}

bool TVizsgaFolyamat::allapotFolytathato() const
{
    const int allapot = DM->GetVizsgazoAllapot(DM->GetAktVizsgazo());
    return allapot == TDM::AllapotFut() || allapot == TDM::AllapotFelfuggesztett();
}

void TVizsgaFolyamat::Futtat()
{
    TetelekLekerdezese();
    tetelekMegnyitasa();
    KerdesekBejarasa(HangHallhato, MagyarazoMod);
    if (TApplication::terminating())
        return;
    DM->VizsganaplofejVege(VfejPk);
}

void TVizsgaFolyamat::KerdesekBejarasa(bool hangHallhato, bool magyarazoMod)
{
    TKerdesParameterek rec;
    bool ciklusMutatva = false;
    if (!m_nyitva)
        tetelekMegnyitasa();

    while (m_akt < m_tetelek.size() && allapotFolytathato()) {
        const TTetel tetel = m_tetelek.at(m_akt);
        if (!m_nemMutathato.contains(tetel.VNT_PK)) {
            KerdesParameterekOsszeallitasa(false, hangHallhato, magyarazoMod, tetel.KTK_KRD_PK_FK, rec);
            int kod = KerdesForma(tetel.KTK_KRD_PK_FK);
            const bool mutatva = mutat(kod, rec);
            rec.Valaszok.clear();
            rec.Csatolasok.clear();
            if (TApplication::terminating())
                return;

            // Explanation mode: the same item again as a review with the marks just recorded; left
            // out while the run is suspended.
            if (mutatva && magyarazoMod && DM->GetVizsgazoAllapot(DM->GetAktVizsgazo()) == TDM::AllapotFut()) {
                KerdesParameterekOsszeallitasa(true, hangHallhato, magyarazoMod, tetel.KTK_KRD_PK_FK, rec);
                kod = KerdesForma(tetel.KTK_KRD_PK_FK);
                mutat(kod, rec);
                rec.Valaszok.clear();
                rec.Csatolasok.clear();
                if (TApplication::terminating())
                    return;
            }
        }

        ++m_akt;
        if (m_akt >= m_tetelek.size()) {
            tetelekMegnyitasa();
            // The notice announces questions that really come: not when the run was stopped or
            // restarted while the last question of the pass was on screen.
            if (!m_tetelek.isEmpty() && !ciklusMutatva && allapotFolytathato()) {
                PracticeScreens::instance().VizsgaCiklus();
                ciklusMutatva = true;
                if (TApplication::terminating())
                    return;
            }
        }
        rec.Valaszok.clear();
        rec.Csatolasok.clear();
    }
}

bool TVizsgaFolyamat::mutat(int kod, const TKerdesParameterek &rec)
{
    const TTetel tetel = (m_akt < m_tetelek.size()) ? m_tetelek.at(m_akt) : TTetel{};
    try {
        if (kerdesMutato()(kod, rec))
            return true;
        // No screen for the code (the loaders report the code itself).
        nemMutathato(tetel, kod, {});
        return false;
    } catch (const DbError &) {
        throw;
    } catch (const std::exception &e) {
        // A question whose attachment its screen cannot show (a picture that does not decode, a
        // film that does not open) is left out and the run goes on.
        nemMutathato(tetel, kod, QString::fromUtf8(e.what()));
        return false;
    }
}

void TVizsgaFolyamat::nemMutathato(const TTetel &tetel, int kod, const QString &ok)
{
    if (tetel.VNT_PK == 0 || m_nemMutathato.contains(tetel.VNT_PK))
        return;
    m_nemMutathato.insert(tetel.VNT_PK);
    qWarning().noquote() << QStringLiteral("Log item %1 (question %2, screen code %3) left out of the run%4")
                                .arg(tetel.VNT_PK)
                                .arg(tetel.KTK_KRD_PK_FK)
                                .arg(kod)
                                .arg(ok.isEmpty() ? QString() : QStringLiteral(": ") + ok);
    // A code without a screen is reported by the screen loaders; a failing screen is reported here.
    if (!ok.isEmpty())
        ShowHiba(QStringLiteral("A kérdés nem jeleníthető meg: ") + ok);
}

void TVizsgaFolyamat::KerdesParameterekOsszeallitasa(bool visszanezes, bool hangHallhato, bool magyarazoMod,
                                                     int krdPk, TKerdesParameterek &rec)
{
    const TTetel tetel = (m_akt >= 0 && m_akt < m_tetelek.size()) ? m_tetelek.at(m_akt) : TTetel{};
    rec = TKerdesParameterek{};

    rec.Visszanezes = visszanezes;
    rec.HangHallhato = hangHallhato;
    rec.MagyarazoMod = magyarazoMod;

    // Marks: from the item as the pass read it; a review in explanation mode reads them afresh, so
    // that it shows the marks of the showing just before.
    QString jelolesek[5];
    if (visszanezes && magyarazoMod) {
        QSqlQuery q = DM->UjQuery(jelolesekSQL);
        q.bindValue(QStringLiteral(":VNT_ID"), tetel.VNT_PK);
        TDM::Futtat(q);
        if (q.next())
            for (int i = 0; i < 5; ++i)
                jelolesek[i] = TDM::CharMezo(q, QStringLiteral("VNT_VALASZ%1").arg(i + 1));
    } else {
        for (int i = 0; i < 5; ++i)
            jelolesek[i] = tetel.VNT_VALASZ[i];
    }
    const KerdesAlapadatok alap = KerdesRekord::Betoltes(krdPk, tetel.KTK_VALASZ_PK_FK, jelolesek, rec);

    rec.KerdescsoportNev = m_fej.KrcNev;
    rec.Sorszam = tetel.KTK_KERDES_SORSZAMA;
    rec.HatralevoKerdesekSzama = HatralevokSzama();
    rec.KerdesekSzama = m_fej.KerdesekSzama;
    rec.MaxPont = alap.MaxPont;
    // A question that comes again gets only the rest of its time.
    rec.Idokorlat = MasodpercbolIdo(alap.Idokorlat - tetel.VNT_FELHASZNALT_IDO);
}

void TVizsgaFolyamat::Ertekeles(int masodperc)
{
    PracticeScreens &k = PracticeScreens::instance();
    k.JelolesMagyarazat(VfejPk, masodperc);
    if (TApplication::terminating())
        return;
    k.Ertekeles(VfejPk, masodperc);
}
