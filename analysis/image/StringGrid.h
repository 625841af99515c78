// An editable grid of texts as the basin dialogs use it: row 0 and column 0 are fixed
// titles, the other cells are typed into. Texts of rows and columns beyond the grid's
// current size are kept, so they are there again when it grows.
#pragma once

#include <QHash>
#include <QPair>
#include <QString>

#include "platform/TextGrid.h"

// Its columns take the width of their texts; it asks for room for eleven rows, the title
// row and ten more, and scrolls beyond them (100 cycles would not fit on a screen).
class StringGrid : public TextGrid {
    Q_OBJECT
public:
    StringGrid(const char* objectName, int columns, int rows);

    // The text of a cell (column first, as the dialogs count), also of one outside the
    // grid's current size; empty when none was set.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Changes the size; the texts of the cells that leave the grid are kept.
    void resizeKeeping(int columns, int rows);

private:
    void makeItem(int column, int row, const QString& text);
    void keepCellsOutside(int columns, int rows);
    void restoreKeptCells();

    QHash<QPair<int, int>, QString> m_kept;   // (column, row) outside the grid
};

// The real in a cell; a text that is not a number (an empty one included) or lies beyond
// the double range throws ConversionError.
long double cellReal(const StringGrid& grid, int column, int row);
// The integer in a cell; throws ConversionError likewise.
int cellInteger(const StringGrid& grid, int column, int row);
