// The domain grid of the basin dialogs.
#include "analysis/image/DomainGrid.h"

#include "analysis/image/StringGrid.h"

namespace {

// Builds, fills and reads the grid in which the two axes of an image are typed. Filling writes
// titles every time but defaults only into empty value cells, so typed texts survive a refill.
// Reading converts the texts without checking ranges or whether the minimum lies below the
// maximum.
constexpr int HorizontalRow = 1;
constexpr int VerticalRow = 2;

void setDefault(StringGrid& grid, int column, int row, const QString& text)
{
    if (grid.cell(column, row).isEmpty())
        grid.setCell(column, row, text);
}

ImageAxis axisIn(const StringGrid& grid, int row)
{
    ImageAxis axis;
    axis.minimum = cellReal(grid, 1, row);
    axis.maximum = cellReal(grid, 2, row);
    axis.resolution = cellInteger(grid, 3, row);
    return axis;
}

}

StringGrid* makeDomainGrid()
{
    // The grid is created without a parent, so the caller has to place it in one or delete it.
    auto* grid = new StringGrid("DomainGrid", 4, 3);
    const int widths[] = {64, 107, 115, 99};
    for (int column = 0; column < 4; ++column)
        grid->setColumnWidth(column, widths[column]);
    return grid;
}

void fillDomainGrid(StringGrid& grid, const QString& horizontalTitle, const QString& verticalTitle,
                    QSize imageControl)
{
    grid.setCell(0, 0, QStringLiteral("Domain"));
    grid.setCell(1, 0, QStringLiteral("Minimum"));
    grid.setCell(2, 0, QStringLiteral("Maximum"));
    grid.setCell(3, 0, QStringLiteral("Resolution"));
    const int resolutions[] = {imageControl.width(), imageControl.height()};
    for (int row : {HorizontalRow, VerticalRow}) {
        setDefault(grid, 1, row, QStringLiteral("0"));
        setDefault(grid, 2, row, QStringLiteral("1.4"));
        // Rows count from 1 and the array from 0: row 1 takes the width, row 2 the height.
        setDefault(grid, 3, row, QString::number(resolutions[row - 1]));
    }
    // Titles are overwritten even when set, so a refill can rename the axes.
    setDomainTitle(grid, HorizontalRow, horizontalTitle);
    setDomainTitle(grid, VerticalRow, verticalTitle);
}

void setDomainTitle(StringGrid& grid, int row, const QString& title) { grid.setCell(0, row, title); }

ImageDomain readDomainGrid(const StringGrid& grid)
{
    ImageDomain domain;
    domain.horizontal = axisIn(grid, HorizontalRow);
    domain.vertical = axisIn(grid, VerticalRow);
    return domain;
}
