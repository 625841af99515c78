// The spreadsheet's grid contents, formatted when shown.
#include "analysis/spreadsheet/SheetTableModel.h"

#include "platform/core/NumberText.h"

namespace {

// Serves the spreadsheet's cells to the view from three sources: the header texts, the user's
// edits, and the numbers of the last fill, which are turned into text on request. showRun replaces
// all three and resizes the grid; after that data and setData translate the view's 0-based rows
// into grid rows, where row 0 is the header. Row and column counts change only between Qt's begin
// and end calls, so an attached view stays in step.
constexpr int ValueDigits = 7;

}

SheetTableModel::SheetTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    for (int column = 0; column < m_columns; ++column)
        m_header << QString();
}

QString SheetTableModel::cell(int column, int row) const
{
    // Row m_rows itself is valid because row 0 is the header: with 99 data rows the grid rows run
    // from 0 to 99.
    if (column < 0 || column >= m_columns || row < 0 || row > m_rows)
        return QString();
    if (row == 0)
        return m_header[column];
    // An edit hides the computed text of its cell; the number in the run stays unchanged.
    const auto edit = m_edits.constFind(key(column, row));
    return edit != m_edits.constEnd() ? *edit : computedText(column, row);
}

QString SheetTableModel::computedText(int column, int row) const
{
    const bool written = row <= m_run.rowsWritten;
    // With 4 rows written and an overflow, row 5 shows its time and "Overflow" in the other
    // columns, and row 6 onwards is empty.
    const bool marked = m_run.overflow && row == m_run.rowsWritten + 1;
    if (!written && !marked)
        return QString();
    if (column == 0)
        return QString::number(m_run.time(row));
    if (marked)
        return QStringLiteral("Overflow");
    return QString::fromStdString(formatGeneral(m_run.value(row, column), ValueDigits));
}

void SheetTableModel::showRun(SheetRun run, const QStringList& names)
{
    const int columns = run.variables + 1;
    const int dataRows = run.settings.iterations;
    // Nothing of the old fill may be asked for cells that it never had.
    m_run = SheetRun();
    m_edits.clear();
    resizeGrid(columns, dataRows);
    m_run = std::move(run);
    m_header = QStringList{QStringLiteral("Time")} + names;
    // The header must have exactly one entry per column, since cell and headerData index it after
    // checking against m_columns only.
    m_header.resize(m_columns);
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    // The resize signals cover only rows and columns added or removed; this one refreshes the
    // cells that were there before.
    emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

// Resizing through insertions and removals keeps the widths the user gave the columns.
void SheetTableModel::resizeGrid(int columns, int dataRows)
{
    if (dataRows > m_rows) {
        // Qt expects the first and last new index, both inclusive: growing from 99 to 150 rows
        // inserts 99 to 149.
        beginInsertRows(QModelIndex(), m_rows, dataRows - 1);
        m_rows = dataRows;
        endInsertRows();
    } else if (dataRows < m_rows) {
        beginRemoveRows(QModelIndex(), dataRows, m_rows - 1);
        m_rows = dataRows;
        endRemoveRows();
    }
    if (columns > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        m_columns = columns;
        // Done before endInsertColumns, because a view may ask for the new headers as soon as that
        // signal arrives.
        m_header.resize(columns);
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        m_columns = columns;
        m_header.resize(columns);
        endRemoveColumns();
    }
}

int SheetTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int SheetTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant SheetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.column(), index.row() + 1);
}

bool SheetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    m_edits.insert(key(index.column(), index.row() + 1), value.toString());
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns)
        return QVariant();
    return m_header[section];
}
