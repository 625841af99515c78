// The cells of a basin image without a window: their coordinates, the domains that can
// be divided into cells, and the two kinds of file an image is written to.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

#include "analysis/image/core/CellImage.h"
#include "analysis/image/core/ImageFiles.h"
#include "BasinImageTestSupport.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "RefusalCheck.h"

namespace {

// Reads the colours of a freshly constructed ModelState. It returns them by value, so a test may
// change single entries of its copy without touching another test.
CellColours defaultColours() { return cellColoursOf(ModelState()); }

}

TEST(BasinImageCoreTest, TheTopRowCarriesTheDomainsMaximum)
{
    // The resolution counts steps, not cells: 4 steps from -1 to 3 give 5 columns with an XStep of
    // 1, and 5 steps from 10 to 20 give 6 rows with a YStep of 2.
    const CellImage image(domainOf(-1, 3, 4, 10, 20, 5), 1, defaultColours());
    EXPECT_EQ(image.columns(), 5);
    EXPECT_EQ(image.rows(), 6);
    EXPECT_EQ(image.XStep, 1);
    EXPECT_EQ(image.YStep, 2);
    EXPECT_EQ(image.x(0), -1);
    EXPECT_EQ(image.x(4), 3);
    // Rows count downwards from the maximum, so y(5) is 20 - 5 * 2 = 10, while columns count
    // upwards from the minimum.
    EXPECT_EQ(image.y(0), 20);
    EXPECT_EQ(image.y(5), 10);
    // No class has been set yet, so even the last cell, column 4 in row 5, must already hold the
    // blank state.
    EXPECT_EQ(image.cellClass(4, 5), NotComputed);
    EXPECT_EQ(image.colour(4, 5), WinWhite) << "a cell not computed is blank";
}

TEST(BasinImageCoreTest, DomainsThatCannotBeDividedIntoCellsAreRefused)
{
    struct Case {
        ImageDomain domain;
        const char* message;   // nullptr: accepted
    };
    // Each count is the resolution plus one, so 9999 gives 10000 x 10000 = 100000000 cells, twice
    // the limit. With 2147483647 the count no longer fits a 32-bit int, and the message must still
    // show 2147483648. Twice 1e4932 overflows a long double and twice 1e308 overflows a double,
    // whereas 1.6e308, the width of the last case, still fits one.
    const Case cases[] = {
        {domainOf(0, 1, 1, 0, 1, 1), nullptr},
        {domainOf(1, 0, 3, 5, 5, 2), nullptr},   // reversed and empty ranges are images too
        {domainOf(0, 1, 0, 0, 1, 10), "The resolution must be at least 1."},
        {domainOf(0, 1, 10, 0, 1, -4), "The resolution must be at least 1."},
        {domainOf(0, 1, 9999, 0, 1, 9999),
         "An image of 10000 x 10000 cells is too large: at most 50000000 cells can be computed."},
        {domainOf(0, 1, 2147483647, 0, 1, 2147483647),
         "An image of 2147483648 x 2147483648 cells is too large: at most 50000000 cells can be computed."},
        {domainOf(-1e4932L, 1e4932L, 10, 0, 1, 10), "The domain is too wide to be divided into cells."},
        // Bounds that a dialog reads (both within the double range) whose width is not: the
        // mouse read-out, the image data file and the EPS ranges work in doubles.
        {domainOf(-1e308L, 1e308L, 10, 0, 1, 10), "The domain is too wide to be divided into cells."},
        {domainOf(0, 1, 10, 1e308L, -1e308L, 10), "The domain is too wide to be divided into cells."},
        {domainOf(-8e307L, 8e307L, 10, 0, 1, 10), nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> refusal = validateImageDomain(c.domain);
        EXPECT_TRUE(refusesWith(refusal, c.message));
    }
}

TEST(BasinImageCoreTest, TheImageDataFileListsEveryCellColumnByColumnFromTheTop)
{
    // One step along each axis gives two columns and two rows, at 0 and 1.4, so four cells are
    // enough for one of each class set below.
    CellImage image(domainOf(0, 1.4L, 1, 0, 1.4L, 1), 2, defaultColours());
    image.setCellClass(0, 0, 1);               // red
    image.setCellClass(0, 1, Divergence);      // black
    image.setCellClass(1, 0, NonConvergence);  // white
    image.setCellClass(1, 1, 2);               // blue
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("mervikdata.tmp")).toStdString();
    writeImageDataFile(path, image);
    // The column is the outer loop and y falls within it. Numbers that are not negative keep a
    // space where the minus sign would stand, which makes two spaces between the coordinates, and
    // each line ends in CR LF.
    EXPECT_EQ(readTextFile(path),
              " 0.00000000000000E+0000  1.40000000000000E+0000 255 0 0\r\n"
              " 0.00000000000000E+0000  0.00000000000000E+0000 0 0 0\r\n"
              " 1.40000000000000E+0000  1.40000000000000E+0000 255 255 255\r\n"
              " 1.40000000000000E+0000  0.00000000000000E+0000 0 0 255\r\n");
}

TEST(BasinImageCoreTest, ColoursAreTheOnesOfTheRunAndMixedColoursKeepTheirBytes)
{
    CellColours colours = defaultColours();
    colours.cycles[1] = 0x123456;   // Windows layout: red 0x56, green 0x34, blue 0x12
    colours.divergence = 0x00FF80;
    // The right column is never given a class, yet its two cells must appear in the file too, as
    // white.
    CellImage image(domainOf(-2, 2, 1, -1, 1, 1), 1, colours);
    image.setCellClass(0, 0, 1);
    image.setCellClass(0, 1, Divergence);
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("data")).toStdString();
    writeImageDataFile(path, image);
    EXPECT_EQ(readTextFile(path),
              "-2.00000000000000E+0000  1.00000000000000E+0000 86 52 18\r\n"
              "-2.00000000000000E+0000 -1.00000000000000E+0000 128 255 0\r\n"
              " 2.00000000000000E+0000  1.00000000000000E+0000 255 255 255\r\n"
              " 2.00000000000000E+0000 -1.00000000000000E+0000 255 255 255\r\n");
}

TEST(BasinImageCoreTest, AClassFileHoldsTheCellsOfThatClassEvenWhenColoursAreShared)
{
    // Cycles 2 and 3 are both blue by default; each class keeps its own cells.
    CellImage image(domainOf(0, 2, 2, 0, 1, 1), 3, defaultColours());
    // The first index is the column, the second the row from the top. Class 2 is therefore at the
    // top left (0, 1) and the bottom right (2, 0), which are the two lines its file must hold.
    const CellClass classes[3][2] = {{2, 3}, {3, Divergence}, {NonConvergence, 2}};
    for (int px = 0; px < 3; ++px)
        for (int py = 0; py < 2; ++py)
            image.setCellClass(px, py, classes[px][py]);
    QTemporaryDir folder;
    const auto fileOf = [&](CellClass cls) {
        const std::string path = folder.filePath(QStringLiteral("class%1.dat").arg(cls)).toStdString();
        writeClassFile(path, image, cls);
        return readTextFile(path);
    };
    EXPECT_EQ(fileOf(2), " 0.00000000000000E+0000  1.00000000000000E+0000\r\n"
                         " 2.00000000000000E+0000  0.00000000000000E+0000\r\n");
    EXPECT_EQ(fileOf(3), " 0.00000000000000E+0000  0.00000000000000E+0000\r\n"
                         " 1.00000000000000E+0000  1.00000000000000E+0000\r\n");
    EXPECT_EQ(fileOf(Divergence), " 1.00000000000000E+0000  0.00000000000000E+0000\r\n");
    // No cell is of class 1, so its file has no lines at all, not even a heading.
    EXPECT_EQ(fileOf(1), "");
}

TEST(BasinImageCoreTest, AFileThatCannotBeWrittenThrowsTheFileSystemsMessage)
{
    const CellImage image(domainOf(0, 1, 1, 0, 1, 1), 1, defaultColours());
    // Both writers must report the missing folder by throwing; a caller gets no return value to
    // test.
    EXPECT_THROW(writeImageDataFile("/nonexistent-folder/mervikdata.tmp", image), FileError);
    EXPECT_THROW(writeClassFile("/nonexistent-folder/cycle.dat", image, 1), FileError);
}

TEST(BasinImageCoreTest, BothFilesOfALargeImageHoldTheTextsOfEachCellsOwnValues)
{
    // Every line composed from its own cell's values, as the files were first written:
    // the texts made once per column and per class must be those of every cell.
    CellColours colours = defaultColours();
    colours.cycles[1] = 0x123456;
    colours.cycles[3] = 0x00FF80;
    colours.nonConvergence = 0x7F7F7F;
    // 38 columns by 53 rows, with steps that are not round numbers and ranges that cross zero, so
    // that the texts differ in sign, exponent and last digits.
    CellImage image(domainOf(-2.5L, 1e-7L, 37, -3e5L, 1.4L, 52), 4, colours);
    unsigned seed = 12345;
    for (int px = 0; px < image.columns(); ++px) {
        for (int py = 0; py < image.rows(); ++py) {
            seed = seed * 1103515245 + 12345;
            // The unsigned product wraps in a defined way, so each run gets the same pattern. The
            // high bits are used because the low ones of such a generator repeat quickly. The cast
            // to int comes before the subtraction, since an unsigned 0 - 2 would wrap; the classes
            // run from -2 to 4.
            image.setCellClass(px, py, static_cast<CellClass>(static_cast<int>(seed >> 16) % 7 - 2));
        }
    }
    std::string data;
    std::string classOne;
    for (int px = 0; px < image.columns(); ++px) {
        for (int py = 0; py < image.rows(); ++py) {
            const std::string point = formatDefaultReal(image.x(px)) + ' ' + formatDefaultReal(image.y(py));
            const Rgb rgb = rgbOf(image.colour(px, py));
            data += point + ' ' + std::to_string(rgb.red) + ' ' + std::to_string(rgb.green) + ' '
                    + std::to_string(rgb.blue) + "\r\n";
            // Chosen by class and not by colour, in the same order as the data lines.
            if (image.cellClass(px, py) == 1)
                classOne += point + "\r\n";
        }
    }
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("data")).toStdString();
    writeImageDataFile(path, image);
    EXPECT_EQ(readTextFile(path), data);
    // This goes over the longer data file at the same path, so any old text left behind would show
    // in the comparison.
    writeClassFile(path, image, 1);
    EXPECT_EQ(readTextFile(path), classOne);
}
