// The frame's family of commands in the time-series window: pictures saved and read
// back by independent readers, the clipboard copies, the print and EPS hand-overs, the
// colours, the grid and the mouse position.
#include <algorithm>
#include <functional>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "analysis/plot/PlotColours.h"
#include "output/Tprintform.h"
#include "output/TTSEPSform.h"
#include "platform/metafile/Metafile.h"
#include "platform/core/NumberText.h"
#include "platform/plot/PlotWidget.h"
#include "platform/core/TextFile.h"
#include "shell/core/ModelState.h"
#include "SeriesPoints.h"
#include "TimeSeriesFixture.h"
#include "shell/core/Recompute.h"
#include "shell/TModelstring.h"

namespace {

// The texts of an SVG file's text elements.
QSet<QString> svgTexts(const QString& svg)
{
    // A set is used because the converters may write the texts in another order or more than once;
    // only which texts appear is compared.
    QSet<QString> texts;
    // The text may stand plain or inside a CDATA section. The capture stops at the next angle
    // bracket or closing square bracket, so both forms give the same string.
    const QRegularExpression text(QStringLiteral("<text\\b[^>]*>\\s*(?:<!\\[CDATA\\[)?([^<\\]]*)"));
    for (const auto& match : text.globalMatch(svg))
        texts << match.captured(1).trimmed();
    // Elements that hold only blanks are trimmed to nothing and would otherwise count as one more
    // text.
    texts.remove(QString());
    return texts;
}

// The most points of one path or polyline of the SVG drawn with this stroke (the
// readers write it as an attribute or as a style).
int longestStroke(const QString& svg, const QString& strokeMarker)
{
    const QRegularExpression element(QStringLiteral("<(?:path|polyline)\\b([^>]*)>"));
    // The word boundary keeps the end of an id attribute from being taken for a path's d
    // attribute.
    const QRegularExpression points(QStringLiteral("\\b(?:d|points)=\"([^\"]*)\""));
    // Command letters and separators are skipped and only the numbers counted. A number with an
    // exponent would count as two.
    const QRegularExpression number(QStringLiteral("-?[0-9]+(?:\\.[0-9]+)?"));
    int longest = 0;
    for (const auto& match : element.globalMatch(svg)) {
        if (!match.captured(1).contains(strokeMarker))
            continue;
        int numbers = 0;
        for (auto it = number.globalMatch(points.match(match.captured(1)).captured(1)); it.hasNext(); it.next())
            ++numbers;
        // Two numbers make one point: a path that moves to 1,2 and draws to 3,4 has four numbers
        // and so two points. This holds for straight lines given by full coordinate pairs, not for
        // curves.
        longest = std::max(longest, numbers / 2);
    }
    return longest;
}

class LinePlotCommandsTest : public TimeSeriesTest {
protected:
    void SetUp() override
    {
        // The base class sets up the session first; the model and the run below rely on it.
        TimeSeriesTest::SetUp();
        loadModel(SteadyCountingModel);
        runDiscrete(20, 100, 1);  // t = 100 .. 120
    }

    PlotWidget& graph() { return *window()->graph; }

    // Runs a converter that writes an SVG file and returns its text.
    QString convert(const QString& program, const QStringList& arguments, const QString& svgPath)
    {
        // The converters are separate programs that must be on the search path. The checks here do
        // not stop the test, because the fatal ones of GoogleTest cannot be used in a function
        // that returns a value.
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(readFile(svgPath));
    }
};

}

TEST_F(LinePlotCommandsTest, SaveAsWritesEachFormatStraightIntoItsFile)
{
    // A known text is put on the clipboard first, so the last check can show that saving did not
    // pass through it.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    const QString bmp = tempPath("plot.bmp");
    const QString emf = tempPath("plot.emf");
    const QString wmf = tempPath("plot.wmf");
    // The answer is queued before the command asks for it. Its second part is the chosen filter,
    // counted from 1, and it selects the format written.
    recording.answerFile(bmp, 1);
    window()->saveAsItem->trigger();
    recording.answerFile(emf, 2);
    window()->saveAsItem->trigger();
    recording.answerFile(wmf, 3);
    window()->saveAsItem->trigger();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();

    const FileDialogRequest& request = recording.fileRequests.back();
    EXPECT_EQ(request.filter, "Bitmap file (*.bmp);;Enhanced Metafile (*.emf);;Windows Metafile (*.wmf)");
    // The dialog offered the bitmap first again, although the request before this one was answered
    // with the second filter.
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.defaultSuffix, "bmp");
    EXPECT_EQ(request.initialFolder.toStdString(), state().WorkDir);

    const QImage image(bmp, "BMP");
    EXPECT_EQ(image.size(), graph().size());
    // Both images are brought to one pixel format because QImage's comparison also looks at the
    // format, not only at the colours.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), graph().toImage().convertToFormat(QImage::Format_RGB32));

    // The tick labels that the plot draws, as Qt's own SVG of the picture holds them.
    const QSet<QString> ticks = svgTexts(QString::fromUtf8(pictureToSvg(graph().toPicture(), graph().size())));
    // This guards the comparisons below: if the reference set were empty, a converted file without
    // any text would match it.
    EXPECT_TRUE(ticks.contains("100") && ticks.contains("120")) << QStringList(ticks.values()).join(" ").toStdString();
    // The readers find the same texts and the series' line through all its points.
    const int points = window()->series(1).count();
    ASSERT_EQ(points, 21);
    const QString emfSvg = tempPath("emf.svg");
    const QString fromEmf = convert("emf2svg-conv", {"-i", emf, "-o", emfSvg}, emfSvg);
    EXPECT_EQ(svgTexts(fromEmf), ticks);
    // The whole series has to arrive as one line of 21 points. Drawn as separate segments, its
    // longest stroke would have only two.
    EXPECT_EQ(longestStroke(fromEmf, QStringLiteral("stroke=\"#0000FF\"")), points);
    const QString wmfSvg = tempPath("wmf.svg");
    const QString fromWmf = convert("wmf2svg", {"-o", wmfSvg, wmf}, wmfSvg);
    EXPECT_EQ(svgTexts(fromWmf), ticks);
    // This reader names the colour inside a style, where the other writes a hexadecimal attribute,
    // so the marker differs.
    EXPECT_EQ(longestStroke(fromWmf, QStringLiteral("stroke:blue")), points);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's clipboard");
}

TEST_F(LinePlotCommandsTest, APictureFileThatCannotBeCreatedEndsTheCommandWithItsMessage)
{
    // The folder named here is never created, so opening the file fails for each of the three
    // formats.
    const std::pair<const char*, int> formats[] = {{"missing/plot.bmp", 1}, {"missing/plot.emf", 2},
                                                   {"missing/plot.wmf", 3}};
    qsizetype shown = 0;
    for (const auto& [name, filter] : formats) {
        recording.answerFile(tempPath(name), filter);
        window()->saveAsItem->trigger();
        // Exactly one more message must appear per attempt. The check is fatal because the next
        // line takes the last entry of the list.
        ASSERT_EQ(recording.errors().size(), ++shown) << name;
        const QString message = recording.errors().last();
        EXPECT_TRUE(message.contains(name) && message.contains("No such file or directory"))
            << message.toStdString();
    }
}

TEST_F(LinePlotCommandsTest, TheCopiesReplaceTheClipboard)
{
    window()->copyBitmapItem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), graph().size());
    window()->copyMetafileItem->trigger();
    // The clipboard owns this object, so the pointer is good only until the contents are replaced.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    for (const char* format : {"image/emf", "image/x-emf", "image/svg+xml"})
        EXPECT_FALSE(copied->data(QString::fromLatin1(format)).isEmpty()) << format;
    // The plot has not changed since the copy, so making the metafile again must give the same
    // bytes.
    EXPECT_EQ(copied->data("image/emf"), pictureToEmf(graph().toPicture(), graph().size()));
}

TEST_F(LinePlotCommandsTest, PrintHandsTheVectorPictureToThePreview)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    window()->printItem->trigger();
    const PrintHandOver& handOver = forms().printform->handOver();
    // The picture covers the whole widget, axes and margins included, not just the field inside
    // the axes.
    EXPECT_EQ(handOver.picture.boundingRect(), graph().rect());
    EXPECT_FALSE(handOver.printBitmap);
    EXPECT_TRUE(handOver.bitmap.isNull());
    EXPECT_EQ(handOver.source, PrintSource::TimePlot);
    // The labels are optional, so they are checked before the two lines that read through them.
    ASSERT_TRUE(handOver.labels);
    EXPECT_EQ(handOver.labels->x, "time");
    EXPECT_EQ(handOver.labels->y, "x");
    EXPECT_TRUE(forms().printform->isVisible());
    // While the preview is open, neither the main window nor the plot window takes input.
    EXPECT_FALSE(forms().Form1->isEnabled());
    EXPECT_FALSE(window()->isEnabled());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(LinePlotCommandsTest, CreateEpsHandsOverTheSeriesAndTheRangesShown)
{
    control<QAction>(window(), "settings")->trigger();
    dialog()->scaling.ManScal->click();
    dialog()->scaling.scminy->setText("-1.5");
    dialog()->scaling.scmaxy->setText("1e20");
    dialog()->Button1->click();
    TTSEPSform& eps = *forms().TSEPSform;
    // A value other than the expected 0 is put in first, so the check shows that the command sets
    // the tag.
    eps.Tag = 7;
    window()->createEpsItem->trigger();
    EXPECT_EQ(eps.Tag, 0);
    // Series 1 has points: its row shows and its file is written; the empty ones do not.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(eps.LS[k]->isHidden(), k != 1) << k;
    const std::string written = readTextFile(state().SeriesTempFile[1]);
    // The file has one line per point, and the run from 100 to 120 in steps of 1 has 21.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 21);
    EXPECT_EQ(eps.MinX->text(), "100");
    EXPECT_EQ(eps.MaxX->text(), "120");
    EXPECT_EQ(eps.MinY->text(), "-1.5");
    // The bound was typed as 1e20 and comes back with a capital E: the form shows the number
    // formatted anew, not the text as typed.
    EXPECT_EQ(eps.MaxY->text(), "1E20");
}

TEST_F(LinePlotCommandsTest, TheEpsRangesShowFifteenDigitsWhole)
{
    window()->createEpsItem->trigger();
    TTSEPSform& eps = *forms().TSEPSform;
    ASSERT_TRUE(eps.isVisible());
    eps.resize(1, 1);  // as small as its layout lets it be
    // The new size and the layout have to take effect before the width of the fields is judged.
    QCoreApplication::processEvents();
    for (QLineEdit* range : {eps.MinX, eps.MaxX, eps.MinY, eps.MaxY}) {
        // The samples have 15 significant digits. The two with a minus sign are the longest at 21
        // characters, one through its exponent and the other through its leading zeros.
        for (const char* text : {"2.51036826186675E23", "-2.51036826186675E-23", "-0.000123456789012345"})
            EXPECT_TRUE(showsWhole(range, QString::fromLatin1(text))) << range->objectName().toStdString() << " " << text;
    }
}

TEST_F(LinePlotCommandsTest, ARunThatBlowsUpKeepsTheAxisOfTheValuesItReached)
{
    // x' = a x with a = 1E100: 1, 1E100, 1E200, 1E300, then the step overflows.
    loadModel("x=1\r\na=1E100\r\n\r\nd\r\nx=a*x\r\n");
    runDiscrete(10, 0, 1);
    // The fourth value is 1E300. The next would be 1E400, beyond the largest double of about
    // 1.8E308, so the run ends with four points.
    ASSERT_EQ(window()->data()->count(), 4);
    EXPECT_TRUE(window()->label1->isVisible()) << "Overflow";
    EXPECT_EQ(graph().leftAxis().min(), 1);
    // The upper end is 1E200 although the series also holds the point at 1E300.
    EXPECT_EQ(graph().leftAxis().max(), 1e200);
    // The time axis keeps the length that was asked for, 10, although the values stop at t = 3.
    EXPECT_EQ(graph().bottomAxis().max(), 10);
}

TEST_F(LinePlotCommandsTest, TheColoursComeFromTheSharedDialogs)
{
    // The answers are used up in this order, one per dialog; the empty one stands for Cancel.
    recording.colourAnswers = {QColor(Qt::yellow), QColor(Qt::green), std::nullopt};
    window()->backgroundColourItem->trigger();
    EXPECT_EQ(graph().color(), QColor(Qt::yellow));
    EXPECT_EQ(graph().fieldColor(), QColor(Qt::yellow));
    // The choice is also stored in the shared colours, not only in this window's plot.
    EXPECT_EQ(plotColours().GraphBGC.Color, QColor(Qt::yellow));

    window()->lineColourItem->trigger();
    // This is a reference to the series itself, so it also shows what the later commands do to it.
    const PlotSeries& current = window()->series(1);
    EXPECT_EQ(current.lineAttr().color, QColor(Qt::green));
    EXPECT_EQ(current.pointAttr().brushColor, QColor(Qt::green));
    EXPECT_EQ(window()->series(2).lineAttr().color, QColor(Qt::red)) << "only the current series";
    EXPECT_EQ(recording.colourRequests.back(), QColor(Qt::blue)) << "the line dialog starts blue";

    window()->lineColourItem->trigger();  // cancelled
    EXPECT_EQ(current.lineAttr().color, QColor(Qt::green));
}

TEST_F(LinePlotCommandsTest, ShowGridTogglesTheGridOfTheLabelledAxes)
{
    EXPECT_EQ(window()->gridItem->objectName(), "showgrid");
    // The order matters: the grid starts hidden, so the first trigger shows it and the second
    // hides it.
    for (bool shown : {true, false}) {
        window()->gridItem->trigger();
        EXPECT_EQ(window()->gridItem->isChecked(), shown);
        EXPECT_EQ(graph().leftAxis().gridVisible(), shown);
        EXPECT_EQ(graph().bottomAxis().gridVisible(), shown);
    }
}

TEST_F(LinePlotCommandsTest, TheMousePositionShowsThePlotCoordinates)
{
    // The pixel lies off the centre by different amounts in x and y, so swapped or mirrored
    // coordinates would give other texts.
    const QPoint pixel = graph().fieldRect().center() + QPoint(17, -9);
    QTest::mouseMove(graph().childAt(pixel), pixel);
    // The result is empty for a place without a value, so it may be read directly only because
    // this pixel is inside the field.
    const QPointF value = *graph().valueAt(pixel);
    EXPECT_EQ(window()->statusPanel(0).toStdString(), formatGeneral(value.x(), 8));
    EXPECT_EQ(window()->statusPanel(1).toStdString(), formatGeneral(value.y(), 8));
    EXPECT_GT(value.x(), 100);
    EXPECT_LT(value.x(), 120);
}

TEST_F(LinePlotCommandsTest, ADragToTheLeftUndoesTheZoomWithoutRecomputingAndTheRangesFollow)
{
    TTSEPSform& eps = *forms().TSEPSform;
    // The EPS form serves as a read-out of the ranges shown. It is closed each time so that the
    // plot window can be used again.
    const auto epsRanges = [&] {
        window()->createEpsItem->trigger();
        const QStringList ranges{eps.MinX->text(), eps.MaxX->text(), eps.MinY->text(), eps.MaxY->text()};
        eps.close();
        return ranges.join(QLatin1Char(' ')).toStdString();
    };
    // Press, moves and release all go to the child found at the starting point, as a real drag
    // would, even if the end lies over something else.
    const auto drag = [&](QPoint from, QPoint to) {
        QWidget* target = graph().childAt(from);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(target, (from + to) / 2);
        QTest::mouseMove(target, to);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
    };
    const std::string unzoomed = epsRanges();
    const std::vector<double> times = xs(*window()->data());
    const std::vector<double> values = ys(*window()->data());
    const QRect field = graph().fieldRect();
    // A drag to the right zooms in, here to the part between one quarter and one half of the field
    // in both directions.
    drag(field.topLeft() + QPoint(field.width() / 4, field.height() / 4), field.center());
    // If the zoom had not happened, the undo below would prove nothing, so the test stops here.
    ASSERT_NE(epsRanges(), unzoomed);

    // A recompute would start from this value and give other points.
    state().InitialValues[1] = 1000;
    const QPoint end = field.topLeft() + QPoint(field.width() / 8, field.height() / 8);
    // The drag runs from three quarters of the width back to one eighth. It is the leftward
    // direction that undoes the zoom, not the size of the rectangle.
    drag(field.center() + QPoint(field.width() / 4, 0), end);
    EXPECT_EQ(xs(*window()->data()), times);
    EXPECT_EQ(ys(*window()->data()), values);
    EXPECT_EQ(epsRanges(), unzoomed);
    const QPointF mouse = *graph().valueAt(end);
    EXPECT_EQ(window()->statusPanel(0).toStdString(), formatGeneral(mouse.x(), 8));
    EXPECT_EQ(window()->statusPanel(1).toStdString(), formatGeneral(mouse.y(), 8));
    // One eighth of the way along 100 .. 120 is about 102.5. On the zoomed axis of about 105 ..
    // 110 the same pixel would read about 105.6, so the limit of 105 tells the two scales apart.
    EXPECT_LT(mouse.x(), 105) << "near the start of t = 100 .. 120";
}

TEST_F(LinePlotCommandsTest, TheMousePositionIsForgottenWhenThePlotIsRecomputedOrTheModelChanges)
{
    // The plot's report of a mouse move (the real mouse is tested above).
    auto moveMouse = [&] {
        emit graph().mouseMoved(QPointF(105, 0.5));
        // A fatal check leaves only this small function, not the test. It makes sure there is a
        // read-out to forget; otherwise empty panels would pass below.
        ASSERT_FALSE(window()->statusPanel(0).isEmpty());
        ASSERT_FALSE(window()->statusPanel(1).isEmpty());
    };
    auto forgotten = [&] { return window()->statusPanel(0).isEmpty() && window()->statusPanel(1).isEmpty(); };
    const struct {
        const char* name;
        // The actions are stored, not run, when the table is built, so each one takes place in its
        // own round of the loop.
        std::function<void()> change;
    } changes[] = {
        {"settings OK", [&] { dialog()->Button1->click(); }},
        {"recompute after Accept", [&] { RecomputeAfterParameterChange(state(), RecomputeCode::TimeSeries); }},
        {"model editor OK", [&] { forms().Modelstring->Button2->click(); }},
        {"Load Model", [&] { loadModel(SteadyCountingModel); }},
    };
    for (const auto& c : changes) {
        // An earlier change may have closed the window, so a new run brings it back before the
        // mouse is moved.
        if (!window()->isVisible())
            runDiscrete(20, 100, 1);
        moveMouse();
        c.change();
        EXPECT_TRUE(forgotten()) << c.name;
    }

    moveMouse();
    window()->resize(window()->size() + QSize(20, 10));
    EXPECT_FALSE(forgotten()) << "a resize keeps the read-out until the mouse moves";
}

TEST_F(LinePlotCommandsTest, AResizeOfTheWindowRedrawsItsPlotOnce)
{
    // Events still waiting from the set-up are handled first, so that their repaints are not
    // counted as the resize's.
    QCoreApplication::processEvents();
    const int before = graph().replotCount();
    window()->resize(window()->size() + QSize(40, 30));
    QCoreApplication::processEvents();
    // The count must rise by exactly one: none would leave the old picture in the new size, and
    // two would mean the plot is drawn twice.
    EXPECT_EQ(graph().replotCount(), before + 1);
}
