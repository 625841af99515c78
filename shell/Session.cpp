/*
 * Starts and ends a session of the program. The constructor resets the shared model state and the
 * seeds, routes error texts to the user interface, creates the windows into the table behind
 * forms() and shows the main one. The destructor removes the temporary files, deletes the windows
 * in reverse order of creation, empties the table and resets the state again. The table and the
 * model state are global, so two sessions must not overlap.
 */
#include "shell/Session.h"

#include <QString>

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
#include "analysis/spreadsheet/TSheet.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "analysis/statistics/TVarSet.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TBasEPSform.h"
#include "output/TBuild.h"
#include "output/TTSEPSform.h"
#include "output/Tgpedit.h"
#include "output/Tprintform.h"
#include "output/Tprintform2.h"
#include "shell/TAbout.h"
#include "shell/TComputing.h"
#include "shell/TForm1.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"
#include "stepping/TNoiseForm.h"
#include "platform/ErrorBox.h"
#include "platform/MervikWindow.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/ModelState.h"
#include "shell/Recompute.h"
#include "shell/TempDirectory.h"
#include "stepping/Noise.h"
#include "stepping/RandomGenerator.h"

namespace {
Forms theForms;
}

Forms& forms() { return theForms; }

Session::Session()
{
    resetModelState();
    GeneratorSeed = 0;
    NoiseSeed = 0;
    // Installed before any window is built, so an error text raised by a window's constructor
    // already reaches the user interface. The handler it replaces is kept for the destructor.
    m_previousErrorBox = setErrorBoxHandler([](const std::string& text) { ui().showError(QString::fromStdString(text)); });

    Forms& f = theForms;
    // The main window first: its creation handler sets up the shared state that the
    // other windows rely on.
    f.Form1 = new TForm1;
    MervikWindow::setMainWindow(f.Form1);
    // A pointer is stored only once its constructor has returned, so a window under construction
    // still finds itself and the later windows null in forms().
    f.Computing = new TComputing;
    f.Parameters = new TParameters;
    f.Build = new TBuild;
    f.Seriesinfo = new TSeriesinfo;
    f.VarSet = new TVarSet;
    f.NoiseForm = new TNoiseForm;
    f.Sheet = new TSheet;
    f.Basins = new TBasins;
    f.BoA = new TBoA;
    f.PerCycles = new TPerCycles;
    f.BoC = new TBoC;
    f.About = new TAbout;
    f.Modelstring = new TModelstring;
    f.mainbifurc = new Tmainbifurc;
    f.bifsettings = new Tbifsettings;
    f.delay2Dmain = new Tdelay2Dmain;
    f.delay2dsettings = new Tdelay2dsettings;
    f.plot2Dmain = new Tplot2Dmain;
    f.form2dsettings = new Tform2dsettings;
    f.timeform = new Ttimeform;
    f.timeform2 = new Ttimeform2;
    f.printform = new Tprintform;
    f.printform2 = new Tprintform2;
    f.granform = new Tgranform;
    f.granform2 = new Tgranform2;
    f.grafanit = new Tgrafanit;
    f.LuyapunovSet = new TLuyapunovSet;
    f.LuyapunovPlot = new TLuyapunovPlot;
    f.TSEPSform = new TTSEPSform;
    f.gpedit = new Tgpedit;
    f.BasEPSform = new TBasEPSform;
    f.manifit = new Tmanifit;
    f.manifform1 = new Tmanifform1;
    f.manifsettings = new Tmanifsettings;
    f.Form1->show();
}

Session::~Session()
{
    Forms& f = theForms;
    // Needs TempDir, so it must run before resetModelState() replaces the state.
    removeTemporaryFiles(state().TempDir);
    MervikWindow::setMainWindow(nullptr);
    // The table keeps its pointers until the loop is over, so a window's destructor may use only
    // windows created before its own. A window added to the constructor needs its place here too.
    for (QWidget* window : std::initializer_list<QWidget*>{f.manifsettings, f.manifform1, f.manifit, f.BasEPSform, f.gpedit, f.TSEPSform, f.LuyapunovPlot, f.LuyapunovSet, f.grafanit, f.granform2, f.granform, f.printform2, f.printform, f.timeform2, f.timeform, f.form2dsettings, f.plot2Dmain, f.delay2dsettings, f.delay2Dmain, f.bifsettings, f.mainbifurc, f.Modelstring, f.About, f.BoC, f.PerCycles, f.BoA, f.Basins, f.Sheet, f.NoiseForm, f.VarSet, f.Seriesinfo, f.Build, f.Parameters, f.Computing, f.Form1})
        delete window;
    f = Forms();
    clearRecomputeBranches();
    // Comes after the windows are gone, because it closes the Lua state and replaces what they
    // read through state().
    resetModelState();
    // Put back last, so errors during the teardown still go to this session's handler.
    setErrorBoxHandler(std::move(m_previousErrorBox));
}
