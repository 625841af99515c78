// The time-series window.
#include "analysis/timeseries/Ttimeform.h"

#include "analysis/plot/PlotHelpers.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

LinePlotConfig timeSeriesRow()
{
    LinePlotConfig row;
    row.objectName = QStringLiteral("timeform");
    row.caption = QStringLiteral("Timeseries Plot");
    row.printSource = PrintSource::TimePlot;
    row.epsKind = 0;
    row.multiPlot = true;
    row.pictureFolderFollowsWorkDir = true;
    row.names.backgroundColour = QStringLiteral("changeBG");
    row.names.lineColour = QStringLiteral("changeLc");
    row.names.grid = QStringLiteral("showgrid");
    row.names.copyBitmap = QStringLiteral("CopyBMP");
    row.names.copyMetafile = QStringLiteral("CopyWMF");
    return row;
}

}

Ttimeform::Ttimeform() : LinePlotWindow(timeSeriesRow())
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(colours);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(11);
    setFont(font);

    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("View1"), QStringLiteral("parameter"),
                     [this] { View1Click(); });
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings2"), QStringLiteral("settings"),
                     [this] { Settings2Click(); });

    mainWindowLink().bindCommand({"TimeSeries1", "ToolTimeSeries", "TimeSeries2"}, [this] {
        resetMultiPlot(false);
        InitTimeSettings();
    });
    setRecomputeBranch(
        RecomputeBranch::TimeSeries,
        [this](int code) { return code == RecomputeCode::TimeSeries && isVisible(); },
        [this] {
            repaint();
            ComputeTimeSeries();
            markCurrentInUse();
            plotComputation();
        });
}

void Ttimeform::View1Click() { openParameters(RecomputeCode::TimeSeries); }

void Ttimeform::Settings2Click()
{
    showInFront(*forms().timeform2);
    setEnabled(false);
}

void Ttimeform::formClose()
{
    forms().timeform2->plotWindowClosed();
    state().ShowAxisNumbers = true;
    EnableAllWindows();
}

void Ttimeform::multiPlotAdd() { InitTimeSettings(); }
