// The default axis labels that the print preview offers, by the kind of window that
// asks for the print.
#pragma once

#include <optional>
#include <string>

struct ModelState;

// The kind of window that hands a picture to the print preview.
enum class PrintSource {
    None,
    TimePlot,        // the time series, the Lyapunov exponent and both basin windows
    PhasePlot,
    DelayPlot,
    Bifurcation,
    GraphAnalysis,   // the graphical analysis and the iterating objects
};

struct AxisLabels {
    std::string x;
    std::string y;
};

// The labels for the source, from the names of the variables and parameters that the
// analyses last used (TimeVarIndex, PhaseXVarIndex, ...); nothing for no source. An
// index outside its table gives an empty name.
std::optional<AxisLabels> defaultPrintLabels(PrintSource source, const ModelState& s);
