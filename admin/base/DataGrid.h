#pragma once
// The data-aware grid: a read-only table over a DatasetModel whose current row is the dataset's
// current row in both directions (a click moves the dataset, a move of the dataset moves the grid).
// A grid that takes several selected rows selects none when the dataset moves: only the user does.
// Columns take their widths and visibility from the model's grid columns; a column is never narrower
// than its title, so that every title shows whole in the grid's font.
#include <QTableView>

class DatasetModel;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setDatasetModel(DatasetModel *model);
    DatasetModel *datasetModel() const { return m_model; }

private:
    void applyColumns();
    int titleWidth(int column) const;
    void followDataset();

    DatasetModel *m_model = nullptr;
    bool m_following = false;
};
