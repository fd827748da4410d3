#pragma once
// The table model of a Dataset: one column per grid column of the layout (hidden ones included, so
// that the order list can offer them), the row indicator in the vertical header.
#include "admin/base/Dataset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One grid column as a layout describes it.
struct GridColumn {
    QString field;         // the dataset field it shows
    QString title;         // empty: the field's display label
    int width = 64;        // pixels
    bool visible = true;
    bool imOpen = false;   // kept out of the order list
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_ds; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // The caption of a column: its own title, else its field's display label.
    QString columnTitle(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void currentMoved();
    void mapFields();

    Dataset *m_ds;
    QList<GridColumn> m_columns;
    QList<int> m_fieldOf;   // dataset field index per column
    int m_indicatorRow = -1;
};
