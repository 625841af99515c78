// The group "Varying parameter" of the phase and delay settings dialogs: the parameter
// that the plot window's slider varies, the slider's bounds and its number of steps,
// and the bounds that the slider runs over since the last OK.
#pragma once

#include <optional>

struct ModelState;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The parameter that a run sets before it computes.
struct ParameterSetting {
    int parameter = 0;   // 1-based
    long double value = 0;
};

// What OK reads of the group.
struct VaryingParameterChoice {
    int parameter = 0;   // 1-based; 0 for a model without parameters
    long double min = 0;
    long double max = 0;

    // The parameter at "Min value", which OK sets before it computes; nothing without a
    // parameter.
    std::optional<ParameterSetting> lowerBound() const
    {
        if (parameter < 1)
            return std::nullopt;
        return ParameterSetting{parameter, min};
    }
};

class VaryingParameterGroup {
public:
    VaryingParameterGroup();

    // Lists the model's parameters, selects the first and puts its value into "Min
    // value" and "Max value" (both empty for a model without parameters).
    void fill(const ModelState& s);

    // The chosen parameter, 1-based; 0 when none is chosen or the model has no such
    // parameter.
    int parameter() const;
    // The chosen parameter with "Min value" and "Max value", which are read only when
    // there is a parameter: a text that is not a number throws ConversionError, a bound
    // beyond the double range CommandError (the slider's values would be NaN).
    VaryingParameterChoice read() const;
    // "# steps in slidebar": a text that is not an integer throws ConversionError.
    int steps() const;
    // OK has run with this choice: the slider runs over its bounds from now on.
    void take(const VaryingParameterChoice& choice);

    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label9 = nullptr;    // "Parameter"
    QComboBox* par = nullptr;
    QLabel* Label10 = nullptr;   // "Min value"
    QLineEdit* parmin = nullptr;
    QLabel* Label11 = nullptr;   // "Max value"
    QLineEdit* parmax = nullptr;
    QLabel* Label12 = nullptr;   // "# steps in slidebar"
    QLineEdit* Edit1 = nullptr;

    // The slider's bounds, taken by OK and widened by the recompute after a parameter
    // change.
    double VaryParMin = 0;
    double VaryParMax = 0;

private:
    // The user chose a parameter: both bounds show its current value.
    void parChange();
};
