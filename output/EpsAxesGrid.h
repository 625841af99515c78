// The axes part that both EPS dialogs show: the title, and for each axis its label,
// "Autoscale" and the Min and Max edits, which show while "Autoscale" is unchecked; the
// vertical label can be rotated.
#pragma once

#include <string>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;

class EpsAxesGrid {
public:
    QLineEdit* Title = nullptr;
    QLineEdit* ELabX = nullptr;
    QLineEdit* ELabY = nullptr;
    QCheckBox* Yrotate = nullptr;
    QCheckBox* AutoscaleX = nullptr;
    QCheckBox* AutoscaleY = nullptr;
    QLineEdit* MinX = nullptr;
    QLineEdit* MaxX = nullptr;
    QLineEdit* MinY = nullptr;
    QLineEdit* MaxY = nullptr;

    // An axis' Min/Max edits show while its "Autoscale" box is unchecked.
    void AutoscaleXClick();
    void AutoscaleYClick();

protected:
    // The controls, "Autoscale" checked or not as the dialog starts.
    explicit EpsAxesGrid(bool autoscaled);

    // The grid: row 0 "Title" with the title edit across titleColumns columns from
    // column 2, the dialog's own boxes to its right; rows 1 and 2 the axes, their range
    // edits in columns 6 and 8.
    QGridLayout* axesGrid(int titleColumns);
    // The range parts follow the "Autoscale" boxes from now on, by a click or by the
    // program.
    void followAutoscale(QObject* owner);

    // Copies the texts and the rotation into a script's settings.
    template <typename ScriptSettings>
    void readAxes(ScriptSettings& settings) const;

private:
    static std::string text(const QLineEdit* edit);
    bool rotated() const;

    QLabel* m_minXLabel = nullptr;
    QLabel* m_maxXLabel = nullptr;
    QLabel* m_minYLabel = nullptr;
    QLabel* m_maxYLabel = nullptr;
};

template <typename ScriptSettings>
void EpsAxesGrid::readAxes(ScriptSettings& settings) const
{
    settings.title = text(Title);
    settings.xLabel = text(ELabX);
    settings.yLabel = text(ELabY);
    settings.rotateYLabel = rotated();
    settings.minX = text(MinX);
    settings.maxX = text(MaxX);
    settings.minY = text(MinY);
    settings.maxY = text(MaxY);
}
