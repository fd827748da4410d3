#include "printing/Nyomtatas.h"

#include "printing/PrinterProvider.h"
#include "printing/TesztFedlap.h"
#include "printing/Tesztlap.h"

#include <memory>

namespace {

// The SELECT of answer slot n (1 to 5); the later ones are joined to the first by UNION.
QStringList valaszhelySQL(int n)
{
    const QString s = QString::number(n);
    return {
        (n == 1 ? QStringLiteral("SELECT") : QStringLiteral("UNION SELECT")) +
            QStringLiteral(" KVAZITESZTLAPOK.KTL_PK, KATEGORIAK.KAT_NEV, "),
        QStringLiteral("KVAZITESZTLAP_KERDESEK.KTK_PK, KVAZITESZTLAP_KERDESEK.KTK_KTL_PK_FK,%1, "
                       "KVAZITESZTLAP_KERDESEK.KTK_KRD_PK_FK, KVAZITESZTLAP_KERDESEK.KTK_KERDES_SORSZAMA, ").arg(s),
        QStringLiteral("KVAZITESZTLAP_KERDESEK.KTK_VALASZ1_PK_FK, KVAZITESZTLAP_KERDESEK.KTK_VALASZ2_PK_FK, "
                       "KVAZITESZTLAP_KERDESEK.KTK_VALASZ3_PK_FK, KVAZITESZTLAP_KERDESEK.KTK_VALASZ4_PK_FK, "
                       "KVAZITESZTLAP_KERDESEK.KTK_VALASZ5_PK_FK,"),
        QStringLiteral("KERDESEK.KRD_PK, KERDESEK.KRD_KRT_PK_FK, KERDESEK.KRD_SZOVEG, KERDESEK.KRD_MAXPONT, "
                       "KERDESEK.KRD_MINPONT, V%1.* , ").arg(s),
        QStringLiteral("CSATOLASOK.CSA_KRD_PK_FK, "),
        QStringLiteral("CSATOLASOK.CSA_ADAT "),
        QStringLiteral("FROM KVAZITESZTLAPOK "),
        QStringLiteral("INNER JOIN VIZSGATARGYAK ON (VIZSGATARGYAK.VIZ_PK = KVAZITESZTLAPOK.KTL_VIZ_PK_FK)"),
        QStringLiteral("INNER JOIN KATEGORIAK ON (VIZSGATARGYAK.VIZ_KAT_PK_FK = KATEGORIAK.KAT_PK)"),
        QStringLiteral("INNER JOIN KVAZITESZTLAP_KERDESEK ON (KTL_PK = KVAZITESZTLAP_KERDESEK.KTK_KTL_PK_FK) "),
        QStringLiteral("INNER JOIN KERDESEK ON (KTK_KRD_PK_FK = KERDESEK.KRD_PK) "),
        QStringLiteral("INNER JOIN VALASZOK V%1 ON (KTK_VALASZ%1_PK_FK = V%1.VAL_PK) ").arg(s),
        // Attachments that a later import of the bank no longer carries stay in the database inactive.
        QStringLiteral("LEFT JOIN CSATOLASOK ON (KRD_PK = CSATOLASOK.CSA_KRD_PK_FK AND CSATOLASOK.CSA_AKTIV='I') "),
        QStringLiteral("WHERE KTL_PK=:KTLPK "),
        QStringLiteral("AND KTL_AKTIV='I'"),
        QStringLiteral("AND KTL_NYOMTATHATO='I'"),
        QStringLiteral("AND ((krd_krt_pk_fk=1) or (krd_krt_pk_fk=2)) "),
    };
}

// Keeps a report form in its global variable for as long as it lives.
template <class Form>
class Peldany {
public:
    explicit Peldany(Form *&global) : m_global(global), m_form(std::make_unique<Form>()) { m_global = m_form.get(); }
    ~Peldany() { m_global = nullptr; }
    Form *operator->() const { return m_form.get(); }
private:
    Form *&m_global;
    std::unique_ptr<Form> m_form;
};

} // namespace

QStringList TesztlapNyomtatasSQL()
{
    QStringList sorok;
    for (int n = 1; n <= 5; ++n)
        sorok << valaszhelySQL(n);
    sorok << QStringLiteral("ORDER BY 7, 5");
    return sorok;
}

void TesztlapNyomtatas(int ktlPk, int tesztlapPeldany, int megoldokulcsPeldany, PrinterProvider &nyomtato,
                       PlacementLog *naplo)
{
    Peldany<TfrmTesztlap> tesztlap(frmTesztlap);
    tesztlap->qryKerdesekOpen(TesztlapNyomtatasSQL(), ktlPk);
    // The pictures decode while the print dialog is open and the cover prints.
    if (tesztlapPeldany > 0)
        tesztlap->KepekElokeszitese();
    tesztlap->qrTesztlap.setPlacementLog(naplo);
    nyomtato.setUp();

    const QString azonosito = QStringLiteral(" %1").arg(ktlPk);
    {
        Peldany<TfrmTesztFedlap> fedlap(frmTesztFedlap);
        fedlap->QRLkategoria->caption = tesztlap->qryKerdesekKAT_NEV() + fedlap->QRLkategoria->caption;
        fedlap->QuickRep1.documentName = QStringLiteral("Fedlap") + azonosito;
        fedlap->QuickRep1.copyCount = tesztlapPeldany;
        fedlap->QuickRep1.setPlacementLog(naplo);
        fedlap->QuickRep1.print(nyomtato);
    }

    tesztlap->KulcsMod = false;
    tesztlap->qrTesztlap.documentName = QStringLiteral("Tesztlap") + azonosito;
    tesztlap->qrTesztlap.copyCount = tesztlapPeldany;
    tesztlap->qrTesztlap.print(nyomtato);

    tesztlap->KulcsMod = true;
    tesztlap->qrTesztlap.documentName = QStringLiteral("Megoldókulcs") + azonosito;
    tesztlap->qrTesztlap.copyCount = megoldokulcsPeldany;
    tesztlap->qrTesztlap.print(nyomtato);
}
