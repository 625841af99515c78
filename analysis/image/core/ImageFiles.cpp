// Writing basin images into text files, a column at a time (an image may hold millions
// of cells).
#include "analysis/image/core/ImageFiles.h"

#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"

namespace {

// Writes the lines that line() adds for each cell, handing them over a column at a time.
template <typename Line>
void writeCells(const std::string& path, const CellImage& image, Line line)
{
    SafeFileWriter file(path);
    std::string column;
    for (int px = 0; px <= image.XResolution; ++px) {
        column.clear();
        for (int py = 0; py <= image.YResolution; ++py)
            line(column, px, py);
        file.write(column);
    }
    file.commit();
}

void appendPoint(std::string& text, const CellImage& image, int px, int py)
{
    text += formatDefaultReal(image.x(px));
    text += ' ';
    text += formatDefaultReal(image.y(py));
}

}

void writeImageDataFile(const std::string& path, const CellImage& image)
{
    writeCells(path, image, [&image](std::string& text, int px, int py) {
        const Rgb rgb = rgbOf(image.colour(px, py));
        appendPoint(text, image, px, py);
        text += ' ' + std::to_string(rgb.red) + ' ' + std::to_string(rgb.green) + ' ' + std::to_string(rgb.blue)
                + "\r\n";
    });
}

void writeClassFile(const std::string& path, const CellImage& image, CellClass cls)
{
    writeCells(path, image, [&image, cls](std::string& text, int px, int py) {
        if (image.cellClass(px, py) != cls)
            return;
        appendPoint(text, image, px, py);
        text += "\r\n";
    });
}
