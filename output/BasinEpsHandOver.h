// What a basin window hands the EPS dialog of the basin images, once it has written its
// picture into the image data file: the domain of the picture.
#pragma once

#include <QString>

struct BasinEpsHandOver {
    QString minX;   // left edge
    QString maxX;   // right edge
    QString minY;   // bottom edge
    QString maxY;   // top edge
};
