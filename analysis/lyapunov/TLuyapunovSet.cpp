// The settings dialog of the largest Lyapunov exponent.
#include "analysis/lyapunov/TLuyapunovSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"

namespace {

SweepDialogConfig lyapunovDialogRow()
{
    return {.objectName = QStringLiteral("LuyapunovSet"), .caption = QStringLiteral("Settings Luyapunov Exponent"),
            .parameterLabelName = "Label1", .rangeLabelsFollowParameter = false, .scalingCheckFirst = true,
            .reseedsOnOk = true};
}

}

TLuyapunovSet::TLuyapunovSet() : SweepAnalysisDialog(lyapunovDialogRow())
{
    Label2 = namedLabel("Label2", QStringLiteral("Size of Pertubation"));
    // Free text, so a value of 0 or less can be typed; validateLyapunov refuses it, since each
    // round takes ln(d / eps).
    Epsilon = namedEdit("Epsilon", QStringLiteral("0.001"));
    Label3 = namedLabel("Label3", QStringLiteral("# Iterations:"));
    // At least 1, because the sum of the logarithms is divided by this count.
    NumIt = namedSpinEdit("NumIt", 1, 100000, 100);
    Label4 = namedLabel("Label4", QStringLiteral("# Initial Iterations:"));
    // 0 is allowed: measuring then starts from InitialValues itself.
    Initialit = namedSpinEdit("Initialit", 0, 100000, 300);
    // Comes last because the pointers are null until the lines above set them.
    layOut({{Label2, Epsilon}, {Label3, NumIt}, {Label4, Initialit}});
}

SweepAnalysisWindow<LyapunovSettings>& TLuyapunovSet::window() const { return *forms().LuyapunovPlot; }

// Sets three fields only; parameter, min, max and resolution stay as the caller left them.
void TLuyapunovSet::readOwnSettings(LyapunovSettings& settings) const
{
    settings.iterations = spinEditValue(NumIt);
    settings.transient = spinEditValue(Initialit);
    settings.epsilon = editReal(Epsilon);
}
