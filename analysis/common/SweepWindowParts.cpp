// The parts that the windows of the parameter sweeps share.
#include "analysis/common/SweepWindowParts.h"

#include <QLayout>
#include <vector>

#include "analysis/plot/LinePlotWindow.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "shell/core/ModelState.h"

int plotFieldWidth(LinePlotWindow& window)
{
    // A window lays its children out when it is shown or resized on screen; one that is
    // hidden may not have done so for its current size. Laying out every level from the
    // window down to the graph gives the graph the width it has (or will have) on screen.
    std::vector<QWidget*> levels;
    for (QWidget* level = window.graph->parentWidget(); level; level = level->parentWidget()) {
        levels.push_back(level);
        if (level == &window)
            break;
    }
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (QLayout* layout = (*level)->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
    return window.graph->fieldRect().width();
}

QString rangeLabel(const char* end, const std::string& parameterName)
{
    return QString::fromLatin1(end) + QString::fromStdString(parameterName) + QStringLiteral(" :");
}

std::string parameterNameAt(int index)
{
    const ModelState& s = state();
    return index >= 1 && index <= s.NumParameters ? s.ParameterNames[index] : std::string();
}

void clampIndex(int& index, int count)
{
    if (index < 1)
        index = 1;
    if (index > count)
        index = count;
}

void SeriesSweepSink::addPoint(double x, double y) { m_series.addPoint(x, y); }

void SeriesSweepSink::showPointsSoFar()
{
    m_series.setRedrawLocked(false);
    m_series.setRedrawLocked(true);
}
