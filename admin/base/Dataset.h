#pragma once
// A read-only dataset over one query of the data module's connection: every list window and edit
// base stands on it, with a DatasetModel over it shown in a DataGrid.
//
// Usage:
//   Dataset q;
//   q.setSql({"select * from jogosultsagok", "where JOG_PK > :MIN"});   // kept line by line
//   q.setParam("MIN", 0);                       // named parameters, bound at every open
//   q.setKeyField("JOG_PK");                    // the row identity that refresh keeps
//   q.addCalcField("JEL", Dataset::Text);       // calculated fields, filled per row by the
//   q.setCalcFields([](Dataset::Record &r) { r.setValue("JEL", ...); });   // callback at open
//   connect(&q, &Dataset::afterScroll, ...);    // the current row changed (also on open)
//   q.open();                                   // all rows are read into memory; errors throw DbError
//   q.value("JOG_NEV");                         // a field of the current row
//   q.next(); q.locate("JOG_NEV", "Ve", Dataset::PartialKey | Dataset::CaseInsensitive);
//   q.setFilter(predicate); q.setFiltered(true);  // client-side filter over the rows read
//   QVariant bm = q.bookmark(); q.reopen(); q.gotoBookmark(bm);
//
// Typed text never becomes SQL here: values travel as bound parameters, the filter is a predicate
// and the order comes from the caller's own list of field names (ReplaceOrderLine).
// The query is read in one go and released at once, so no read transaction stays open between
// the window's moves.
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset : public QObject {
    Q_OBJECT
public:
    // How a field compares in searches and filters.
    enum Kind { Text, Number, DateTime, Other };
    enum LocateOption { NoOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    // One row as the calculated-field callback and the filter see it.
    class Record {
    public:
        Record(const Dataset &ds, QVariantList &values) : m_ds(ds), m_values(values) {}
        QVariant value(const QString &field) const;
        void setValue(const QString &field, const QVariant &v);
    private:
        const Dataset &m_ds;
        QVariantList &m_values;
    };
    using CalcFields = std::function<void(Record &)>;
    // Tells whether a row (by the index of its stored values) passes the filter.
    using Predicate = std::function<bool(const Dataset &, int storedRow)>;

    explicit Dataset(QObject *parent = nullptr);

    // ---- Definition ----
    QStringList sql() const { return m_sql; }
    void setSql(const QStringList &lines) { m_sql = lines; }
    void setParam(const QString &name, const QVariant &value);
    void setKeyField(const QString &field) { m_keyField = field.toUpper(); }
    QString keyField() const { return m_keyField; }
    void addCalcField(const QString &field, Kind kind);
    void setCalcFields(CalcFields calc) { m_calc = std::move(calc); }
    void setDisplayLabel(const QString &field, const QString &label);
    QString displayLabel(const QString &field) const;

    // ---- Opening ----
    // Runs the query and reads every row; the cursor goes to the first visible row and afterScroll
    // follows. A database error throws DbError and leaves the dataset closed and empty.
    void open();
    void close();
    void reopen();
    bool isOpen() const { return m_open; }

    // ---- Fields ----
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &field) const;   // -1 when there is none
    Kind fieldKind(int field) const { return m_kinds.value(field, Other); }
    Kind fieldKind(const QString &field) const { return fieldKind(fieldIndex(field)); }

    // ---- Rows (visible rows: the rows that pass the filter while filtering is on) ----
    int rowCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.isEmpty(); }
    int storedRowCount() const { return int(m_rows.size()); }
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    QVariant storedValue(int storedRow, int field) const;
    // The value as the grid shows it: empty for a null, date and time for a date-time.
    QString displayText(int row, int field) const;
    static QString displayText(const QVariant &v);
    // The shown text of a stored row's value; the texts of a column that is not text are made once
    // per opening, so that comparing them row by row stays quick.
    QString storedDisplayText(int storedRow, int field) const;
    // A number typed as text: an integer when it reads as one, else a floating-point number (C
    // notation); nothing when it is no number.
    static std::optional<QVariant> number(const QString &text);

    // ---- Cursor ----
    int currentRow() const { return m_current; }   // -1 when there is no row
    QVariant value(const QString &field) const { return value(m_current, field); }
    // Moves to a visible row (clamped); afterScroll follows when the row changes.
    void setCurrentRow(int row);
    void first();
    void prior();
    void next();
    void last();

    // First visible row, in the current order, whose field matches: a text compared as text (a
    // prefix with PartialKey), a number compared as a number (the value must convert), a date-time
    // by its shown text. Becomes the current row; false and no move when nothing matches.
    bool locate(const QString &field, const QVariant &value, LocateOptions options = NoOptions);

    // ---- Filter ----
    void setFilter(Predicate predicate);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // ---- Position kept across a reopen ----
    // The key of the current row (the key field, or all of the row's values when no key field is
    // set); null when there is no row.
    QVariant bookmark() const;
    // Goes to the visible row with that key; false when it is gone.
    bool gotoBookmark(const QVariant &bookmark);

signals:
    // Around every change of the rows (open, close, filter), for the model.
    void aboutToReset();
    void reset();
    // After every move of the current row, and after every open or filter change (also when no
    // row is left, so that row commands can follow).
    void afterScroll();

private:
    QVariant rowKey(int storedRow) const;
    void applyFilter();
    void resetRows(const std::function<void()> &change);

    QStringList m_sql;
    QList<QPair<QString, QVariant>> m_params;
    QString m_keyField;
    QList<QPair<QString, Kind>> m_calcFields;
    CalcFields m_calc;
    QHash<QString, QString> m_labels;

    bool m_open = false;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    QList<Kind> m_kinds;
    QList<QVariantList> m_rows;
    QList<int> m_visible;        // stored row indices in order
    int m_current = -1;          // index into m_visible
    Predicate m_filter;
    bool m_filtered = false;
    mutable QHash<int, QStringList> m_shownTexts;   // per field, by stored row
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Dataset::LocateOptions)

// The ordering rule of the list windows: when the last line of the SQL contains "ORDER BY" (in any
// letter case) it is replaced by "order by <field>", otherwise that line is appended. The field must
// come from the window's own column list, never from typed text.
QStringList ReplaceOrderLine(const QStringList &sql, const QString &field);
