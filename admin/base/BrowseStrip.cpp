#include "admin/base/BrowseStrip.h"

#include "admin/base/DatasetModel.h"
#include "admin/base/Guarded.h"
#include "data/KonstansUnit.h"
#include "data/Utility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {

void browseSearch(Dataset &ds, const QString &field, const QString &text)
{
    // A number column takes the text as a whole number, exactly; any other text finds nothing.
    if (ds.fieldKind(field) == Dataset::Number) {
        bool ok = false;
        const qlonglong n = QLocale::c().toLongLong(text, &ok);
        if (ok)
            ds.locate(field, n);
        return;
    }
    ds.locate(field, text, Dataset::CaseInsensitive | Dataset::PartialKey);
}

// The edit base looks the text up as a whole number first: on a number column that number exactly,
// on a text column the number as it is written without leading zeros or sign, as a case-insensitive
// beginning ("007" looks for values beginning with "7"). Any other text is looked up as the
// case-insensitive beginning of the value, as the browse base does for a text column.
void editSearch(Dataset &ds, const QString &field, const QString &text)
{
    bool ok = false;
    const qlonglong n = QLocale::c().toLongLong(text, &ok);
    ds.locate(field, ok ? QVariant(n) : QVariant(text), Dataset::CaseInsensitive | Dataset::PartialKey);
}

enum class TextMatch { Prefix, Exact };

// The filter as a typed predicate, never as expression text: a number column keeps the rows equal
// to the number (a text that is no number does not fit, so the previous filter stays); a text column
// compares its value, other columns their shown text, case-sensitively, by their beginning or
// exactly. An empty text restricts nothing.
std::optional<Dataset::Predicate> typedFilter(const Dataset &ds, const QString &field, const QString &text,
                                              TextMatch match)
{
    if (text.isEmpty())
        return Dataset::Predicate();
    const int f = ds.fieldIndex(field);
    if (f < 0)
        return std::nullopt;
    const Dataset::Kind kind = ds.fieldKind(f);
    if (kind == Dataset::Number) {
        const std::optional<QVariant> n = Dataset::number(text);
        if (!n)
            return std::nullopt;
        const QVariant wanted = *n;
        return Dataset::Predicate([f, wanted](const Dataset &d, int row) {
            const QVariant v = d.storedValue(row, f);
            return !v.isNull() && QVariant::compare(v, wanted) == QPartialOrdering::Equivalent;
        });
    }
    return Dataset::Predicate([f, text, kind, match](const Dataset &d, int row) {
        const QVariant v = d.storedValue(row, f);
        if (v.isNull())
            return false;
        const QString value = kind == Dataset::Text ? v.toString() : d.storedDisplayText(row, f);
        return match == TextMatch::Prefix ? value.startsWith(text, Qt::CaseSensitive) : value == text;
    });
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setContentsMargins(6, 0, 2, 0);
    return l;
}

} // namespace

BrowseStrip::Rules BrowseStrip::browseRules()
{
    Rules r;
    r.orderLabel = QStringLiteral("Sorrend");
    r.searchLabel = QStringLiteral("Keres");
    r.filterLabel = QStringLiteral("Szűrés");
    r.searchWidth = 153;
    r.offerHiddenColumns = true;
    r.search = browseSearch;
    r.filter = [](const Dataset &ds, const QString &field, const QString &text) {
        return typedFilter(ds, field, text, TextMatch::Prefix);
    };
    return r;
}

BrowseStrip::Rules BrowseStrip::editRules()
{
    Rules r;
    r.orderLabel = QStringLiteral("Sorrend:");
    r.searchLabel = QStringLiteral("Keresés:");
    r.filterLabel = QStringLiteral("Szűrés:");
    r.searchWidth = 177;
    r.maxLength = 255;
    // Where the edit base differs from the browse base on purpose: only visible columns are offered
    // for ordering, the search tries a whole number first, and the filter compares a text exactly
    // instead of by its beginning.
    r.offerHiddenColumns = false;
    r.search = editSearch;
    r.filter = [](const Dataset &ds, const QString &field, const QString &text) {
        return typedFilter(ds, field, text, TextMatch::Exact);
    };
    return r;
}

BrowseStrip::BrowseStrip(DatasetModel *model, const Rules &rules, QWidget *parent)
    : QWidget(parent), m_model(model), m_ds(model->dataset()), m_rules(rules)
{
    setObjectName(QStringLiteral("Panel5"));
    setFixedHeight(24);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);

    lblSorrend = label(rules.orderLabel, this);
    cbSorrend = new QComboBox(this);
    cbSorrend->setObjectName(QStringLiteral("cbSorrend"));
    cbSorrend->setEditable(false);
    cbSorrend->setFixedWidth(175);
    lblKeres = label(rules.searchLabel, this);
    edKeres = new QLineEdit(this);
    edKeres->setObjectName(QStringLiteral("edKeres"));
    edKeres->setFixedWidth(rules.searchWidth);
    edKeres->setMaxLength(rules.maxLength);
    lblSzuresAlap = label(rules.filterLabel, this);
    lblSzuresAlap->setObjectName(QStringLiteral("lblSzuresAlap"));
    edtSzures = new QLineEdit(this);
    edtSzures->setObjectName(QStringLiteral("edtSzures"));
    edtSzures->setFixedWidth(169);
    edtSzures->setMaxLength(rules.maxLength);
    edtSzures->setEnabled(false);
    cbSzurt = new QCheckBox(QStringLiteral("Szűrt"), this);
    cbSzurt->setObjectName(QStringLiteral("cbSzurt"));
    cbSzurt->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(lblSorrend), static_cast<QWidget *>(cbSorrend),
                       static_cast<QWidget *>(lblKeres), static_cast<QWidget *>(edKeres),
                       static_cast<QWidget *>(lblSzuresAlap), static_cast<QWidget *>(edtSzures),
                       static_cast<QWidget *>(cbSzurt)})
        row->addWidget(w);
    row->addStretch(1);

    connect(cbSorrend, &QComboBox::activated, this, [this] { guarded(this, [this] { cbSorrendChange(); }); });
    connect(edKeres, &QLineEdit::textChanged, this, [this] { guarded(this, [this] { edKeresChange(); }); });
    connect(edtSzures, &QLineEdit::textChanged, this, [this] { guarded(this, [this] { edtSzuresChange(); }); });
    // toggled, not clicked: unticking by code must switch filtering off too.
    connect(cbSzurt, &QCheckBox::toggled, this, [this] { guarded(this, [this] { cbSzurtClick(); }); });
}

void BrowseStrip::fillOrderList()
{
    cbSorrend->clear();
    listSorrend.clear();
    const QList<GridColumn> &columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].imOpen || (!columns[i].visible && !m_rules.offerHiddenColumns))
            continue;
        cbSorrend->addItem(m_model->columnTitle(i));
        listSorrend << columns[i].field;
    }
    cbSorrend->setCurrentIndex(-1);
}

void BrowseStrip::cbSorrendChange()
{
    const QString field = listSorrend.value(cbSorrend->currentIndex());
    if (!field.isEmpty())
        m_ds->setSql(ReplaceOrderLine(m_ds->sql(), field));
    m_ds->reopen();
    m_sorrendMezo = field;
    edKeres->clear();
    edtSzures->clear();
    cbSzurt->setChecked(false);
    // The filter of the previous column no longer applies to anything.
    m_ds->setFilter({});
    const bool chosen = !field.isEmpty();
    edtSzures->setEnabled(chosen);
    cbSzurt->setEnabled(chosen);
    if (chosen)
        edtSzuresChange();
}

void BrowseStrip::edKeresChange()
{
    if (m_sorrendMezo.isEmpty()) {
        ShowHiba(Konstansok->Szoveg(60));
        return;
    }
    m_rules.search(*m_ds, m_sorrendMezo, edKeres->text());
}

void BrowseStrip::edtSzuresChange()
{
    if (m_sorrendMezo.isEmpty())
        return;
    const std::optional<Dataset::Predicate> predicate = m_rules.filter(*m_ds, m_sorrendMezo, edtSzures->text());
    if (predicate)
        m_ds->setFilter(*predicate);
}

void BrowseStrip::cbSzurtClick() { m_ds->setFiltered(cbSzurt->isChecked()); }
