// The two kinds of text file that a basin image is written to: the image data file that
// the EPS script draws, and one data file per class of cells.
#pragma once

#include <string>

#include "analysis/image/core/CellImage.h"

// One line per cell, column by column (x ascending) and within a column from the top
// (y descending): x and y in the default real form, then the red, green and blue bytes of
// the cell's colour, separated by one blank each; CR LF line ends. Throws FileError when
// the file cannot be written (an existing file then keeps its bytes).
void writeImageDataFile(const std::string& path, const CellImage& image);

// The cells of class cls, in the same order: x and y in the default real form separated
// by one blank, CR LF line ends. Throws FileError as above.
void writeClassFile(const std::string& path, const CellImage& image, CellClass cls);
