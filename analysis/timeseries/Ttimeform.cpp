// The time-series window.
#include "analysis/timeseries/Ttimeform.h"

#include <QCheckBox>
#include <QComboBox>

#include "analysis/timeseries/Ttimeform2.h"
#include "shell/Forms.h"
#include "shell/ModelState.h"
#include "shell/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

LinePlotConfig timeSeriesRow()
{
    LinePlotConfig row;
    row.objectName = QStringLiteral("timeform");
    row.caption = QStringLiteral("Timeseries Plot");
    row.printFlag = &ModelState::PrintFromTimePlot;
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

void Ttimeform::View1Click()
{
    TParameters& parameters = *forms().Parameters;
    parameters.Tag = RecomputeCode::TimeSeries;
    parameters.ShowParameters();
    DisableAllWindows();
}

void Ttimeform::Settings2Click()
{
    Ttimeform2& dialog = *forms().timeform2;
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    setEnabled(false);
}

void Ttimeform::formClose()
{
    Ttimeform2& dialog = *forms().timeform2;
    dialog.CheckBox1->setChecked(false);
    dialog.vartijd->setCurrentIndex(0);
    state().ShowAxisNumbers = true;
    EnableAllWindows();
}

void Ttimeform::multiPlotAdd() { InitTimeSettings(); }
