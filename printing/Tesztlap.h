#pragma once
// The printed test sheet and, with KulcsMod on, its answer key: one report over the rows of the
// print query, one row per answer of each printable question of a sheet, ordered by the question's
// position and then by answer slot. Never shown: the print command creates it, fills its rows,
// sets the mode and the copies, prints and releases it.
#include "printing/PictureQueue.h"
#include "printing/Report.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

class TfrmTesztlap {
public:
    TfrmTesztlap();

    // Runs the print query (its lines, the sheet key for :KTLPK in every SELECT) into the report's
    // rows. Database errors are thrown.
    void qryKerdesekOpen(const QStringList &sql, int ktlPk);
    // KAT_NEV of the first row; empty without rows.
    QString qryKerdesekKAT_NEV() const;
    // Starts decoding the pictures of the picture questions of the rows on a worker thread, so that
    // the test sheet finds them ready; without it each picture is decoded when its band prints.
    void KepekElokeszitese();

    Report qrTesztlap;
    bool KulcsMod = false;

    ReportBand *bandNyitolap;
    ReportBand *bandEgykepes;
    ReportBand *bandTisztanSzoveges;
    ReportBand *QRGroup2;
    ReportBand *QRBand1;

    ReportField *txtTesztlapAzonosito;
    ReportSysData *txtNyomtatasDatum;
    ReportLabel *lblIdxEgykepes;
    ReportField *qrdMaxPont;
    ReportField *qrdMinPont;
    ReportField *txtKerdesEgykepes;
    ReportImage *imgKep;
    ReportLabel *lblIdxSzoveges;
    ReportField *qrdMaxPont1;
    ReportField *qrdMinPont1;
    ReportField *txtKerdesSzoveges;
    ReportShape *QRShape1;
    ReportLabel *lblKulcs;
    ReportLabel *lblBetujel;
    ReportField *txtValaszSzovege;
    ReportSysData *QRSysData1;

    // The page-fit rule: starts a new page before a question band when the band and all of its
    // question's answers in the bank, at their designed heights, would not fit above the footer.
    void OldaltoresHaNemFer(ReportBand *band);
    // The number of answers of a question in the bank, counted once per question while the form
    // lives (the sheet and its key ask for the same questions).
    int ValaszokSzama(int krdPk);
    // Frame on (solid, four sides), or the picture cleared and the frame off.
    void KepKeretBeallitas(bool bekapcsolva);

private:
    void qrTesztlapBeforePrint();
    void bandEgykepesBeforePrint(bool &PrintBand);
    void bandTisztanSzovegesBeforePrint(bool &PrintBand);
    void QRGroup2BeforePrint(bool &PrintBand);
    void txtKerdesPrint(QString &Value);
    void txtValaszSzovegePrint(QString &Value);
    void lblKulcsPrint(QString &Value);
    // Steps shared by both question bands: type check, page fit, numbering.
    bool KerdesSav(ReportBand *band, int tipus, ReportLabel *sorszam);

    int Kerdesszamlalo = 0;   // the question band printed last in this run
    int Betukod = 65;         // character code of the next answer letter
    std::optional<QSqlQuery> qryValaszokSzama;
    QHash<int, int> m_valaszokSzama;
    PictureQueue m_kepek;   // by question key
};

extern TfrmTesztlap *frmTesztlap;
