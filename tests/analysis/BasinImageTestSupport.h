// Pieces the tests of the two basin images share: an image read back as a table of
// classes, and its domain written in one line.
#pragma once

#include <string>
#include <vector>

#include "analysis/image/core/CellImage.h"

// The classes of the image, one string per row from the top, one letter per cell: "D"
// divergence, "." non-convergence, " " not computed, "1".."9" and then "a".. for cycles.
inline std::vector<std::string> classRows(const CellImage& image)
{
    std::vector<std::string> rows;
    for (int py = 0; py <= image.YResolution; ++py) {
        std::string row;
        for (int px = 0; px <= image.XResolution; ++px) {
            const CellClass cls = image.cellClass(px, py);
            if (cls == Divergence)
                row += 'D';
            else if (cls == NonConvergence)
                row += '.';
            else if (cls == NotComputed)
                row += ' ';
            else if (cls <= 9)
                row += static_cast<char>('0' + cls);
            else
                row += static_cast<char>('a' + cls - 10);
        }
        rows.push_back(row);
    }
    return rows;
}

inline ImageDomain domainOf(long double xMin, long double xMax, int xResolution, long double yMin, long double yMax,
                            int yResolution)
{
    return {{xMin, xMax, xResolution}, {yMin, yMax, yResolution}};
}
