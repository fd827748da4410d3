#pragma once
// The tree chooser: qualification > category > subject > question group, read level by level from
// the database when a node is opened, with the practice parameters (mode, sound and, for a question
// group, the number of questions). Shown through VizsgatargyValasztas / KerdescsoportValasztas.
#include "data/Utility.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmKerdescsoportTallozo : public QDialog {
    Q_OBJECT
public:
    // Creation fills the root "Képesítések" with the active qualifications (a database error passes
    // to the caller).
    explicit TfrmKerdescsoportTallozo(QWidget *parent = nullptr);
    ~TfrmKerdescsoportTallozo() override;

    // Selection level: 2 category, 3 subject, 4 question group. Sets the caption and, for 4, shows
    // the question count.
    void SetMod(int szint);
    int Mod() const { return m_szint; }

    // Copy the choice into the caller's record when the chosen node is of the selection level;
    // otherwise the record is left as it was.
    void GetVizsgatargyParameterek(TVizsgatargyParameterek &rekord) const;
    void GetKerdescsoportParameterek(TKerdescsoportParameterek &rekord) const;

    // Handlers.
    void FormCreate();
    void tvFaExpanding(QTreeWidgetItem *node);
    void tvFaChange(QTreeWidgetItem *node);
    void tvFaMouseDown(QTreeWidgetItem *node);
    void btRendbenClick();

    // The number of ancestors of a node; 0 for none.
    static int Melyseg(const QTreeWidgetItem *node);
    // The key of a node's row (-1 for the root and the placeholders).
    static int Kulcs(const QTreeWidgetItem *node);
    // Whether a node of this depth may be opened at the selection level.
    bool Nyithato(int melyseg) const { return melyseg < m_szint; }

    QTreeWidget *tvFa;
    QPushButton *btRendben;
    QPushButton *btMegsem;
    QGroupBox *gbGyakparameter;
    QGroupBox *rgMod;
    QGroupBox *rgHang;
    QGroupBox *gbKerdesekszama;
    QSpinBox *speKerdesSzam;
    QRadioButton *rbMagyarazo;
    QRadioButton *rbVizsgaszigoru;
    QRadioButton *rbHangIgen;
    QRadioButton *rbHangNem;

    // Query texts, line by line.
    static const QStringList qryKepesitesekSQL;
    static const QStringList qryKategoriakSQL;
    static const QStringList qryVizsgatargyakSQL;
    static const QStringList qryKerdescsoportokSQL;

private:
    // Replaces the node's children by the rows of the query (name, key) and gives each child that
    // can be opened at this level an empty placeholder child, so that it shows its expand button.
    void Feltolt(QTreeWidgetItem *node, const QStringList &sql, const QString &parameter, int kulcs,
                 const char *nevMezo, const char *kulcsMezo);
    QString OsNeve(int melyseg) const;

    int m_szint = 0;
    QTreeWidgetItem *m_aktNode = nullptr;
    int m_aktMelyseg = 0;
    bool m_nyitasban = false;
};

extern TfrmKerdescsoportTallozo *frmKerdescsoportTallozo;

// Open the tree chooser at the subject (3) or question-group (4) level and return its record.
TVizsgatargyParameterek VizsgatargyValasztas();
TKerdescsoportParameterek KerdescsoportValasztas();
