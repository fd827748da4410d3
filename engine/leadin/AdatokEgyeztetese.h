#pragma once
// The data-confirmation screen: the category, the subjects and the question groups of the
// candidate's active log headers in a highlighted box, checked by the candidate before the practice
// starts. The waiting screen loads it before showing it and reloads it while it is open.
#include "engine/leadin/AlapFelvezeto.h"

#include <QStringList>

class TfrmAdatokEgyeztetese : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    explicit TfrmAdatokEgyeztetese(QWidget *parent = nullptr);
    ~TfrmAdatokEgyeztetese() override;

    // Loads the screen for the candidate; the forward picture is enabled only when the candidate has
    // an active log header. Database errors are thrown.
    void Betolt(int vzsPk);
    // Sizes and places the highlight box and its labels.
    void Elrendezes();

    QLabel *Label1 = nullptr;              // "Kérjük, ellenőrizze az adatokat!"
    ShapeFrame *shapeKiemeles = nullptr;   // the highlight box
    QLabel *Label6 = nullptr;              // "Kategória:"
    QLabel *Label7 = nullptr;              // "Vizsgatárgy(ak):"
    QLabel *Label8 = nullptr;              // "Kérdéscsoport(ok):"
    QLabel *lblKategoria = nullptr;
    QLabel *lblVizsgatargyak = nullptr;
    QLabel *lblKerdesCsoportok = nullptr;
    QLabel *Label2 = nullptr;              // hidden: "Név:"
    QLabel *Label4 = nullptr;              // hidden: "Születési idő:"
    QLabel *Label5 = nullptr;              // hidden: "Iktatószám:"
    QLabel *lblNev = nullptr;              // hidden, but counts in the box width
    QLabel *lblSzulIdo = nullptr;
    QLabel *lblIktatoszam = nullptr;
    QLabel *Label3 = nullptr;              // hidden; its top bounds the box from below

    static const QStringList qryVizsgazoAdatokSQL;
};

// The open data-confirmation screen, or none.
extern TfrmAdatokEgyeztetese *frmAdatokEgyeztetese;
