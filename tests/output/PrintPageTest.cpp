// What the print preview prints: the chosen picture (the bitmap with Tag 1, else the
// vector picture, never the preview image) in its rectangle on the printable area,
// painted onto an image and printed into a real PDF file; and what a missing printer
// leaves as it was.
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPushButton>

#include "PdfText.h"
#include "SessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/PagePrinting.h"
#include "output/Tprintform.h"
#include "platform/Printing.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"

namespace {

// A hand-over whose three pictures have colours of their own: the vector picture red,
// the bitmap green, the preview image blue.
PrintHandOver colouredHandOver(bool printBitmap)
{
    PrintHandOver handOver;
    handOver.source = PrintSource::TimePlot;
    {
        QPainter painter(&handOver.picture);
        painter.fillRect(QRect(0, 0, 200, 100), Qt::red);
    }
    handOver.picture.setBoundingRect(QRect(0, 0, 200, 100));
    handOver.bitmap = QImage(2, 2, QImage::Format_RGB32);
    handOver.bitmap.fill(Qt::green);
    handOver.printBitmap = printBitmap;
    handOver.preview = QImage(4, 4, QImage::Format_RGB32);
    handOver.preview.fill(Qt::blue);
    return handOver;
}

// The hand-over printed onto a white page of 2100 x 2970 pixels, ten to the millimetre,
// whose device takes that many dots per inch (a printer's resolution, or a screen's).
QImage printedOnto(const PrintHandOver& handOver, const PageRectMM& rect, int dpi = 254)
{
    QImage page(2100, 2970, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    drawPrintedPicture(painter, page.size(), rect, handOver);
    return page;
}

class PrintPageTest : public SessionTest {
protected:
    Tprintform* preview() { return forms().printform; }

    // Printer Setup, answered by choosing a PDF file.
    void choosePdf(const QString& path)
    {
        recording.printerAnswer = [path](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        };
        preview()->Button1->click();
        recording.printerAnswer = nullptr;
    }

    // The time-series window of the logistic map, drawn.
    Ttimeform* timeSeriesWindow()
    {
        loadModel("x=0.1\r\na=3.7\r\n\r\nd\r\nx=a*x*(1-x)\r\n");
        forms().Form1->TimeSeries1->trigger();
        forms().timeform2->Button1->click();
        return forms().timeform;
    }
};

}

TEST(PagePrinting, PrintsTheChosenPictureIntoItsRectangle)
{
    struct Case {
        const char* label;
        bool printBitmap;
        int dpi;
        QColor expected;
    };
    const Case cases[] = {
        {"Tag 1: the bitmap", true, 254, Qt::green},
        {"the vector picture", false, 254, Qt::red},
        {"the vector picture at a printer's 1200 dpi", false, 1200, Qt::red},
        {"the vector picture at a screen's 96 dpi", false, 96, Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QImage page = printedOnto(colouredHandOver(c.printBitmap), PageRectMM{}, c.dpi);
        // 30 mm from the left and the top, 100 mm square: pixels 300 .. 1299.
        for (const QPoint inside : {QPoint(300, 300), QPoint(1299, 1299), QPoint(800, 800)})
            EXPECT_EQ(page.pixelColor(inside), c.expected) << inside.x() << "," << inside.y();
        for (const QPoint outside : {QPoint(299, 800), QPoint(800, 299), QPoint(1300, 800), QPoint(800, 1300)})
            EXPECT_EQ(page.pixelColor(outside), QColor(Qt::white)) << outside.x() << "," << outside.y();
    }
}

TEST(PagePrinting, APositionBeyondThePageIsPrintedAsItStands)
{
    // Width 200 at X 30: the picture runs past the page's right edge, cut by the area.
    const QImage page = printedOnto(colouredHandOver(false), PageRectMM{30, 0, 200, 100});
    EXPECT_EQ(page.pixelColor(299, 500), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(300, 500), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(2099, 500), QColor(Qt::red));
}

TEST_F(PrintPageTest, OkPrintsTheLinePlotsVectorPictureIntoAPdf)
{
    Ttimeform* plot = timeSeriesWindow();
    plot->printItem->trigger();
    ASSERT_TRUE(preview()->isVisible());
    const QString pdf = tempPath("plot.pdf");
    choosePdf(pdf);
    EXPECT_TRUE(preview()->isVisible()) << "Printer Setup prints nothing";

    preview()->PagePOK->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(preview()->isVisible());
    EXPECT_TRUE(forms().Form1->isEnabled());
    EXPECT_TRUE(plot->isEnabled());
    EXPECT_EQ(preview()->handOver().source, PrintSource::None);

    // The page holds the plot's tick labels as text, and no image: never the preview bitmap.
    const QString text = pdfText(pdf);
    for (const char* tick : {"100", "200", "0.5"})
        EXPECT_TRUE(text.contains(QLatin1String(tick))) << tick << " in " << text.toStdString();
    EXPECT_EQ(pdfImageCount(pdf), 0);
}

TEST_F(PrintPageTest, ABitmapHandOverPrintsTheBitmap)
{
    preview()->printFrom(colouredHandOver(true));
    const QString pdf = tempPath("basin.pdf");
    choosePdf(pdf);
    preview()->PagePOK->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(pdfImageCount(pdf), 1);
    EXPECT_FALSE(preview()->handOver().printBitmap) << "Tag goes back to 0";
}

TEST_F(PrintPageTest, WithoutAPrinterTheMessageLeavesEverythingAsItWas)
{
    Ttimeform* plot = timeSeriesWindow();
    // What Qt makes of a system without printers: PDF output with no file chosen.
    sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    sharedPrinter().setOutputFileName(QString());
    plot->printItem->trigger();
    preview()->PagePOK->click();
    EXPECT_EQ(recording.errors(), QStringList{"There is no default printer currently selected"});
    EXPECT_TRUE(preview()->isVisible());
    EXPECT_FALSE(forms().Form1->isEnabled());
    EXPECT_FALSE(plot->isEnabled());
    EXPECT_EQ(preview()->handOver().source, PrintSource::TimePlot);

    // A PDF file chosen afterwards prints.
    const QString pdf = tempPath("late.pdf");
    choosePdf(pdf);
    recording.clear();
    preview()->PagePOK->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    EXPECT_FALSE(preview()->isVisible());
}
