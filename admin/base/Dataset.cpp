/*
 * Reads one query's whole result into memory and serves it to grids and windows as a row cursor
 * with a client-side filter. open() fetches every row, appends calculated fields, fills them
 * through the callback, then builds the visible-row list; close() and every filter change also go
 * through resetRows, so aboutToReset and reset bracket each change of the rows. Visible rows are
 * indices into the stored rows, and the cursor indexes the visible list. locate, bookmarks and
 * ReplaceOrderLine let windows search, keep their place across a reopen and change the order.
 */
#include "admin/base/Dataset.h"

#include "data/AdatModul.h"
#include "platform/LookAndLanguage.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <ibase.h>
#include <algorithm>
#include <optional>

namespace {

// Any other field type, such as a byte array or a bool, becomes Other and is compared by its shown
// text.
Dataset::Kind kindOf(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return Dataset::Number;
    case QMetaType::QString:
        return Dataset::Text;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Dataset::DateTime;
    default:
        return Dataset::Other;
    }
}

// The driver returns CHAR columns padded with blanks to their byte length; the blanks are no part
// of the value ("I" is "I", not "I   ").
bool isFixedChar(const QSqlField &f) { return (f.typeID() & ~1) == SQL_TEXT; }

// A typed number from a value; a text must read as a number.
std::optional<QVariant> asNumber(const QVariant &v)
{
    // A null never matches, so a null search value finds nothing.
    if (v.isNull())
        return std::nullopt;
    // A text "12" becomes the qlonglong 12 and "abc" gives nothing, so a number column cannot be
    // searched with a non-number.
    if (v.metaType().id() == QMetaType::QString)
        return Dataset::number(v.toString());
    return v;
}

// PartialKey makes this a prefix test: "Ve" matches "Veszprém"; without it the whole value must be
// equal.
bool textMatches(const QString &value, const QString &wanted, Dataset::LocateOptions options)
{
    const Qt::CaseSensitivity cs = options.testFlag(Dataset::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (options.testFlag(Dataset::PartialKey))
        return value.startsWith(wanted, cs);
    return value.compare(wanted, cs) == 0;
}

} // namespace

// ==== Record ==========================================================================================

QVariant Dataset::Record::value(const QString &field) const
{
    // An unknown field gives an invalid QVariant rather than failing.
    const int i = m_ds.fieldIndex(field);
    return i >= 0 ? m_values.value(i) : QVariant();
}

// The size check ignores a write past the row; open() pads each row to the full field count, so
// calculated fields are writable.
void Dataset::Record::setValue(const QString &field, const QVariant &v)
{
    const int i = m_ds.fieldIndex(field);
    if (i >= 0 && i < m_values.size())
        m_values[i] = v;
}

// ==== Definition ======================================================================================

Dataset::Dataset(QObject *parent) : QObject(parent) {}

// A name that is already set keeps its place and takes the new value; names are compared exactly,
// and open() binds each one with a ':' prefix.
void Dataset::setParam(const QString &name, const QVariant &value)
{
    for (auto &p : m_params) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    m_params.append({name, value});
}

// Calculated fields follow the query's columns in field order and are upper-cased, like the
// query's field names.
void Dataset::addCalcField(const QString &field, Kind kind) { m_calcFields.append({field.toUpper(), kind}); }

void Dataset::setDisplayLabel(const QString &field, const QString &label) { m_labels.insert(field.toUpper(), label); }

// Without a label, the upper-cased field name is the caption.
QString Dataset::displayLabel(const QString &field) const { return m_labels.value(field.toUpper(), field.toUpper()); }

// ==== Opening =========================================================================================

void Dataset::resetRows(const std::function<void()> &change)
{
    // The model must start its reset before the rows change and finish it after, or the view could
    // read rows that no longer exist.
    emit aboutToReset();
    change();
    emit reset();
}

void Dataset::open()
{
    // An open dataset is not reread; reopen() closes first to force a new read.
    if (m_open)
        return;
    QStringList fields;
    QList<Kind> kinds;
    QList<QVariantList> rows;
    {
        // Everything is gathered into locals first, so a throw leaves the members as close() left
        // them.
        QSqlQuery q = DM->UjQuery(m_sql);
        q.setForwardOnly(true);
        for (const auto &p : m_params)
            q.bindValue(QLatin1Char(':') + p.first, p.second);
        TDM::Futtat(q);
        const QSqlRecord record = q.record();
        const int n = record.count();
        QList<bool> fixedChar;
        for (int i = 0; i < n; ++i) {
            // Field names are upper-cased so lookups by any letter case find them.
            fields << record.fieldName(i).toUpper();
            kinds << kindOf(record.field(i));
            fixedChar << isFixedChar(record.field(i));
        }
        for (const auto &c : m_calcFields) {
            fields << c.first;
            kinds << c.second;
        }
        const qsizetype width = fields.size();
        while (q.next()) {
            QVariantList row;
            row.reserve(width);
            for (int i = 0; i < n; ++i) {
                QVariant v = q.value(i);
                if (fixedChar[i] && !v.isNull())
                    v = TDM::SzovegErtek(v);
                row << v;
            }
            // The calculated fields' places start as null values for the callback to fill.
            row.resize(width);
            rows << row;
        }
        // A failed fetch throws instead of showing a partial result.
        if (q.lastError().isValid())
            throw DbError(q.lastError(), QStringLiteral("Reading ") + m_sql.value(0));
        // Ends the query's own read transaction at once.
        q.clear();
    }
    // The cached shown texts belong to the previous rows, so they are dropped here.
    resetRows([&] {
        m_fields = fields;
        m_kinds = kinds;
        m_fieldIndex.clear();
        for (int i = 0; i < m_fields.size(); ++i)
            m_fieldIndex.insert(m_fields[i], i);
        m_rows = std::move(rows);
        m_shownTexts.clear();
        // The callback runs once per row, at open only; a filter change does not run it again.
        if (m_calc) {
            for (QVariantList &row : m_rows) {
                Record r(*this, row);
                m_calc(r);
            }
        }
        m_open = true;
        applyFilter();
    });
    // afterScroll is emitted even when no row is left, so that row commands can follow.
    emit afterScroll();
}

void Dataset::close()
{
    if (!m_open)
        return;
    // Field names and the field index stay after closing, so fieldIndex still answers.
    resetRows([this] {
        m_open = false;
        m_rows.clear();
        m_shownTexts.clear();
        m_visible.clear();
        m_current = -1;
    });
}

void Dataset::reopen()
{
    close();
    open();
}

// ==== Fields and rows =================================================================================

int Dataset::fieldIndex(const QString &field) const { return m_fieldIndex.value(field.toUpper(), -1); }

QVariant Dataset::storedValue(int storedRow, int field) const
{
    // Out-of-range rows give an invalid QVariant, which shows as an empty text.
    if (storedRow < 0 || storedRow >= m_rows.size())
        return {};
    return m_rows[storedRow].value(field);
}

QVariant Dataset::value(int row, int field) const
{
    if (row < 0 || row >= m_visible.size())
        return {};
    return storedValue(m_visible[row], field);
}

// A null shows as an empty text. A date-time uses the local short date and 24-hour time with
// seconds.
QString Dataset::displayText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return LookAndLanguage::Helyi().toString(dt.date(), QLocale::ShortFormat) + QLatin1Char(' ')
               + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QDate:
        return LookAndLanguage::Helyi().toString(v.toDate(), QLocale::ShortFormat);
    // With 15 significant digits, 0.1 shows as "0.1" and not as its full binary expansion.
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// The integer is tried first: "42" gives the qlonglong 42, "4.5" gives the double 4.5, and "4,5"
// gives nothing, because the C locale takes only the dot.
std::optional<QVariant> Dataset::number(const QString &text)
{
    bool ok = false;
    const qlonglong i = QLocale::c().toLongLong(text, &ok);
    if (ok)
        return QVariant(i);
    const double d = QLocale::c().toDouble(text, &ok);
    if (ok)
        return QVariant(d);
    return std::nullopt;
}

QString Dataset::displayText(int row, int field) const { return displayText(value(row, field)); }

QString Dataset::storedDisplayText(int storedRow, int field) const
{
    // Text values are returned as they are; only the other kinds are cached.
    if (fieldKind(field) == Text)
        return storedValue(storedRow, field).toString();
    // The first request for a field formats that field for every stored row at once, and later
    // requests read the cache until the next open.
    auto it = m_shownTexts.find(field);
    if (it == m_shownTexts.end()) {
        QStringList texts;
        texts.reserve(m_rows.size());
        for (const QVariantList &row : m_rows)
            texts << displayText(row.value(field));
        it = m_shownTexts.insert(field, texts);
    }
    return it->value(storedRow);
}

// ==== Cursor ==========================================================================================

void Dataset::setCurrentRow(int row)
{
    // Clamping keeps the cursor inside the list: with 5 visible rows, 7 becomes 4 and -1 becomes
    // 0. With no visible row the cursor is -1, so prior() on the first row neither moves nor
    // emits.
    const int target = m_visible.isEmpty() ? -1 : std::clamp(row, 0, int(m_visible.size()) - 1);
    if (target == m_current)
        return;
    m_current = target;
    emit afterScroll();
}

void Dataset::first() { setCurrentRow(0); }
void Dataset::prior() { setCurrentRow(m_current - 1); }
void Dataset::next() { setCurrentRow(m_current + 1); }
void Dataset::last() { setCurrentRow(int(m_visible.size()) - 1); }

bool Dataset::locate(const QString &field, const QVariant &wanted, LocateOptions options)
{
    // An unknown field or a null value returns false and leaves the cursor where it is.
    const int f = fieldIndex(field);
    if (f < 0 || wanted.isNull())
        return false;
    std::function<bool(int storedRow)> matches;
    // The comparison is chosen once by the field's kind, and the loop below then tests each row
    // with it.
    switch (fieldKind(f)) {
    case Number: {
        const std::optional<QVariant> n = asNumber(wanted);
        if (!n)
            return false;
        matches = [this, f, n](int storedRow) {
            const QVariant &v = m_rows[storedRow].at(f);
            // QVariant::compare makes a stored int equal to the qlonglong that was searched for;
            // null cells are skipped.
            return !v.isNull() && QVariant::compare(v, *n) == QPartialOrdering::Equivalent;
        };
        break;
    }
    case Text: {
        const QString s = wanted.toString();
        matches = [this, f, s, options](int storedRow) {
            const QVariant &v = m_rows[storedRow].at(f);
            return !v.isNull() && textMatches(v.toString(), s, options);
        };
        break;
    }
    // Date-time and other fields compare by their shown text, so a date is found by its local
    // short date.
    default: {
        const QString s = wanted.toString();
        matches = [this, f, s, options](int storedRow) {
            return !storedValue(storedRow, f).isNull() && textMatches(storedDisplayText(storedRow, f), s, options);
        };
        break;
    }
    }
    // The scan follows the visible order, so the first match in the current order and filter wins.
    for (int row = 0; row < m_visible.size(); ++row) {
        if (matches(m_visible[row])) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// ==== Filter ==========================================================================================

void Dataset::applyFilter()
{
    // Stored rows keep their order; the filter only leaves rows out.
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    // A predicate is applied only when filtering is on, and turning filtering on without a
    // predicate shows every row.
    const bool filtering = m_filtered && m_filter;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!filtering || m_filter(*this, i))
            m_visible << i;
    }
    // The cursor always returns to the first visible row; the callers emit afterScroll after the
    // reset.
    m_current = m_visible.isEmpty() ? -1 : 0;
}

void Dataset::setFilter(Predicate predicate)
{
    m_filter = std::move(predicate);
    // While filtering is off or the dataset is closed, the predicate is only stored;
    // setFiltered(true) or the next open applies it.
    if (!m_filtered || !m_open)
        return;
    resetRows([this] { applyFilter(); });
    emit afterScroll();
}

void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    // The flag is stored even while closed; open() applies it.
    m_filtered = on;
    if (!m_open)
        return;
    resetRows([this] { applyFilter(); });
    emit afterScroll();
}

// ==== Bookmarks =======================================================================================

QVariant Dataset::rowKey(int storedRow) const
{
    // A key field that the query lacks falls back to the whole row.
    const int k = m_keyField.isEmpty() ? -1 : fieldIndex(m_keyField);
    if (k >= 0)
        return storedValue(storedRow, k);
    // The whole row is used as the key, so two rows with equal values are treated as the same row,
    // and gotoBookmark lands on the first of them.
    return QVariant(m_rows.value(storedRow));
}

QVariant Dataset::bookmark() const
{
    // With no current row the bookmark is null, and gotoBookmark refuses a null.
    if (m_current < 0)
        return {};
    return rowKey(m_visible[m_current]);
}

bool Dataset::gotoBookmark(const QVariant &bookmark)
{
    if (bookmark.isNull())
        return false;
    // Only visible rows are searched, so a row hidden by the filter counts as gone.
    for (int row = 0; row < m_visible.size(); ++row) {
        if (rowKey(m_visible[row]) == bookmark) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// ==== Ordering ========================================================================================

QStringList ReplaceOrderLine(const QStringList &sql, const QString &field)
{
    QStringList result = sql;
    const QString line = QStringLiteral("order by ") + field;
    // {"select ...", "order by A"} with the field B gives {"select ...", "order by B"}, and
    // {"select ...", "where X"} gives an added third line "order by B". Only the last line is
    // checked.
    if (!result.isEmpty() && result.last().toUpper().contains(QLatin1String("ORDER BY")))
        result.last() = line;
    else
        result << line;
    return result;
}
