// The manual scaling of a settings dialog: the check box "Manual Scaling" and the group
// "Scaling" with the bounds of the vertical axis and, where the dialog has them, of the
// horizontal axis. The group and its controls are enabled only while the box is checked.
#pragma once

#include <QString>
#include <optional>

#include "platform/core/Refusal.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// What a run takes from the group.
struct ScalingChoice {
    bool manual = false;
    // The bounds, read when manual; the horizontal ones only where the group has them.
    long double xMax = 0;
    long double xMin = 0;
    long double yMax = 0;
    long double yMin = 0;
};

// Manual bounds that the plot would not show whole (refuseUnplottableBounds): the
// refusal "The bounds of the manual scaling must lie between -5E249 and 5E249 to be
// plotted."; nothing for automatic scaling, or for bounds that were not numbers (their
// own recovery is ManualScalingGroup::refuse).
std::optional<Refusal> refuseUnplottableScaling(const std::optional<ScalingChoice>& scaling);

class ManualScalingGroup {
public:
    enum class Axes { VerticalOnly, Both };

    // checkCaption: the check box's caption, with the leading blanks the dialog wants.
    ManualScalingGroup(const QString& checkCaption, Axes axes);

    // The choice; nothing when the box is checked and a bound is not a number (or lies
    // beyond the double range). The bounds are read in the order scmaxx, scminx, scmaxy,
    // scminy.
    std::optional<ScalingChoice> read() const;

    // The recovery from bounds that are not numbers: the message "Enter numerical
    // values for manual scaling", the settings dialog in front again and the plot
    // window disabled until the next OK.
    static void refuse(QWidget& settingsDialog, QWidget& plotWindow);

    QCheckBox* ManScal = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label5 = nullptr;     // "Min. variable Y-ax"
    QLineEdit* scminy = nullptr;
    QLabel* Label6 = nullptr;     // "Max. variable Y-ax"
    QLineEdit* scmaxy = nullptr;
    QLabel* Label7 = nullptr;     // "Min. variable X-ax" (Axes::Both)
    QLineEdit* scminx = nullptr;
    QLabel* Label8 = nullptr;     // "Max. variable X-ax" (Axes::Both)
    QLineEdit* scmaxx = nullptr;

private:
    // The check box's handler: the group follows the box.
    void ManScalClick();
};
