// The domain grid that both basin dialogs share: one row per axis with its title, its
// minimum, maximum and resolution.
#pragma once

#include <QSize>
#include <QString>

#include "analysis/image/core/CellImage.h"

class StringGrid;

// A grid of 4 columns and 3 rows, titled "Domain", "Minimum", "Maximum", "Resolution".
StringGrid* makeDomainGrid();

// Fills the header row and the row titles; a value cell that is empty gets its default:
// minimum "0", maximum "1.4", and as resolution the width (horizontal row) or height
// (vertical row) of the image control, one cell per pixel.
void fillDomainGrid(StringGrid& grid, const QString& horizontalTitle, const QString& verticalTitle,
                    QSize imageControl);

// Row 1 is the horizontal axis, row 2 the vertical one.
void setDomainTitle(StringGrid& grid, int row, const QString& title);

// The two axes: minimum, maximum and resolution of row 1, then of row 2. A cell that is
// not a number throws ConversionError.
ImageDomain readDomainGrid(const StringGrid& grid);
