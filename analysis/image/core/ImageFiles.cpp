// Writing basin images into text files, a column at a time (an image may hold millions
// of cells).
#include "analysis/image/core/ImageFiles.h"

#include <array>
#include <limits>

#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"

namespace {

// Writes the lines that line() adds for each cell, handing them over a column at a time.
// A column's x is the same in each of its lines: its text is made once, and each line
// gets it with the column's number.
template <typename Line>
void writeCells(const std::string& path, const CellImage& image, Line line)
{
    SafeFileWriter file(path);
    std::string column;
    std::string x;
    for (int px = 0; px <= image.XResolution; ++px) {
        column.clear();
        x.clear();
        appendDefaultReal(x, image.x(px));
        for (int py = 0; py <= image.YResolution; ++py)
            line(column, x, px, py);
        file.write(column);
    }
    file.commit();
}

void appendPoint(std::string& text, const std::string& x, const CellImage& image, int py)
{
    text += x;
    text += ' ';
    appendDefaultReal(text, image.y(py));
}

// The end of each image data line, " red green blue" and CR LF, of every class a cell
// may hold: made when a class first shows, since an image has few classes and many
// cells.
class ColourTexts {
public:
    explicit ColourTexts(const CellImage& image) : m_image(image) {}

    const std::string& of(CellClass cls)
    {
        std::string& text = m_texts[static_cast<std::size_t>(cls - std::numeric_limits<CellClass>::min())];
        if (text.empty()) {
            const Rgb rgb = rgbOf(m_image.classColour(cls));
            text = ' ' + std::to_string(rgb.red) + ' ' + std::to_string(rgb.green) + ' ' + std::to_string(rgb.blue)
                   + "\r\n";
        }
        return text;
    }

private:
    const CellImage& m_image;
    std::array<std::string, 1 << (8 * sizeof(CellClass))> m_texts;
};

}

void writeImageDataFile(const std::string& path, const CellImage& image)
{
    ColourTexts colours(image);
    writeCells(path, image, [&image, &colours](std::string& text, const std::string& x, int px, int py) {
        appendPoint(text, x, image, py);
        text += colours.of(image.cellClass(px, py));
    });
}

void writeClassFile(const std::string& path, const CellImage& image, CellClass cls)
{
    writeCells(path, image, [&image, cls](std::string& text, const std::string& x, int px, int py) {
        if (image.cellClass(px, py) != cls)
            return;
        appendPoint(text, x, image, py);
        text += "\r\n";
    });
}
