/*
 * Prints a test sheet from one row set of questions and their answers. It has a title band with
 * the sheet key and the print time, one header band per question (picture or text-only, chosen by
 * the question's type), one band per answer with a box and a letter, and a page-number footer.
 * qryKerdesekOpen loads the rows and KepekElokeszitese gathers the pictures; then, as bands are
 * placed, the report's events fill in the numbers, letters and pictures. With KulcsMod set, the
 * same layout prints as a key: question text and pictures are blanked, answer text is replaced by
 * its points, and correct answers are marked X. The events share the question counter and the
 * letter code.
 */
#include "printing/Tesztlap.h"

#include "data/AdatModul.h"
#include "engine/pictures/KepDekodolo.h"

#include <QDebug>

TfrmTesztlap *frmTesztlap = nullptr;

namespace {

// Counts the answers of one question. ValaszokSzama binds it to a question key and reads the count
// back under the alias.
const QStringList kValaszokSzamaSQL = {
    QStringLiteral("SELECT COUNT(VAL_PK) as valsz"),
    QStringLiteral("FROM VALASZOK"),
    QStringLiteral("WHERE VALASZOK.VAL_KRD_PK_FK = :IKRD_PK"),
};

// The picture of a question decoded by its first word as on the question screens. An attachment
// that is empty, of no known kind or that its decoder rejects gives no picture; the sheet still
// prints, with an empty box.
QImage kerdesKepe(int krdPk, const QByteArray &adat)
{
    // Only PictureDecodeError is caught here; any other exception still leaves this function.
    try {
        return decodePicture(adat);
    } catch (const PictureDecodeError &e) {
        qWarning().noquote() << "The picture of question" << krdPk << "does not decode:" << e.message();
        return QImage();
    }
}

QFont times(double points) { return reportFont(QStringLiteral("Times New Roman"), points); }
QFont arial(double points) { return reportFont(QStringLiteral("Arial"), points); }

// The line shared by both question bands: number (right-aligned up to ". kérdés"), maximum and
// minimum points; and the line along the band's top edge.
ReportLabel *kerdesFejlec(ReportBand *band, const QString &sorszamNev, ReportField *&maxPont, const QString &maxNev,
                          ReportField *&minPont, const QString &minNev)
{
    // The number label is 4.2 mm wide from 2.1 and right-aligned, so its right edge at 6.3 meets
    // the '. kérdés' label. Both '7' and '12' end against the suffix.
    ReportLabel *sorszam = band->add<ReportLabel>(sorszamNev, QRectF(2.1, 2.1, 4.2, 0), QString());
    sorszam->alignment = Qt::AlignRight;
    band->add<ReportLabel>(QString(), QRectF(6.3, 2.1, 0, 0), QStringLiteral(". kérdés"));
    band->add<ReportLabel>(QString(), QRectF(23.3, 2.1, 0, 0), QStringLiteral("Max. pont:"));
    // The point fields read the current row. They are handed back through the reference parameters
    // so that the caller's members point at them.
    maxPont = band->add<ReportField>(maxNev, QRectF(39.4, 2.1, 8.7, 0), QStringLiteral("KRD_MAXPONT"));
    band->add<ReportLabel>(QString(), QRectF(50.8, 2.1, 0, 0), QStringLiteral("Min. pont:"));
    minPont = band->add<ReportField>(minNev, QRectF(66.9, 2.1, 8.7, 0), QStringLiteral("KRD_MINPONT"));
    band->frame.top = true;
    return sorszam;
}

} // namespace

TfrmTesztlap::TfrmTesztlap() : qrTesztlap(QStringLiteral("qrTesztlap")), m_kepek(kerdesKepe)
{
    qrTesztlap.pageSize = QPageSize(QPageSize::A4);
    qrTesztlap.margins = {10, 10, 10, 10};
    // The elements are Times New Roman 10 unless stated otherwise, so that is the font they start
    // from; the report's own base font (Arial 10) shows in none of them.
    qrTesztlap.font = times(10);
    // Runs at every copy, so each copy numbers its questions from 1 again.
    qrTesztlap.beforePrint = [this] { qrTesztlapBeforePrint(); };

    // A 19.1 mm title band, printed once at the top of the first page.
    bandNyitolap = qrTesztlap.addBand(ReportBand::Title, QStringLiteral("bandNyitolap"), 19.1);
    bandNyitolap->add<ReportLabel>(QString(), QRectF(2.1, 4.2, 0, 0), QStringLiteral("Tesztlap azonosító:"))->font = times(12);
    txtTesztlapAzonosito = bandNyitolap->add<ReportField>(QStringLiteral("txtTesztlapAzonosito"), QRectF(33.9, 4.2, 0, 0),
                                                          QStringLiteral("KTL_PK"));
    bandNyitolap->add<ReportLabel>(QString(), QRectF(2.1, 10.6, 0, 0), QStringLiteral("Nyomtatás ideje:"))->font = times(12);
    txtNyomtatasDatum = bandNyitolap->add<ReportSysData>(QStringLiteral("txtNyomtatasDatum"), QRectF(33.9, 10.6, 0, 0),
                                                         ReportSysData::DateTime);
    txtNyomtatasDatum->font = times(12);

    // Both question headers key on KRD_PK, so both reach beforePrint on the first row of every
    // question. Their handlers cancel the one whose type does not match, leaving one header per
    // question.
    bandEgykepes = qrTesztlap.addBand(ReportBand::GroupHeader, QStringLiteral("bandEgykepes"), 32.5, QStringLiteral("KRD_PK"));
    lblIdxEgykepes = kerdesFejlec(bandEgykepes, QStringLiteral("lblIdxEgykepes"), qrdMaxPont, QStringLiteral("qrdMaxPont"),
                                  qrdMinPont, QStringLiteral("qrdMinPont"));
    txtKerdesEgykepes = bandEgykepes->add<ReportField>(QStringLiteral("txtKerdesEgykepes"), QRectF(2.1, 7.4, 137.8, 24.6),
                                                       QStringLiteral("KRD_SZOVEG"));
    // With stretch, a long question can grow the band beyond 32.5 mm, while the picture keeps its
    // designed 30.7 mm.
    txtKerdesEgykepes->stretch = true;
    txtKerdesEgykepes->onPrint = [this](QString &v) { txtKerdesPrint(v); };
    // Sits to the right of the question text, which ends at 2.1 + 137.8 = 139.9 mm.
    imgKep = bandEgykepes->add<ReportImage>(QStringLiteral("imgKep"), QRectF(141.8, 1.3, 44.7, 30.7));
    bandEgykepes->beforePrint = [this](bool &p) { bandEgykepesBeforePrint(p); };

    bandTisztanSzoveges = qrTesztlap.addBand(ReportBand::GroupHeader, QStringLiteral("bandTisztanSzoveges"), 21.2,
                                             QStringLiteral("KRD_PK"));
    lblIdxSzoveges = kerdesFejlec(bandTisztanSzoveges, QStringLiteral("lblIdxSzoveges"), qrdMaxPont1,
                                  QStringLiteral("qrdMaxPont1"), qrdMinPont1, QStringLiteral("qrdMinPont1"));
    txtKerdesSzoveges = bandTisztanSzoveges->add<ReportField>(QStringLiteral("txtKerdesSzoveges"),
                                                              QRectF(2.1, 8.2, 184.4, 11.6), QStringLiteral("KRD_SZOVEG"));
    txtKerdesSzoveges->stretch = true;
    txtKerdesSzoveges->onPrint = [this](QString &v) { txtKerdesPrint(v); };
    bandTisztanSzoveges->beforePrint = [this](bool &p) { bandTisztanSzovegesBeforePrint(p); };

    // The answer band, keyed on VAL_PK, prints once per answer row. Because it comes after both
    // question headers, it also prints whenever the question changes.
    QRGroup2 = qrTesztlap.addBand(ReportBand::GroupHeader, QStringLiteral("QRGroup2"), 6.35, QStringLiteral("VAL_PK"));
    QRShape1 = QRGroup2->add<ReportShape>(QStringLiteral("QRShape1"), QRectF(2.1, 0.0, 4.0, 5.8));
    // Same left and width as the 4.0 × 5.8 mm box and 0.8 mm lower, so the centred X falls inside
    // the box.
    lblKulcs = QRGroup2->add<ReportLabel>(QStringLiteral("lblKulcs"), QRectF(2.1, 0.8, 4.0, 4.5), QString());
    lblKulcs->font = arial(8);
    lblKulcs->alignment = Qt::AlignHCenter;
    lblKulcs->onPrint = [this](QString &v) { lblKulcsPrint(v); };
    lblBetujel = QRGroup2->add<ReportLabel>(QStringLiteral("lblBetujel"), QRectF(8.5, 0.0, 0, 0), QString());
    lblBetujel->font = arial(10);
    txtValaszSzovege = QRGroup2->add<ReportField>(QStringLiteral("txtValaszSzovege"), QRectF(12.7, 0.0, 173.8, 5.0),
                                                  QStringLiteral("VAL_SZOVEG"));
    txtValaszSzovege->stretch = true;
    txtValaszSzovege->onPrint = [this](QString &v) { txtValaszSzovegePrint(v); };
    QRGroup2->beforePrint = [this](bool &p) { QRGroup2BeforePrint(p); };
    // Each question header must fit on the page together with its first answer. OldaltoresHaNemFer
    // also reads linkedBand, so both links are required.
    bandEgykepes->linkedBand = QRGroup2;
    bandTisztanSzoveges->linkedBand = QRGroup2;

    // OldaltoresHaNemFer subtracts this 6.6 mm height when it works out the room left.
    QRBand1 = qrTesztlap.addBand(ReportBand::PageFooter, QStringLiteral("QRBand1"), 6.6);
    QRBand1->frame.top = true;
    QRSysData1 = QRBand1->add<ReportSysData>(QStringLiteral("QRSysData1"), QRectF(0.0, 1.3, 190.8, 0), ReportSysData::PageNumber);
    QRSysData1->alignment = Qt::AlignHCenter;
}

// Loads every row of the caller's query for one sheet key into the report. It must run before
// KepekElokeszitese and print, which read these rows.
void TfrmTesztlap::qryKerdesekOpen(const QStringList &sql, int ktlPk)
{
    QSqlQuery q = DM->UjQuery(sql);
    q.bindValue(QStringLiteral(":KTLPK"), ktlPk);
    TDM::Futtat(q);
    qrTesztlap.rows = ReportRows::fromQuery(q);
}

// The category name, taken from the first row. The column is looked up by name without regard to
// case.
QString TfrmTesztlap::qryKerdesekKAT_NEV() const
{
    return qrTesztlap.rows.value(0, qrTesztlap.rows.column(QStringLiteral("KAT_NEV"))).toString();
}

void TfrmTesztlap::KepekElokeszitese()
{
    // The picture band prints on the first row of each question of type 2 and shows that row's
    // attachment.
    const ReportRows &sorok = qrTesztlap.rows;
    const int krd = sorok.column(QStringLiteral("KRD_PK"));
    const int tipus = sorok.column(QStringLiteral("KRD_KRT_PK_FK"));
    const int adat = sorok.column(QStringLiteral("CSA_ADAT"));
    QList<std::pair<int, QByteArray>> kepek;
    for (int sor = 0; sor < sorok.count(); ++sor) {
        const QVariant kulcs = sorok.value(sor, krd);
        // This is the test the KRD_PK header makes (first row, or a key that differs from the
        // previous row), limited to type 2. So it collects the rows on which bandEgykepes prints.
        if ((sor == 0 || kulcs != sorok.value(sor - 1, krd)) && sorok.value(sor, tipus).toInt() == 2)
            kepek.append({kulcs.toInt(), sorok.value(sor, adat).toByteArray()});
    }
    // Hands the (question key, attachment) pairs to m_kepek ahead of printing.
    // bandEgykepesBeforePrint later asks for each picture by the same key.
    m_kepek.start(kepek);
}

// ==== Events ==========================================================================================

void TfrmTesztlap::qrTesztlapBeforePrint() { Kerdesszamlalo = 0; }

// The shared start of both question headers. It cancels the band when the row's type differs (2
// for the picture band, 1 for the text band). Otherwise it makes room on the page, restarts the
// letters at 65 ('A') and numbers the question.
bool TfrmTesztlap::KerdesSav(ReportBand *band, int tipus, ReportLabel *sorszam)
{
    if (qrTesztlap.value(QStringLiteral("KRD_KRT_PK_FK")).toInt() != tipus)
        return false;
    // Called here because newPage() is allowed while a band's beforePrint runs.
    OldaltoresHaNemFer(band);
    Betukod = 65;
    ++Kerdesszamlalo;
    // For example, the third question printed in a copy gets the caption "3".
    sorszam->caption = QString::number(Kerdesszamlalo);
    return true;
}

void TfrmTesztlap::bandEgykepesBeforePrint(bool &PrintBand)
{
    PrintBand = KerdesSav(bandEgykepes, 2, lblIdxEgykepes);
    if (!PrintBand)
        return;
    // In key mode the picture is cleared and its frame is hidden.
    if (KulcsMod) {
        KepKeretBeallitas(false);
        return;
    }
    // Looks the picture up by question key and also passes the current row's attachment.
    imgKep->picture = m_kepek.picture(qrTesztlap.value(QStringLiteral("KRD_PK")).toInt(),
                                      qrTesztlap.value(QStringLiteral("CSA_ADAT")).toByteArray());
    KepKeretBeallitas(true);
}

void TfrmTesztlap::bandTisztanSzovegesBeforePrint(bool &PrintBand)
{
    PrintBand = KerdesSav(bandTisztanSzoveges, 1, lblIdxSzoveges);
}

void TfrmTesztlap::QRGroup2BeforePrint(bool &PrintBand)
{
    // Betukod 65 gives 'A' on a question's first answer, then 'B' and 'C'; the next question
    // header resets it.
    lblBetujel->caption = QChar(Betukod);
    ++Betukod;
    // Always printed; this handler only sets the letter.
    PrintBand = true;
}

void TfrmTesztlap::txtKerdesPrint(QString &Value)
{
    // In key mode the question text is emptied, so the sheet shows only numbers and points.
    if (KulcsMod)
        Value.clear();
}

void TfrmTesztlap::txtValaszSzovegePrint(QString &Value)
{
    // For example, VAL_PONTOT_ER 2 prints '2 pont' in place of the answer text; a null value gives
    // '0 pont'.
    if (KulcsMod)
        Value = QString::number(qrTesztlap.value(QStringLiteral("VAL_PONTOT_ER")).toInt()) + QStringLiteral(" pont");
}

void TfrmTesztlap::lblKulcsPrint(QString &Value)
{
    // The flag is trimmed first, so 'I ' padded with a space still counts as correct.
    const bool helyes = qrTesztlap.value(QStringLiteral("VAL_HELYESE")).toString().trimmed() == QStringLiteral("I");
    // Outside key mode every box prints empty.
    Value = KulcsMod && helyes ? QStringLiteral("X") : QString();
}

// ==== Operations ======================================================================================

void TfrmTesztlap::OldaltoresHaNemFer(ReportBand *band)
{
    // The room above the footer. On A4 at currentY 240 it is 297 − 240 − 6.6 − 10 = 40.4 mm.
    const double maradek = qrTesztlap.pageLength() - qrTesztlap.currentY() - QRBand1->height - qrTesztlap.bottomMargin();
    const int n = ValaszokSzama(qrTesztlap.value(QStringLiteral("KRD_PK")).toInt());
    // Uses designed heights only, so stretched text is not counted. A text question with 3 answers
    // needs 21.2 + 3 × 6.35 = 40.25 mm and fits in 40.4 mm; with 4 answers it needs 46.6 mm and
    // moves to a new page.
    const double szukseges = band->height + n * band->linkedBand->height;
    // shorterThan compares whole micrometres, so an exact fit does not start a new page.
    if (shorterThan(maradek, szukseges))
        qrTesztlap.newPage();
}

// Caches the answer count per question key in m_valaszokSzama, so each question is queried once
// for the object's lifetime.
int TfrmTesztlap::ValaszokSzama(int krdPk)
{
    if (const auto megvan = m_valaszokSzama.constFind(krdPk); megvan != m_valaszokSzama.cend())
        return *megvan;
    // The query is created once and reused; only the key is rebound.
    if (!qryValaszokSzama)
        qryValaszokSzama = DM->UjQuery(kValaszokSzamaSQL);
    QSqlQuery &q = *qryValaszokSzama;
    q.bindValue(QStringLiteral(":IKRD_PK"), krdPk);
    TDM::Futtat(q);
    // A result with no row gives 0.
    const int n = q.next() ? TDM::Kimenet(q, QStringLiteral("VALSZ")).toInt() : 0;
    // finish() releases the result so that the same query can run again for the next key.
    q.finish();
    m_valaszokSzama.insert(krdPk, n);
    return n;
}

void TfrmTesztlap::KepKeretBeallitas(bool bekapcsolva)
{
    // On: solid lines on all four sides of the picture box. Off: the picture is cleared and the
    // style set to NoPen, so visible() is false and no side is drawn.
    if (bekapcsolva) {
        imgKep->frame = ReportFrame::all();
    } else {
        imgKep->picture = QImage();
        imgKep->frame = ReportFrame{};
        imgKep->frame.style = Qt::NoPen;
    }
}
