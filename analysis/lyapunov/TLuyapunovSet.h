// The settings dialog of the largest Lyapunov exponent: the sweep dialog with the size of
// the perturbation and the numbers of averaged and initial iterations. Its range labels
// keep the first parameter's name, and its OK reseeds when the noise dialog asks for it.
#pragma once

#include "analysis/common/SweepSettingsDialog.h"
#include "analysis/lyapunov/core/LyapunovCore.h"

class QLabel;
class QLineEdit;
class QSpinBox;

class TLuyapunovSet : public SweepAnalysisDialog<LyapunovSettings> {
    Q_OBJECT
public:
    TLuyapunovSet();

    QLabel* const Label1 = parameterLabel;   // "Parameter :"
    QLabel* Label2 = nullptr;         // "Size of Pertubation"
    QLineEdit* Epsilon = nullptr;
    QLabel* Label3 = nullptr;         // "# Iterations:"
    QSpinBox* NumIt = nullptr;        // rounds averaged per column
    QLabel* Label4 = nullptr;         // "# Initial Iterations:"
    QSpinBox* Initialit = nullptr;    // transient steps per column

protected:
    SweepAnalysisWindow<LyapunovSettings>& window() const override;
    void readOwnSettings(LyapunovSettings& settings) const override;
};
