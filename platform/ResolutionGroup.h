// The resolution of a sweep's settings dialog: the check box "Manual Resolution" and the
// edit `resol`, shown while the box is checked, with the number of intervals. Unchecked,
// the sweep takes the plot field's width.
#pragma once

#include <QString>
#include <optional>

class QCheckBox;
class QLineEdit;

class ResolutionGroup {
public:
    explicit ResolutionGroup(const QString& checkCaption);

    // Fills an empty edit with this resolution (the plot field's width when the dialog
    // is filled); a filled edit keeps its text.
    void offer(int resolution);

    // The manual resolution, or nothing when the box is unchecked. A text that is not an
    // integer throws ConversionError; the value is not checked here.
    std::optional<int> read() const;

    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* resol = nullptr;

private:
    void CheckBox1Click();
};
