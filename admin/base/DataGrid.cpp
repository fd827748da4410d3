#include "admin/base/DataGrid.h"

#include "admin/base/DatasetModel.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void DataGrid::setDatasetModel(DatasetModel *model)
{
    m_model = model;
    setModel(model);
    applyColumns();
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumns);
    connect(model->dataset(), &Dataset::afterScroll, this, &DataGrid::followDataset);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_following || !current.isValid())
            return;
        // The dataset follows the grid; its afterScroll must not move the grid again (a multi-row
        // selection would be lost).
        QScopedValueRollback guard(m_following, true);
        m_model->dataset()->setCurrentRow(current.row());
    });
    followDataset();
}

void DataGrid::applyColumns()
{
    const QList<GridColumn> &columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnHidden(i, !columns[i].visible);
        if (columns[i].visible)
            setColumnWidth(i, std::max(columns[i].width, titleWidth(i)));
    }
}

int DataGrid::titleWidth(int column) const
{
    // The width the header's own section size gives for the title, margins included; the header
    // centres its title and clips it at both ends in a narrower section.
    const QHeaderView *header = horizontalHeader();
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.orientation = Qt::Horizontal;
    opt.section = column;
    opt.text = m_model->columnTitle(column);
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
}

void DataGrid::followDataset()
{
    if (m_following)
        return;
    QScopedValueRollback guard(m_following, true);
    const int row = m_model->dataset()->currentRow();
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    const QModelIndex index = m_model->index(row, column);
    // In a grid of one selected row the current row is the selection. Where several rows can be
    // selected, the selection is what the user picked: a move of the dataset (opening, ordering,
    // a search) moves the current row and leaves no row selected.
    const QItemSelectionModel::SelectionFlags selection =
        selectionMode() == QAbstractItemView::SingleSelection
            ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
            : QItemSelectionModel::Clear;
    selectionModel()->setCurrentIndex(index, selection);
    scrollTo(index);
}
