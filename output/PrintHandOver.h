// What a plot window hands the print preview: the picture to print, the preview image
// and the default axis labels of Print Options.
#pragma once

#include <QImage>
#include <QPicture>
#include <QString>
#include <optional>

#include "output/core/PrintLabels.h"

struct PrintHandOver {
    PrintSource source = PrintSource::None;
    QPicture picture;            // a line plot's vector picture
    QImage bitmap;               // a basin window's picture
    bool printBitmap = false;    // print the bitmap rather than the picture
    QImage preview;              // what the page drawing shows
    std::optional<AxisLabels> labels;   // nothing: Print Options keeps its texts
};
