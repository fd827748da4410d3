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

std::optional<Dataset::Predicate> browseFilter(const Dataset &ds, const QString &field, const QString &text)
{
    if (text.isEmpty())
        return Dataset::Predicate();
    const int f = ds.fieldIndex(field);
    if (f < 0)
        return std::nullopt;
    switch (ds.fieldKind(f)) {
    case Dataset::Number: {
        const std::optional<QVariant> n = Dataset::number(text);
        if (!n)
            return std::nullopt;
        const QVariant wanted = *n;
        return Dataset::Predicate([f, wanted](const Dataset &d, int row) {
            const QVariant v = d.storedValue(row, f);
            return !v.isNull() && QVariant::compare(v, wanted) == QPartialOrdering::Equivalent;
        });
    }
    case Dataset::Text:
        return Dataset::Predicate([f, text](const Dataset &d, int row) {
            const QVariant v = d.storedValue(row, f);
            return !v.isNull() && v.toString().startsWith(text, Qt::CaseSensitive);
        });
    default:
        return Dataset::Predicate([f, text](const Dataset &d, int row) {
            const QVariant v = d.storedValue(row, f);
            return !v.isNull() && d.storedDisplayText(row, f).startsWith(text, Qt::CaseSensitive);
        });
    }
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
    r.filter = browseFilter;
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
