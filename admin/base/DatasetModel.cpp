/*
 * Adapts a Dataset to a Qt table model. Each aboutToReset and reset pair from the dataset becomes
 * a model reset, during which the map from columns to fields is rebuilt. afterScroll repaints the
 * vertical header sections of the old and new current row, so the row indicator follows the
 * cursor.
 */
#include "admin/base/DatasetModel.h"

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_ds(dataset)
{
    connect(m_ds, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    // An open can change the field list, so the column map is rebuilt before the view reads again.
    // The indicator starts over because the old row number no longer means anything.
    connect(m_ds, &Dataset::reset, this, [this] {
        m_indicatorRow = -1;
        mapFields();
        endResetModel();
    });
    connect(m_ds, &Dataset::afterScroll, this, &DatasetModel::currentMoved);
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    mapFields();
    endResetModel();
}

void DatasetModel::mapFields()
{
    // A column whose field the dataset lacks maps to -1; its cells are empty and left-aligned.
    m_fieldOf.clear();
    for (const GridColumn &c : m_columns)
        m_fieldOf << m_ds->fieldIndex(c.field);
}

QString DatasetModel::columnTitle(int column) const
{
    const GridColumn &c = m_columns.at(column);
    return c.title.isEmpty() ? m_ds->displayLabel(c.field) : c.title;
}

int DatasetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_ds->rowCount(); }

int DatasetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const int field = m_fieldOf[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return m_ds->displayText(index.row(), field);
    case Qt::TextAlignmentRole:
        return m_ds->fieldKind(field) == Dataset::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                         : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? columnTitle(section) : QString();
    // The row indicator: an arrow at the current row.
    return section == m_ds->currentRow() ? QStringLiteral("▶") : QString();
}

void DatasetModel::currentMoved()
{
    const int old = m_indicatorRow;
    m_indicatorRow = m_ds->currentRow();
    // The old row is checked against the current row count because it may lie past the end after
    // the rows shrank.
    if (old >= 0 && old < rowCount())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (m_indicatorRow >= 0)
        emit headerDataChanged(Qt::Vertical, m_indicatorRow, m_indicatorRow);
}
