// The recompute after Accept: which branches run for a code and the visible windows, in
// which order, and what the dialog has done by the time they run.
#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "analysis/basins/TBoA.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/graphical/Tgranform.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/parameterbasins/TBoC.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/spreadsheet/TSheet.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "analysis/timeseries/Ttimeform.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"
#include "stepping/TNoiseForm.h"

namespace {

using B = RecomputeBranch;
// Marks a rule that holds for whatever code is passed. It lies outside the codes used in the
// cases, so it cannot match one by accident.
constexpr int AnyCode = -1;

// Each branch's condition as the windows install it: its window visible and the code
// its own; statistics and spreadsheet for any code; cycle finding without a window.
struct BranchRule {
    // Ties a position to the condition under which it should run, so that the expected lists can
    // be worked out from the table below.
    RecomputeBranch position;
    const char* name;
    int code;
    bool needsVisibleWindow;
};

// Listed in the order in which the branches are expected to run.
const BranchRule Rules[] = {
    {B::Bifurcation, "bifurcation", RecomputeCode::Bifurcation, true},
    {B::DelayPlot, "delay", RecomputeCode::DelayPlot, true},
    {B::TimeSeries, "time series", RecomputeCode::TimeSeries, true},
    {B::PhasePlot, "phase", RecomputeCode::PhasePlot, true},
    {B::Lyapunov, "lyapunov", RecomputeCode::Lyapunov, true},
    {B::Statistics, "statistics", AnyCode, true},
    {B::Spreadsheet, "spreadsheet", AnyCode, true},
    {B::Basins, "basins", RecomputeCode::Basins, true},
    {B::ParameterBasins, "parameter basins", RecomputeCode::ParameterBasins, true},
    {B::GraphicalAnalysis, "graphical", RecomputeCode::GraphicalAnalysis, true},
    {B::CycleFinding, "cycle finding", RecomputeCode::CycleFinding, false},
};

// Installs a recording branch for every rule, the last position first, so that the
// order of the runs can only come from the positions.
void installRecordingBranches(const std::function<bool(RecomputeBranch)>& visible, std::vector<std::string>& ran,
                              const std::function<void()>& atRun = {})
{
    for (auto rule = std::rbegin(Rules); rule != std::rend(Rules); ++rule) {
        // Copied because the installed functions outlive this loop; they keep their own rule. The
        // list ran is held by reference instead, so it must exist for as long as the branches may
        // run.
        const BranchRule r = *rule;
        setRecomputeBranch(
            r.position,
            [r, visible](int code) {
                // Window first, then code: with code 3 a visible time series window is still
                // skipped, as its code is 1, while visible statistics run.
                return (!r.needsVisibleWindow || visible(r.position)) && (r.code == AnyCode || r.code == code);
            },
            [r, &ran, atRun] {
                ran.push_back(r.name);
                if (atRun)
                    atRun();
            });
    }
}

using Names = std::vector<std::string>;

TEST(Recompute, RunsTheBranchesForTheCodeAndTheVisibleWindowsInOrder)
{
    // Cycle finding is absent because it needs no window: with code 20 it runs even when the
    // visible set is empty.
    const std::set<B> all = {B::Bifurcation, B::DelayPlot, B::TimeSeries, B::PhasePlot,
                             B::Lyapunov, B::Statistics, B::Spreadsheet, B::Basins,
                             B::ParameterBasins, B::GraphicalAnalysis};
    struct Case {
        int code;
        std::set<B> visible;
        Names ran;
    };
    // The codes are written as plain numbers, so a change to a constant in RecomputeCode fails
    // here. Code 9 belongs to no window in the table and code 0 is passed likewise; both leave
    // just statistics and spreadsheet, and with nothing visible nothing runs.
    const Case cases[] = {
        {3, all, {"bifurcation", "statistics", "spreadsheet"}},
        {3, {B::Statistics, B::TimeSeries}, {"statistics"}},
        {5, all, {"delay", "statistics", "spreadsheet"}},
        {1, {B::TimeSeries, B::Basins}, {"time series"}},
        {2, all, {"phase", "statistics", "spreadsheet"}},
        {4, all, {"lyapunov", "statistics", "spreadsheet"}},
        {6, all, {"statistics", "spreadsheet", "basins"}},
        {7, {B::ParameterBasins, B::Spreadsheet}, {"spreadsheet", "parameter basins"}},
        {8, all, {"statistics", "spreadsheet", "graphical"}},
        {9, all, {"statistics", "spreadsheet"}},
        {0, all, {"statistics", "spreadsheet"}},
        {0, {}, {}},
        {20, {}, {"cycle finding"}},
        {20, all, {"statistics", "spreadsheet", "cycle finding"}},
        {1, {B::Bifurcation, B::PhasePlot}, {}},
    };
    for (const Case& c : cases) {
        Names ran;
        // Combined with the flag's value at each run, so one branch that runs too early turns it
        // false for good. If no branch runs it stays true.
        bool axisNumbersAtRun = true;
        installRecordingBranches([&c](B window) { return c.visible.count(window) > 0; }, ran,
                                 [&] { axisNumbersAtRun = axisNumbersAtRun && state().ShowAxisNumbers; });
        // Switched off beforehand, so that finding it on can only be the work of the recompute,
        // which has to set it before the first branch and even when no branch runs.
        state().ShowAxisNumbers = false;
        RecomputeAfterParameterChange(state(), c.code);
        EXPECT_EQ(ran, c.ran) << "code " << c.code << ", " << c.visible.size() << " windows visible";
        EXPECT_TRUE(state().ShowAxisNumbers);
        EXPECT_TRUE(axisNumbersAtRun);
        // The branches refer to ran and c, which end with this pass of the loop, so they must be
        // gone before then.
        clearRecomputeBranches();
    }
}

TEST(Recompute, APositionHoldsTheBranchInstalledLastAndAnEmptyOneIsSkipped)
{
    Names ran;
    auto always = [](int) { return true; };
    setRecomputeBranch(B::Spreadsheet, always, [&ran] { ran.push_back("first"); });
    // Takes the place of the first one instead of running beside it, so "first" must not appear in
    // the list.
    setRecomputeBranch(B::Spreadsheet, always, [&ran] { ran.push_back("second"); });
    setRecomputeBranch(B::Bifurcation, always, [&ran] { ran.push_back("bifurcation"); });
    RecomputeAfterParameterChange(state(), 0);
    EXPECT_EQ(ran, Names({"bifurcation", "second"}));
    // After this the positions are empty, and a recompute passes over them without calling
    // anything.
    clearRecomputeBranches();
    ran.clear();
    RecomputeAfterParameterChange(state(), 0);
    EXPECT_TRUE(ran.empty());
}

// Accept through the real dialog, with every analysis window shown and a recording
// branch in each position.
class RecomputeAfterAcceptTest : public SessionTest {
protected:
    void SetUp() override
    {
        // The base class comes first, as loading a model and reaching the windows rely on the
        // session it sets up.
        SessionTest::SetUp();
        loadModel("x=0.25\r\na=0.1\r\n\r\nd\r\nx=a*x\r\n");
        // The ten positions that have a window. With all of them visible, which branches run
        // depends on the stored code alone.
        for (B position : {B::Bifurcation, B::DelayPlot, B::TimeSeries, B::PhasePlot, B::Lyapunov, B::Statistics,
                           B::Spreadsheet, B::Basins, B::ParameterBasins, B::GraphicalAnalysis})
            window(position)->show();
        // Asks the real windows at the time of the recompute, so a test may hide one after the
        // set-up and see its branch drop out.
        installRecordingBranches([this](B position) { return window(position)->isVisible(); }, ran, [this] {
            // What Accept has done before the recompute.
            const TParameters* dialog = forms().Parameters;
            // A snapshot at the moment a branch runs; looking after Accept has returned could not
            // show whether the dialog was closed before or after the branches.
            atRun.push_back({state().ParameterValues[1], GeneratorSeed, dialog->isVisible(),
                             forms().Form1->isEnabled()});
        });
    }

    static QWidget* window(B position)
    {
        const Forms& f = forms();
        switch (position) {
        case B::Bifurcation: return f.mainbifurc;
        case B::DelayPlot: return f.delay2Dmain;
        case B::TimeSeries: return f.timeform;
        case B::PhasePlot: return f.plot2Dmain;
        case B::Lyapunov: return f.LuyapunovPlot;
        case B::Statistics: return f.Seriesinfo;
        case B::Spreadsheet: return f.Sheet;
        case B::Basins: return f.BoA;
        case B::ParameterBasins: return f.BoC;
        case B::GraphicalAnalysis: return f.granform;
        // The one position without a window. It ends in nullptr, which is never dereferenced here
        // because its rule does not ask for visibility.
        case B::CycleFinding: break;
        }
        return nullptr;
    }

    // Opens the dialog through the main window's Change, sets a and accepts.
    void changeAAndAccept(const QString& value)
    {
        forms().Form1->Change1->trigger();
        // Row 1, column 1 is the value of a, the single parameter of the model loaded in SetUp. It
        // is written after the trigger, since opening fills the grid anew.
        forms().Parameters->ParGrid->item(1, 1)->setText(value);
        QTest::mouseClick(forms().Parameters->accept, Qt::LeftButton);
    }

    struct AtRun {
        // The value of a that the branch would compute with, and beside it the generator's seed at
        // that time.
        long double a;
        std::uint32_t seed;
        bool dialogVisible;
        bool mainEnabled;
    };
    Names ran;
    std::vector<AtRun> atRun;
};

TEST_F(RecomputeAfterAcceptTest, TheStoredCodeChoosesTheWindowBesideStatisticsAndSpreadsheet)
{
    struct Case {
        int code;
        Names ran;
    };
    const Case cases[] = {
        {RecomputeCode::IteratingObjects, {"statistics", "spreadsheet"}},
        {RecomputeCode::None, {"statistics", "spreadsheet"}},
        {RecomputeCode::Bifurcation, {"bifurcation", "statistics", "spreadsheet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The fixture's list collects across Accepts, so it is emptied for each case.
        ran.clear();
        // Accept hands this stored code to the recompute. Set before the dialog is opened through
        // Change, it must survive the opening, as the last check in the loop confirms.
        forms().Parameters->Tag = c.code;
        changeAAndAccept(QStringLiteral("0.7"));
        EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        EXPECT_EQ(ran, c.ran);
        // The main window's Change stores no code.
        EXPECT_EQ(forms().Parameters->Tag, c.code);
    }
}

TEST_F(RecomputeAfterAcceptTest, BranchesRunOnTheNewValuesWithTheDialogClosedAndTheWindowsEnabled)
{
    forms().NoiseForm->fix_rnd->setChecked(true);
    // Different from the generator's 9, so finding 1234 in a branch proves that Accept restarted
    // the generator before the recompute and not after it.
    NoiseSeed = 1234;
    GeneratorSeed = 9;
    forms().Parameters->Tag = RecomputeCode::IteratingObjects;
    changeAAndAccept(QStringLiteral("0.7"));
    // Two runs, statistics and spreadsheet, as this code selects no other window. Asserted because
    // with an empty list the loop below would check nothing.
    ASSERT_EQ(atRun.size(), 2u);
    for (const AtRun& run : atRun) {
        EXPECT_EQ(run.a, 0.7L);
        EXPECT_EQ(run.seed, 1234u);
        EXPECT_FALSE(run.dialogVisible);
        EXPECT_TRUE(run.mainEnabled);
    }
}

TEST_F(RecomputeAfterAcceptTest, HiddenStatisticsAndSpreadsheetAreNotRecomputed)
{
    // Hiding these two takes away the branches that run for any code, and the stored code selects
    // none of the eight windows still shown.
    forms().Seriesinfo->hide();
    forms().Sheet->hide();
    forms().Parameters->Tag = RecomputeCode::IteratingObjects;
    changeAAndAccept(QStringLiteral("0.3"));
    EXPECT_TRUE(ran.empty());
    // Accept applies the value all the same, so the empty list comes from the hidden windows and
    // not from an Accept that failed.
    EXPECT_EQ(state().ParameterValues[1], 0.3L);
}

}
