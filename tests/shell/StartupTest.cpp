// The program as it starts: the shared state, the folders and every window.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include "analysis/plot/PlotColours.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

using StartupTest = SessionTest;

namespace {

// Looked up through forms() at each call, so no test here keeps a reference of its own.
TForm1& mainWindow() { return *forms().Form1; }

}

// These values must hold before a model is loaded. The model arrays are read from slot 1, where
// the first variable and the first parameter sit.
TEST_F(StartupTest, StartValuesOfTheSharedState)
{
    const ModelState& s = state();
    EXPECT_EQ(s.NumVariables, 1);
    EXPECT_EQ(s.NumParameters, 1);
    EXPECT_EQ(s.NumAuxPlotVars, 0);
    EXPECT_EQ(s.ModelKind, ModelKindNone);
    EXPECT_EQ(s.InitialValues[1], 0);
    EXPECT_EQ(s.ParameterValues[1], 0);
    // The L suffix matters where long double is wider than double: 0.01 has no exact binary form,
    // so a start value rounded to double would not compare equal.
    EXPECT_EQ(s.RungeKuttaStepSize, 0.01L);
    EXPECT_TRUE(s.ModelIsDiscrete);
    EXPECT_FALSE(s.NoiseEnabled);
    EXPECT_EQ(s.NoiseVariable, 1);
    EXPECT_EQ(s.NoiseCounter, 0);
    EXPECT_EQ(s.NoiseInterval, 0);
    EXPECT_EQ(s.NoiseDistribution, NoiseNormal);
    EXPECT_EQ(s.CycleColors[1], 0x0000FFu);
    EXPECT_EQ(s.CycleColors[2], 0xFF0000u);
    EXPECT_EQ(s.CycleColors[100], 0xFF0000u);
    EXPECT_EQ(s.NonConvergenceColor, 0xFFFFFFu);
    EXPECT_EQ(s.DivergenceColor, 0u);
    EXPECT_TRUE(s.ShowAxisNumbers);
    EXPECT_FALSE(s.ComputationAborted);
    EXPECT_FALSE(s.StopRequested);
}

TEST_F(StartupTest, FoldersAndTemporaryFiles)
{
    const ModelState& s = state();
    // currentPath() gives no closing slash, but both state folders end with one, because file
    // names are appended to them directly, as in StartDir + "models/".
    const std::string current = QDir::currentPath().toStdString() + "/";
    EXPECT_EQ(s.WorkDir, current);
    EXPECT_EQ(s.StartDir, current);

    const QFileInfo temp(QString::fromStdString(s.TempDir));
    ASSERT_TRUE(temp.isDir());
    // For a path such as /tmp/mervik-ab/ fileName() is the part after the last slash, so it is
    // empty, and absolutePath() is /tmp/mervik-ab. The next checks therefore wrap absolutePath()
    // again to reach the folder's own name and rights.
    EXPECT_TRUE(temp.fileName().isEmpty()) << "TempDir ends with the separator";
    EXPECT_TRUE(QFileInfo(temp.absolutePath()).fileName().startsWith(QLatin1String("mervik-")));
    // Qt keeps the rights as hex digits: owner, user, group, other. The mask drops the owner digit
    // and the second term the user's, which leaves group and other. A folder with mode 755 would
    // give 0x055 and fail.
    EXPECT_EQ(QFileInfo(temp.absolutePath()).permissions() & 0x0777 & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              0) << "only the user may read the folder";
    EXPECT_EQ(s.SeriesTempFile[1], s.TempDir + "merviks1.tmp");
    EXPECT_EQ(s.SeriesTempFile[5], s.TempDir + "merviks5.tmp");
    EXPECT_EQ(s.GnuplotScriptFile, s.TempDir + "mervikgp.tmp");
    EXPECT_EQ(s.imageDataFile(), s.TempDir + "mervikdata.tmp");
    EXPECT_EQ(mainWindow().modelloadingdialog.initialFolder, QString::fromStdString(s.StartDir + "models/"));
}

TEST_F(StartupTest, MainWindowBeforeAnyModel)
{
    TForm1& f = mainWindow();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mervik"));
    EXPECT_EQ(f.statusPanel(0), QString());
    EXPECT_EQ(plotColours().GraphBGC.Color, QColor(Qt::white));
    EXPECT_EQ(plotColours().GraphLC.Color, QColor(Qt::blue));
    // An action missing from both lists is not checked, so a new menu entry or tool button has to
    // be added to one of them.
    for (QAction* enabled : {f.LoadModel1, f.BuildModel1, f.Exit1, f.ToolLoadModel, f.ToolBuildModel, f.Standard1,
                             f.Standard2, f.About1, f.UserManual1, f.AdvancedPaperpleasecite1})
        EXPECT_TRUE(enabled->isEnabled()) << enabled->objectName().toStdString();
    for (QAction* disabled : {f.EditModel1, f.SaveModel1, f.Close1, f.Change1, f.TimeSeries1, f.PhasePlot1,
                              f.DataSeries1, f.AddNoise1, f.ToolSaveModel, f.ToolEdit, f.ToolTimeSeries,
                              f.ToolStatistics, f.TimeSeries2, f.Parameters3})
        EXPECT_FALSE(disabled->isEnabled()) << disabled->objectName().toStdString();
}

TEST_F(StartupTest, AllWindowsExistHiddenWithTheirNames)
{
    QStringList names;
    // Qt also reports menus and unnamed helper widgets as top-level, so these are left out, as is
    // the main window, which is visible at the start.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->objectName().isEmpty() && window->isWindow() && window->objectName() != QLatin1String("Form1")
            && !window->inherits("QMenu"))
            names << window->objectName();
    // Qt promises no order for topLevelWidgets(), so both lists are sorted. A window created twice
    // still fails the comparison, as its name then appears twice.
    names.sort();
    QStringList expected = {"Computing", "Parameters", "Build", "Seriesinfo", "VarSet", "NoiseForm", "Sheet",
                            "Basins", "BoA", "PerCycles", "BoC", "About", "Modelstring", "mainbifurc",
                            "bifsettings", "delay2Dmain", "delay2dsettings", "plot2Dmain", "form2dsettings",
                            "timeform", "timeform2", "printform", "printform2", "granform", "granform2", "grafanit",
                            "LuyapunovSet", "LuyapunovPlot", "TSEPSform", "gpedit", "BasEPSform", "manifit",
                            "manifform1", "manifsettings"};
    expected.sort();
    EXPECT_EQ(names, expected);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (expected.contains(window->objectName())) {
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        }
    }
}

TEST_F(StartupTest, OtherWindowsAreParentlessAndStayAboveTheMainWindow)
{
    // A widget has a window handle only once its native window exists.
    QWindow* mainHandle = mainWindow().windowHandle();
    ASSERT_NE(mainHandle, nullptr);
    int windows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->inherits("MervikWindow"))
            continue;
        ++windows;
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->parentWidget(), nullptr) << "disabling one window must not disable another";
        // Showing the window creates its native window; before that windowHandle() may be null and
        // there would be no transient parent to look at.
        window->show();
        ASSERT_NE(window->windowHandle(), nullptr);
        // Build alone has no transient parent, so it may go behind the main window.
        const bool ordinary = window->objectName() == QLatin1String("Build");
        EXPECT_EQ(window->windowHandle()->transientParent(), ordinary ? nullptr : mainHandle);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint) << "not above other programs";
        window->hide();
    }
    // Guards against a loop that checks nothing: if the class name no longer matched, each window
    // would be skipped. The number equals the length of the name list in the test above.
    EXPECT_EQ(windows, 34);
}
