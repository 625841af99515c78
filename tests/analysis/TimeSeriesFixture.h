// Window tests of the time series: a whole session with a model loaded through the main
// window, and one run of the settings dialog.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "platform/plot/PlotSeries.h"
#include "SeriesPoints.h"
#include "SessionTest.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

// x counts the steps taken; the step from x = 36 fails with a division by zero.
inline const QByteArray CountingModel = "x=0\r\n\r\n\r\nd\r\nif x == 36 then x = x/0 end\r\nx = x + 1\r\n";
// x counts the steps taken, without failing.
inline const QByteArray SteadyCountingModel = "x=0\r\n\r\n\r\nd\r\nx = x + 1\r\n";
// dx/dt = 1 with step size 0.01.
inline const QByteArray ClockModel = "x=0\r\n\r\n\r\nc 0.01\r\nx = 1\r\n";

class TimeSeriesTest : public SessionTest {
protected:
    Ttimeform* window() { return forms().timeform; }
    Ttimeform2* dialog() { return forms().timeform2; }

    // The main window's Time Series command, then OK with these discrete settings.
    void runDiscrete(int plotted, int notPlotted, int timeStep)
    {
        forms().Form1->TimeSeries1->trigger();
        setDiscrete(plotted, notPlotted, timeStep);
        dialog()->Button1->click();
    }
    void setDiscrete(int plotted, int notPlotted, int timeStep)
    {
        dialog()->SpinEdit1->setValue(plotted);
        dialog()->SpinEdit2->setValue(notPlotted);
        dialog()->SpinEdit3->setValue(timeStep);
    }
    void setTimes(const char* start, const char* end)
    {
        dialog()->timeEdit1->setText(QString::fromLatin1(start));
        dialog()->timeedit2->setText(QString::fromLatin1(end));
    }
};
