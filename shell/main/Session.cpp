// One run of the program: the shared state at its start values and the window table.
#include "shell/main/Session.h"

#include <QString>
#include <type_traits>

#include "analysis/basins/TBasins.h"
#include "analysis/basins/TBoA.h"
#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/delay/Tdelay2dsettings.h"
#include "analysis/graphical/Tgrafanit.h"
#include "analysis/graphical/Tgranform.h"
#include "analysis/graphical/Tgranform2.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/lyapunov/TLuyapunovSet.h"
#include "analysis/objects/Tmanifform1.h"
#include "analysis/objects/Tmanifit.h"
#include "analysis/objects/Tmanifsettings.h"
#include "analysis/parameterbasins/TBoC.h"
#include "analysis/parameterbasins/TPerCycles.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/plot/PlotColours.h"
#include "analysis/spreadsheet/TSheet.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "analysis/statistics/TVarSet.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TBasEPSform.h"
#include "output/TBuild.h"
#include "output/Tgpedit.h"
#include "output/Tprintform.h"
#include "output/Tprintform2.h"
#include "output/TTSEPSform.h"
#include "platform/core/ErrorBox.h"
#include "platform/MervikWindow.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/core/TempDirectory.h"
#include "shell/TAbout.h"
#include "shell/TComputing.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"
#include "stepping/TNoiseForm.h"

namespace {

// One row of the window table: how the window is made and where the session keeps it,
// and the switches it takes part in.
struct WindowRow {
    // A plain function pointer is enough, since every row names its own instantiation of
    // makeWindow; whoever calls it owns the result.
    QWidget* (*make)();
    bool disabledWhileDialogOpen = false;
    int closeOrder = 0;   // its place among the windows that close with the model
};

// Makes the window that the Forms member `slot` points to and keeps it there.
template <auto slot>
QWidget* makeWindow()
{
    using Window = std::remove_pointer_t<std::remove_reference_t<decltype(forms().*slot)>>;
    auto* window = new Window;
    // The slot is filled only after the constructor has returned, so code that runs during
    // construction does not yet find the new window through forms().
    forms().*slot = window;
    return window;
}

// Every window of the program, in the order of creation: the main window first, since
// its creation sets up the shared state that the others rely on. The windows are
// destroyed in the opposite order.
const WindowRow WindowTable[] = {
    {&makeWindow<&Forms::Form1>, true},
    {&makeWindow<&Forms::Computing>, false, 4},
    {&makeWindow<&Forms::Parameters>, false, 11},
    {&makeWindow<&Forms::Build>},
    {&makeWindow<&Forms::Seriesinfo>, true, 14},
    {&makeWindow<&Forms::VarSet>, false, 18},
    {&makeWindow<&Forms::NoiseForm>},
    {&makeWindow<&Forms::Sheet>, true, 15},
    {&makeWindow<&Forms::Basins>, false, 1},
    {&makeWindow<&Forms::BoA>, true, 2},
    {&makeWindow<&Forms::PerCycles>, false, 12},
    {&makeWindow<&Forms::BoC>, true, 3},
    {&makeWindow<&Forms::About>},
    {&makeWindow<&Forms::Modelstring>},
    {&makeWindow<&Forms::mainbifurc>, true, 10},
    {&makeWindow<&Forms::bifsettings>},
    {&makeWindow<&Forms::delay2Dmain>, true, 5},
    {&makeWindow<&Forms::delay2dsettings>, false, 6},
    {&makeWindow<&Forms::plot2Dmain>, true, 13},
    {&makeWindow<&Forms::form2dsettings>, false, 7},
    {&makeWindow<&Forms::timeform>, true, 16},
    {&makeWindow<&Forms::timeform2>, false, 17},
    {&makeWindow<&Forms::printform>},
    {&makeWindow<&Forms::printform2>},
    {&makeWindow<&Forms::granform>, true, 8},
    {&makeWindow<&Forms::granform2>, false, 9},
    {&makeWindow<&Forms::grafanit>},
    {&makeWindow<&Forms::LuyapunovSet>},
    {&makeWindow<&Forms::LuyapunovPlot>, true},
    {&makeWindow<&Forms::TSEPSform>},
    {&makeWindow<&Forms::gpedit>},
    {&makeWindow<&Forms::BasEPSform>},
    {&makeWindow<&Forms::manifit>},
    {&makeWindow<&Forms::manifform1>},
    {&makeWindow<&Forms::manifsettings>},
};

}

Session::Session()
{
    // Has to precede the window loop: TForm1's constructor writes start values into this state,
    // and a later reset would lose them.
    resetModelState();
    GeneratorSeed = 0;
    NoiseSeed = 0;
    resetPlotColours();
    m_previousErrorBox = setErrorBoxHandler([](const std::string& text) { ui().showError(QString::fromStdString(text)); });

    for (const WindowRow& row : WindowTable) {
        QWidget* window = row.make();
        // The session owns the window from here on; the Forms slot and the switch's entry only
        // refer to it.
        m_windows.emplace_back(window);
        // A size of 1 means that the first row, Form1, has just been made. Both links are set
        // before the second row runs, so the constructors of the other windows can already use
        // them.
        if (m_windows.size() == 1) {
            MervikWindow::setMainWindow(window);
            setMainWindowLink(forms().Form1);
        }
        registerSwitchedWindow({window, row.disabledWhileDialogOpen, row.closeOrder});
    }
    // Shown only when the whole table has been worked through, so a command chosen here finds the
    // Forms slots filled.
    forms().Form1->show();
}

Session::~Session()
{
    // Reads TempDir, so it comes before resetModelState puts the state back.
    removeTemporaryFiles(state().TempDir);
    forgetSwitchedWindows();
    setMainWindowLink(nullptr);
    MervikWindow::setMainWindow(nullptr);
    // Popping from the back destroys the last window first and Form1 last; the vector's own
    // destructor does not guarantee that order.
    while (!m_windows.empty())
        m_windows.pop_back();
    // The old pointers refer to destroyed windows by now, so the whole record is replaced.
    forms() = Forms();
    clearRecomputeBranches();
    resetModelState();
    // Put back last, so an error box raised during the teardown still goes through the session's
    // handler.
    setErrorBoxHandler(std::move(m_previousErrorBox));
}
