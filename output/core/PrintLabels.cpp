// The print preview's default axis labels.
#include "output/core/PrintLabels.h"

#include "shell/core/ModelState.h"

namespace {

// The name tables count from 1 up to MaxSlots, so an index of 0 gives an empty name here and never
// reaches the table.
std::string nameIn(const NameTable& names, int index)
{
    return index >= 1 && index <= MaxSlots ? names[index] : std::string();
}

}

std::optional<AxisLabels> defaultPrintLabels(PrintSource source, const ModelState& s)
{
    switch (source) {
    case PrintSource::None:
        return std::nullopt;
    case PrintSource::Bifurcation:
        return AxisLabels{nameIn(s.ParameterNames, s.SweepParIndex), nameIn(s.VariableNames, s.BifVarIndex)};
    case PrintSource::DelayPlot: {
        const std::string name = nameIn(s.VariableNames, s.DelayVarIndex);
        // With a variable named x and DelaySteps 3 the labels are "x(t)" and "x(t+3)"; without a
        // valid name they shrink to "(t)" and "(t+3)".
        return AxisLabels{name + "(t)", name + "(t+" + std::to_string(s.DelaySteps) + ")"};
    }
    case PrintSource::PhasePlot:
        return AxisLabels{nameIn(s.VariableNames, s.PhaseXVarIndex), nameIn(s.VariableNames, s.PhaseYVarIndex)};
    case PrintSource::TimePlot:
        return AxisLabels{"time", nameIn(s.VariableNames, s.TimeVarIndex)};
    case PrintSource::GraphAnalysis: {
        // This plot has no variable index of its own: the first variable is used for both axes.
        const std::string name = nameIn(s.VariableNames, 1);
        return AxisLabels{name + "(t)", name + "(t+" + std::to_string(s.GraphIterateOrder) + ")"};
    }
    }
    // Every enumerator returns above, so this serves only a value outside the enumeration.
    return std::nullopt;
}
