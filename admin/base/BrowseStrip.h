#pragma once
// The order, search and filter strip under a list's grid ("Sorrend", "Keres", "Szűrés", "Szűrt"),
// shared by the browse base and the edit base with a grid. The order list offers the grid's
// columns that are not marked imOpen (hidden ones too, where the rules say so); choosing one
// rewrites the last line of the query's SQL (ReplaceOrderLine) and reopens it. How a typed text
// searches and filters is the rules' business: typed text is only ever compared with the rows
// already read, never put into SQL.
#include "admin/base/Dataset.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class DatasetModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class BrowseStrip : public QWidget {
    Q_OBJECT
public:
    struct Rules {
        QString orderLabel;
        QString searchLabel;
        QString filterLabel;
        int searchWidth = 153;
        int maxLength = 32767;          // of the search and filter boxes
        bool offerHiddenColumns = true; // the browse base offers hidden columns, the edit base not
        // Moves the dataset to the row that the text names; finding nothing leaves it where it is.
        std::function<void(Dataset &, const QString &field, const QString &text)> search;
        // The filter for the text; an empty predicate lets every row through, and no value means
        // that the text does not fit the column (the previous filter stays).
        std::function<std::optional<Dataset::Predicate>(const Dataset &, const QString &field, const QString &text)>
            filter;
    };
    // The browse base: a text column is searched case-insensitively by its beginning and filtered
    // case-sensitively by its beginning; a number column is searched as a whole number and filtered
    // by equality; other columns compare by their shown text like text columns.
    static Rules browseRules();
    // The edit base with a grid: only visible columns are offered for ordering; a whole number is
    // searched as a number first, any other text by its case-insensitive beginning; the filter
    // compares a number column as a number and a text column exactly (no prefix, no wildcard).
    static Rules editRules();

    BrowseStrip(DatasetModel *model, const Rules &rules, QWidget *parent = nullptr);

    // Fills the order list from the grid columns; no entry is chosen afterwards.
    void fillOrderList();
    // The field of the chosen order column; empty while none was chosen.
    QString SorrendMezo() const { return m_sorrendMezo; }

    // ---- Handlers ----
    void cbSorrendChange();
    void edKeresChange();
    void edtSzuresChange();
    void cbSzurtClick();

    QLabel *lblSorrend;
    QComboBox *cbSorrend;
    QStringList listSorrend;   // the field names of the order list's entries, at the same positions
    QLabel *lblKeres;
    QLineEdit *edKeres;
    QLabel *lblSzuresAlap;
    QLineEdit *edtSzures;
    QCheckBox *cbSzurt;

private:
    DatasetModel *m_model;
    Dataset *m_ds;
    Rules m_rules;
    QString m_sorrendMezo;
};
