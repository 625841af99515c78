#include "shell/WindowSwitch.h"

#include <QWidget>

#include "analysis/basins/TBasins.h"
#include "analysis/basins/TBoA.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/delay/Tdelay2dsettings.h"
#include "analysis/graphical/Tgranform.h"
#include "analysis/graphical/Tgranform2.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/parameterbasins/TBoC.h"
#include "analysis/parameterbasins/TPerCycles.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/spreadsheet/TSheet.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "analysis/statistics/TVarSet.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "shell/Forms.h"
#include "shell/TComputing.h"
#include "shell/TForm1.h"
#include "shell/TParameters.h"

namespace {

void setQuasiModalWindowsEnabled(bool enabled)
{
    const Forms& f = forms();
    for (QWidget* window : std::initializer_list<QWidget*>{f.Form1, f.timeform, f.plot2Dmain, f.delay2Dmain,
                                                           f.mainbifurc, f.LuyapunovPlot, f.Seriesinfo, f.Sheet,
                                                           f.granform, f.BoA, f.BoC})
        window->setEnabled(enabled);
}

}

void DisableAllWindows() { setQuasiModalWindowsEnabled(false); }

void EnableAllWindows() { setQuasiModalWindowsEnabled(true); }

void CloseAnalysisWindows()
{
    const Forms& f = forms();
    for (QWidget* window : std::initializer_list<QWidget*>{
             f.Basins, f.BoA, f.BoC, f.Computing, f.delay2Dmain, f.delay2dsettings, f.form2dsettings, f.granform,
             f.granform2, f.mainbifurc, f.Parameters, f.PerCycles, f.plot2Dmain, f.Seriesinfo, f.Sheet, f.timeform,
             f.timeform2, f.VarSet}) {
        if (window->isVisible())
            window->close();
    }
}
