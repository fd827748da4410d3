#pragma once
// The evaluation sheet of a log header: the result sentence (passed or not, points reached of the
// reachable points), one numbered button per question of the test sheet marked right, wrong or
// unanswered, and the review: a click on the button of a wrong or unanswered question shows it
// again on its own question screen, read-only and with its explanation, recording nothing. The
// sheet closes when its review time runs out, after 60 seconds without a click, after the last such
// question was reviewed, on Esc, or on its forward picture (which first asks whether to review).
// A question-group run shows neither the sentence nor the time and has no countdown.
#include "data/Utility.h"
#include "engine/leadin/AlapFelvezeto.h"
#include "engine/screens/ValaszPanel.h"

#include <QList>
#include <QStringList>
#include <functional>

class QSqlQuery;
class QTimer;
class TJustifyRichEdit;

class TfrmErtekeles : public TfrmAlapFelvezeto {
    Q_OBJECT
public:
    using TEredmenyek = QList<TValaszPanel *>;

    // One row of the sheet's question query: a log item with its test-sheet row and question.
    struct Sor {
        int KTK_PK = 0;
        int KTK_KERDES_SORSZAMA = 0;
        int KTK_KRD_PK_FK = 0;
        int KTK_VALASZ_PK_FK[5] = {0, 0, 0, 0, 0};
        QString VNT_VALASZ[5];   // "I" marked, "N" not
        int VNT_KAPOTT_PONT = 0;
        int KRD_MAXPONT = 0;
    };

    // The header row of the result query.
    struct Fej {
        bool van = false;        // the header exists
        bool megfelelt = false;  // VFEJ_MEGFELELTE = "I"
        QString osszpont;        // VFEJ_V_OSSZPONTSZAM as text, empty for a null
        QString maxpont;         // VIZ_MAXPONTSZAM as text, empty for a null
        QString futasmod;        // VFEJ_GY_FUTASMODJA
        int krc = 0;             // VFEJ_KRC_PK_FK, 0 for a subject run
        int vfejPk = 0;
    };

    explicit TfrmErtekeles(QWidget *parent = nullptr);
    ~TfrmErtekeles() override;

    // Loads the header's result and the review time in seconds. Database errors go to the caller.
    void Betolt(int vfejPk, int masodperc);

    // ---- Handlers (public so that tests drive them without real time) ---------------------------
    // The countdown (unless a question-group run), the result sentence and the grid.
    void FormShow() override;
    // Builds one button per log item in sheet order.
    void GombokFeltoltese();
    // A question button was clicked: a not yet reviewed question is shown again for review.
    void KerdesGombClick(TValaszPanel *Sender);
    // The review record of a row.
    void KerdesParameterekOsszeallitasa(const Sor &sor, TKerdesParameterek &rec);
    // The question's screen form code; 0 when it has none.
    int KepernyoKod(int krdPk);
    // Every second: counts the review time down and shows what is left.
    void stopperTimer() override;
    // 60 seconds without a click: the sheet closes.
    void TimerInactiveTimer();
    // The forward picture: asks first while unreviewed questions remain.
    void btKihagyKepClick(QObject *Sender) override;
    // Frees the buttons.
    void FormClose() override;

    // The review limit of a showing in seconds for the countdown's tag: at most 60, and less than
    // what is left of the review time.
    static int ReviewSeconds(int tag);
    // The sheet question key held by a button; 0 once the question was reviewed.
    static int Tag(const QObject *gomb);

    // Shows a review record on the question screen of its form code: the screen loaders, unless a
    // test replaced it. An empty function restores the loaders.
    using ReviewShowing = std::function<void(int kod, const TKerdesParameterek &rec)>;
    static void setReviewShowing(ReviewShowing showing);

    // ---- State --------------------------------------------------------------------------------
    TEredmenyek Eredmenyek;
    int NemNezettDb = 0;
    Fej fej() const { return m_fej; }

    // ---- Layout -------------------------------------------------------------------------------
    QLabel *Label2 = nullptr;              // "Idő:"
    QLabel *lblHatralevoIdo = nullptr;     // remaining review time "mm:ss"
    QWidget *Panel1 = nullptr;             // holds the result sentence
    TJustifyRichEdit *redErtekeloSzoveg = nullptr;
    QLabel *lblNarancs = nullptr;          // how to review
    QWidget *pnlGombok = nullptr;          // the question buttons
    QLabel *lblJelmagyarazat = nullptr;    // "Jelmagyarázat:"
    QLabel *imgHelyesgomb = nullptr;
    QLabel *imgHelytelengomb = nullptr;
    QLabel *imgNemValaszoltgomb = nullptr;
    QLabel *lblA = nullptr;
    QLabel *lblB = nullptr;
    QLabel *lblC = nullptr;
    QLabel *lblHelyes = nullptr;
    QLabel *lblHelytelen = nullptr;
    QLabel *lblNemvalaszolt = nullptr;
    QLabel *imgCsik1 = nullptr;            // caption strips with "Helyes", "Hibás", "Nem válaszolt"
    QLabel *imgCsik2 = nullptr;
    QLabel *imgCsik3 = nullptr;
    QLabel *lblHelyesSzoveg = nullptr;
    QLabel *lblHibasSzoveg = nullptr;
    QLabel *lblNemValaszoltSzoveg = nullptr;
    QTimer *TimerInactive = nullptr;       // 60000 ms from creation, off while a review is open

    static const QStringList qryErtekelesSQL;
    static const QStringList qryKvazitesztlapKerdeseiSQL;
    // The question query as it stands: its ordering line is replaced by the review's key condition
    // at the first review and stays so for the rest of the sheet's life.
    QStringList KvazitesztlapKerdeseiSQL() const { return m_kerdeseiSQL; }

private:
    static QList<Sor> sorok(QSqlQuery &q);
    void eredmenySzoveg();
    void idoKiiras();

    Fej m_fej;
    QStringList m_kerdeseiSQL;
};

extern TfrmErtekeles *frmErtekeles;
