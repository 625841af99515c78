// The window with the statistics and the histogram of a series.
#pragma once

#include <QImage>

#include "analysis/common/core/RunOutcome.h"
#include "analysis/statistics/core/SeriesStatsCore.h"
#include "platform/MervikWindow.h"
#include "platform/UiServices.h"

class HistogramCanvas;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;

class TSeriesinfo : public MervikWindow {
    Q_OBJECT
public:
    TSeriesinfo();

    // The counts of the last Ok, which the recompute uses again (StatVarIndex, its
    // variable, is in the model state).
    int StatPoints = 0;
    int StatTransient = 0;

    // The settings dialog's Ok, with settings that validateSeriesStats took: the window
    // keeps them, computes the statistics and shows them.
    void startRun(const SeriesStatsSettings& settings);

    // The client area, 514 x 318 pixels: the histogram on the left, the group box on the
    // right.
    HistogramCanvas* canvas = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // "Statistics"
    QLabel* Series = nullptr;
    QLabel* sample = nullptr;
    QLabel* mean = nullptr;
    QLabel* Median = nullptr;
    QLabel* Maximum = nullptr;
    QLabel* Minimum = nullptr;
    QLabel* StdDev = nullptr;
    QLabel* Variance = nullptr;
    QLabel* Skewness = nullptr;
    QLabel* Kurtosis = nullptr;

    QMenuBar* MainMenu = nullptr;
    QAction* Saveas1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* ViewParameters1 = nullptr;
    QAction* Settings2 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* parameter = nullptr;
    QAction* settings = nullptr;
    QAction* CopyBMP = nullptr;
    FileDialogRequest SaveDialog1;

    // The run of the model for StatVarIndex (outside the model's slots: the first),
    // StatPoints and StatTransient; its results stay until the next run.
    RunOutcome ComputeSeriesStats();
    // Writes the value texts from the stored results, shows the window and paints the
    // histogram. A run with fewer than two values shows no statistics and no histogram;
    // a failed run shows the "Overflow" mark.
    void ShowSeriesStats();
    const SeriesStatsRun& results() const { return m_run; }

    // The client area as drawn on the screen, 514 x 318 pixels.
    QImage picture();

    void Close1Click();
    void ViewParameters1Click();
    // The settings dialog as it was left: neither refilled nor reset.
    void Settings2Click();
    // Saves the picture as a bitmap file in a folder chosen from WorkDir; a cancel writes
    // nothing.
    void Saveas1Click();
    void CopyBMPClick();

protected:
    void formClose() override;

private:
    void buildValueTexts();
    // Gives every value text the width of the widest one.
    void fitValueTexts();
    void buildMenus();

    SeriesStatsRun m_run;
};
