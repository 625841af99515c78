// The main window: enabling by model, closing the model, the switches and exit.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QToolBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "analysis/objects/Tmanifform1.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TAbout.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"
#include "stepping/TNoiseForm.h"

namespace fs = std::filesystem;

using MainWindowTest = SessionTest;

namespace {

// Drives the main window through its actions and checks what follows in the shared model state, in
// the other windows and in what the recording fixture collected. Tests fill state() by hand or
// trigger an action, then read enabled flags, visibility, titles and the status panel. The window
// is looked up through forms() at each call, so later steps of a test see what earlier ones left
// behind. Answers to questions go into recording.confirmAnswers before the action that asks.
TForm1& mainWindow() { return *forms().Form1; }

}

TEST_F(MainWindowTest, EnablingDependsOnTheNumberOfVariables)
{
    struct Case {
        int variables;
        bool phasePlot;
        bool graphicalAnalysis;
    };
    for (const Case& c : {Case{1, false, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.variables);
        TForm1& f = mainWindow();
        // Enabling leaves commands on that were on before. Without this reset the second pass,
        // with two variables, would still find the graphical analysis enabled from the first pass
        // and fail.
        f.DisableModelCommands();
        // EnableModelCommands reads the count, so it has to be set first: 1 gives the graphical
        // analysis without the phase plot, 2 the reverse.
        state().NumVariables = c.variables;
        f.EnableModelCommands();
        for (QAction* phase : {f.PhasePlot1, f.ToolPhasePlot, f.PhasePlot2})
            EXPECT_EQ(phase->isEnabled(), c.phasePlot);
        for (QAction* graphical : {f.VessinAnalysis1, f.ToolGraphAna})
            EXPECT_EQ(graphical->isEnabled(), c.graphicalAnalysis);
        for (QAction* always : {f.TimeSeries1, f.ToolTimeSeries, f.TimeSeries2, f.BifurcationDiagram1, f.Change1,
                                f.Close1, f.DataSeries1, f.Load1, f.Store1, f.AddNoise1, f.Parameters3})
            EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
        // The leading blanks belong to the panel text and are compared too.
        EXPECT_EQ(f.statusPanel(0), QStringLiteral("   Noise Off"));
    }
}

// The first call, with two variables, enables the phase plot; the second, with one, adds the
// graphical analysis. Both are on at the end, which neither count gives alone, so a caller who
// wants an exact set has to disable first.
TEST_F(MainWindowTest, EnablingOnlyEnables)
{
    TForm1& f = mainWindow();
    state().NumVariables = 2;
    f.EnableModelCommands();
    state().NumVariables = 1;
    f.EnableModelCommands();
    EXPECT_TRUE(f.PhasePlot1->isEnabled()) << "stays enabled from the two-variable model";
    EXPECT_TRUE(f.VessinAnalysis1->isEnabled());
}

TEST_F(MainWindowTest, EnablingSwitchesNoiseOff)
{
    // The flag and both check boxes start switched on, so the checks below show that each was
    // reset.
    state().NoiseEnabled = true;
    forms().NoiseForm->CheckBox1->setChecked(true);
    forms().NoiseForm->fix_rnd->setChecked(true);
    mainWindow().EnableModelCommands();
    EXPECT_FALSE(state().NoiseEnabled);
    EXPECT_FALSE(forms().NoiseForm->CheckBox1->isChecked());
    EXPECT_FALSE(forms().NoiseForm->fix_rnd->isChecked());
}

// Closing resets the kind, the variable and parameter counts and the file name, but leaves the
// arrays and NumAuxPlotVars as they were. A filled VariableNames[1] therefore says nothing about
// whether a model is in use; ModelKind and NumVariables do.
TEST_F(MainWindowTest, CloseModelKeepsAuxiliaryVariablesNamesAndValues)
{
    ModelState& s = state();
    s.ModelKind = ModelKindDiscrete;
    s.NumVariables = 2;
    s.NumParameters = 3;
    s.NumAuxPlotVars = 1;
    s.VariableNames[1] = "x";
    s.InitialValues[1] = 0.25L;
    s.ModelFileName = "/m/a.mod";
    mainWindow().setWindowTitle(QStringLiteral("Mervik - a"));
    // trigger() does nothing on a disabled action, so Close1 has to be enabled before it is
    // triggered. It also makes the later check of TimeSeries1 see a real switch from on to off.
    mainWindow().EnableModelCommands();
    mainWindow().Close1->trigger();

    EXPECT_EQ(s.ModelKind, ModelKindNone);
    EXPECT_EQ(s.NumVariables, 0);
    EXPECT_EQ(s.NumParameters, 0);
    EXPECT_EQ(s.NumAuxPlotVars, 1);
    EXPECT_EQ(s.VariableNames[1], "x");
    EXPECT_EQ(s.InitialValues[1], 0.25L);
    EXPECT_TRUE(s.ModelFileName.empty());
    EXPECT_EQ(mainWindow().windowTitle(), QStringLiteral("Mervik"));
    EXPECT_FALSE(mainWindow().TimeSeries1->isEnabled());
    EXPECT_FALSE(forms().Parameters->showmodel->isEnabled());
    // A null QString compares equal to an empty one, so this means that the panel has no text.
    EXPECT_EQ(mainWindow().statusPanel(0), QString());
}

TEST_F(MainWindowTest, CloseModelClosesTheVisibleAnalysisWindows)
{
    auto* settings = reinterpret_cast<QWidget*>(forms().timeform2);
    auto* objects = reinterpret_cast<QWidget*>(forms().manifform1);
    settings->show();
    objects->show();
    mainWindow().CloseModel();
    EXPECT_FALSE(settings->isVisible());
    EXPECT_TRUE(objects->isVisible()) << "the iterating-objects window is not among them";
}

TEST_F(MainWindowTest, QuasiModalSwitchHasNoNestingCount)
{
    QWidget* windows[] = {&mainWindow(), reinterpret_cast<QWidget*>(forms().timeform)};
    DisableAllWindows();
    DisableAllWindows();
    for (QWidget* window : windows)
        EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(reinterpret_cast<QWidget*>(forms().manifform1)->isEnabled() == false)
        << "the iterating-objects window keeps its own state (created disabled)";
    // One call undoes both calls above. With a nesting count the windows would still be disabled
    // here.
    EnableAllWindows();
    for (QWidget* window : windows)
        EXPECT_TRUE(window->isEnabled());
}

TEST_F(MainWindowTest, DisabledWindowIgnoresTheWindowSystemsClose)
{
    auto* timeform = reinterpret_cast<QWidget*>(forms().timeform);
    timeform->show();
    timeform->setEnabled(false);
    closeFromWindowSystem(timeform);
    EXPECT_TRUE(timeform->isVisible());

    // With this answer waiting, a question would be accepted and the window would close. An empty
    // list and a visible window together show that the close was dropped before the question.
    recording.confirmAnswers = {true};
    DisableAllWindows();
    closeFromWindowSystem(&mainWindow());
    EXPECT_TRUE(recording.confirmations().isEmpty()) << "a disabled main window does not even ask";
    EXPECT_TRUE(mainWindow().isVisible());

    // DisableAllWindows has disabled this window again. Once it is enabled, the same close hides
    // it, so it was the disabled state that held it open above.
    timeform->setEnabled(true);
    closeFromWindowSystem(timeform);
    EXPECT_FALSE(timeform->isVisible());
}

TEST_F(MainWindowTest, ViewTogglesStayInStepInBothMenus)
{
    TForm1& f = mainWindow();
    struct Toggle {
        QAction* item;
        QAction* twin;
        QToolBar* bar;
    };
    for (const Toggle& t : {Toggle{f.Standard1, f.Standard2, f.StandardToolBar},
                            Toggle{f.Parameters2, f.Parameters1, f.ParameterToolBar},
                            Toggle{f.Plot2, f.Plot3, f.plottoolbar}, Toggle{f.Basics3, f.Basics2, f.BasicToolBar}}) {
        SCOPED_TRACE(t.item->objectName().toStdString());
        EXPECT_TRUE(t.item->isChecked());
        EXPECT_TRUE(t.twin->isChecked());
        // isVisible() is true only while the parent window is shown too, so the main window has to
        // be on screen already.
        EXPECT_TRUE(t.bar->isVisible());
        // The item hides the bar and the twin brings it back, so each menu is tried once and both
        // check marks have to follow the other's action.
        t.item->trigger();
        EXPECT_FALSE(t.bar->isVisible());
        EXPECT_FALSE(t.item->isChecked());
        EXPECT_FALSE(t.twin->isChecked());
        t.twin->trigger();
        EXPECT_TRUE(t.bar->isVisible());
        EXPECT_TRUE(t.item->isChecked());
    }
}

TEST_F(MainWindowTest, ExitCancelKeepsEverything)
{
    const std::string file = state().TempDir + "merviks1.tmp";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the exit is tried. The name is appended directly because TempDir ends with a
    // separator.
    std::ofstream(file) << "1 2\r\n";
    recording.confirmAnswers = {false};
    mainWindow().Exit1->trigger();
    EXPECT_EQ(recording.confirmations(), QStringList{QStringLiteral("Exit Mervik?")});
    EXPECT_TRUE(mainWindow().isVisible());
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(MainWindowTest, ExitOkRemovesExactlyTheTemporaryFiles)
{
    // This is a copy, so the checks after the exit do not depend on what happens to the state.
    const std::string folder = state().TempDir;
    std::ofstream(folder + "merviks1.tmp") << "1 2\r\n";
    std::ofstream(folder + "mervikgp.tmp") << "plot\r\n";
    recording.confirmAnswers = {true};
    mainWindow().Exit1->trigger();
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_FALSE(fs::exists(folder)) << "the private folder goes with its files";

}

TEST_F(MainWindowTest, AboutBoxLocksTheOtherWindowsUntilItCloses)
{
    TAbout* about = forms().About;
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"OK", [about] { about->Ok->click(); }},
        {"Escape",
         [about] {
             QApplication::setActiveWindow(about);   // offscreen, showing activates nothing
             QTest::keyClick(about->Ok, Qt::Key_Escape);
         }},
        {"close box", [about] { closeFromWindowSystem(about); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        // The box is opened anew for each way of closing it, so the windows have to be enabled
        // again and the box hidden before the next pass can mean anything.
        mainWindow().About1->trigger();
        EXPECT_TRUE(about->isVisible());
        EXPECT_FALSE(mainWindow().isEnabled());
        EXPECT_FALSE(reinterpret_cast<QWidget*>(forms().timeform)->isEnabled());
        close();
        EXPECT_FALSE(about->isVisible());
        EXPECT_TRUE(mainWindow().isEnabled()) << "every way of closing enables the windows again";
    }
}

TEST_F(MainWindowTest, LinksAndHelpDocumentsOpenThroughTheDesktop)
{
    forms().About->LUAClick();
    forms().About->Label18Click();
    mainWindow().UserManual1->trigger();
    mainWindow().AdvancedPaperpleasecite1->trigger();
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(recording.openedDocuments.size(), 4);
    EXPECT_EQ(recording.openedDocuments[0], QStringLiteral("https://www.lua.org/"));
    EXPECT_EQ(recording.openedDocuments[2], QDir::current().absoluteFilePath(QStringLiteral("MervikManual.pdf")));
    EXPECT_EQ(recording.openedDocuments[3], QDir::current().absoluteFilePath(QStringLiteral("MervikArticle.pdf")));
}
