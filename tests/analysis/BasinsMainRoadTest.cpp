// The road from an example model to an EPS figure of its basins: newton.mod loaded
// through the main window, its three roots listed, the image computed, and the real
// gnuplot drawing it from the image data file.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "analysis/basins/TBasins.h"
#include "analysis/basins/TBoA.h"
#include "analysis/image/StringGrid.h"
#include "GnuplotSessionTest.h"
#include "output/TBasEPSform.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

namespace {

class BasinsMainRoadTest : public GnuplotSessionTest {};

// The file is read without text translation, so the model keeps its own line ends. A failed open
// is recorded as a test failure but does not return: the caller then gets an empty array and goes
// on with it.
QByteArray exampleModel(const char* name)
{
    QFile file(QStringLiteral(MERVIK_SOURCE_DIR "/models/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

}

TEST_F(BasinsMainRoadTest, TheBasinsOfNewtonsMethodBecomeAnEpsFigure)
{
    loadModel(exampleModel("newton.mod"), QStringLiteral("newton.mod"));
    forms().Form1->BasinofAttraction1->trigger();
    TBasins& dialog = *forms().Basins;
    StringGrid& domain = *dialog.DomainGrid;
    // Resolution 20 over [-2, 2] means 21 cells per axis, 0.2 apart.
    const char* axes[2][3] = {{"-2", "2", "20"}, {"-2", "2", "20"}};
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 3; ++column)
            domain.setCell(column, row, QString::fromLatin1(axes[row - 1][column - 1]));
    dialog.NumCycles->setValue(3);
    // A row holds the period, x and y, in the column order of the cycle grid.
    const char* roots[3][3] = {{"1", "1", "0"}, {"1", "-0.5", "0.866025403784439"}, {"1", "-0.5", "-0.866025403784439"}};
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column)
            dialog.CycleGrid->setCell(column, row, QString::fromLatin1(roots[row - 1][column - 1]));
    dialog.Button2->click();
    ASSERT_TRUE(forms().BoA->isVisible());
    // Column 20 is -2 + 20 * 0.2 = 2 and row 10 is 2 - 10 * 0.2 = 0, a start that Newton's method
    // takes to the root 1, listed first.
    EXPECT_EQ(forms().BoA->cellImage()->cellClass(20, 10), 1) << "x = 2 on the real axis";

    forms().BoA->CreateEPS1->trigger();
    TBasEPSform& eps = *forms().BasEPSform;
    ASSERT_TRUE(eps.isVisible());
    EXPECT_EQ(eps.MinX->text(), "-2");
    EXPECT_EQ(eps.MaxY->text(), "2");
    const QString figure = tempPath(QStringLiteral("newton.eps"));
    // The answer to the file dialog has to be waiting before the click that asks for it.
    recording.answerFile(figure);
    eps.Button2->click();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    // gnuplot runs as its own process, so the figure may be finished some time after the click
    // returns.
    const QByteArray written = waitForEps(figure);
    ASSERT_FALSE(written.isEmpty()) << "gnuplot wrote no EPS file";
    EXPECT_TRUE(written.startsWith("%!PS-Adobe-2.0 EPSF-2.0\n"));
    // colorimage is PostScript's operator for a colour raster, so the cells went into the figure
    // as a picture.
    EXPECT_TRUE(written.contains("colorimage"));
}
