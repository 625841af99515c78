// The basin dialogs' grids of texts.
#include "analysis/image/StringGrid.h"

#include <QHeaderView>

#include "platform/core/NumberText.h"

namespace {

// Keeps a cell's text in one of two places: the table's item while the cell lies inside the
// current size, m_kept while it lies beyond it. cell and setCell pick the place by the size, and
// resizeKeeping moves texts between the two, so a caller may set cells before the grid has grown
// to hold them. Items are created in makeItem, which locks the title cells. Callers count column
// first, the Qt table row first.
const QColor Teal(0, 128, 128);
constexpr int RowHeight = 16;
constexpr int ShownRows = 11;

bool isFixed(int column, int row) { return column == 0 || row == 0; }

}

StringGrid::StringGrid(const char* objectName, int columns, int rows) : TextGrid(rows, columns)
{
    setObjectName(QString::fromLatin1(objectName));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    setShownRows(ShownRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Teal);
    setPalette(colours);
    // m_kept is still empty here, so this call only creates the locked title cells.
    restoreKeptCells();
}

QString StringGrid::cell(int column, int row) const
{
    if (column < columnCount() && row < rowCount()) {
        const QTableWidgetItem* found = item(row, column);
        return found ? found->text() : QString();
    }
    return m_kept.value({column, row});
}

void StringGrid::setCell(int column, int row, const QString& text)
{
    if (column < columnCount() && row < rowCount())
        makeItem(column, row, text);
    else
        m_kept.insert({column, row}, text);
}

void StringGrid::makeItem(int column, int row, const QString& text)
{
    // An existing item only changes its text, so a title cell keeps its flags and background.
    if (QTableWidgetItem* existing = item(row, column)) {
        existing->setText(text);
        return;
    }
    auto* created = new QTableWidgetItem(text);
    if (isFixed(column, row)) {
        // Enabled alone, without the selectable and editable flags, shows a title normally but
        // keeps it from being selected or edited.
        created->setFlags(Qt::ItemIsEnabled);
        created->setBackground(palette().button());
    }
    setItem(row, column, created);
}

void StringGrid::resizeKeeping(int columns, int rows)
{
    // Must run before the counts change, because the table deletes the items it loses. From 5 rows
    // to 3, rows 3 and 4 go to m_kept, and growing back to 5 restores them.
    keepCellsOutside(columns, rows);
    setColumnCount(columns);
    setRowCount(rows);
    restoreKeptCells();
    updateGeometry();
}

void StringGrid::keepCellsOutside(int columns, int rows)
{
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (row >= rows || column >= columns)
                if (const QTableWidgetItem* leaving = item(row, column))
                    m_kept.insert({column, row}, leaving->text());
}

void StringGrid::restoreKeptCells()
{
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column) {
            const auto kept = m_kept.constFind({column, row});
            if (kept != m_kept.constEnd()) {
                makeItem(column, row, *kept);
                // Erased only after makeItem has read the text through the iterator. An entry left
                // behind would overwrite later edits at the next restore.
                m_kept.erase(kept);
            } else if (isFixed(column, row) && !item(row, column)) {
                makeItem(column, row, QString());   // so that a title cell cannot be typed into
            }
        }
}

long double cellReal(const StringGrid& grid, int column, int row)
{
    return parseRealInDoubleRange(grid.cell(column, row).toStdString());
}

int cellInteger(const StringGrid& grid, int column, int row)
{
    return parseInteger(grid.cell(column, row).toStdString());
}
