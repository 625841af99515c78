// The spreadsheet's grid contents: a header row over the rows of the last fill, whose
// numbers become text only when the grid shows them, and the user's own edits.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include "analysis/spreadsheet/core/SheetCore.h"

// The grid counts as a string grid does: column 0 the time, row 0 the header (which the
// view shows as its header, so the model's row i is the grid's row i + 1).
class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetTableModel(QObject* parent = nullptr);

    // The grid's size, header row included; at first 6 x 100 empty cells.
    int gridColumns() const { return m_columns; }
    int gridRows() const { return m_rows + 1; }
    // The text of grid cell (column, row), as the grid shows it.
    QString cell(int column, int row) const;

    // Sizes the grid to V + 1 columns and N + 1 rows and shows the fill: the header
    // ("Time" and the names), the rows written, the "Overflow" mark in the row that the
    // failed steps led to, and empty cells below it. Edits made before are dropped.
    void showRun(SheetRun run, const QStringList& names);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void resizeGrid(int columns, int dataRows);
    QString computedText(int column, int row) const;
    static quint64 key(int column, int row) { return (quint64(unsigned(row)) << 32) | unsigned(column); }

    int m_columns = 6;
    int m_rows = 99;                  // below the header row
    QStringList m_header;
    SheetRun m_run;
    QHash<quint64, QString> m_edits;  // by grid cell
};
