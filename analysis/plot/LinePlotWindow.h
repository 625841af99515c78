// The frame that the line-plot windows share: the graph with its series, the red
// "Overflow" label, the status bar with the mouse position, the menus, and every
// command of the family (resize, close, print, copies, Save As, colours, grid, Save
// Data, Create EPS, MultiPlot), configured per window by a LinePlotConfig.
#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/common/core/ModelRun.h"
#include "analysis/plot/LinePlotConfig.h"
#include "analysis/plot/core/MultiPlotState.h"
#include "platform/MervikWindow.h"
#include "platform/plot/PlotSeries.h"

class PlotWidget;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

// A series that Save Data offers, with the title of its file dialog.
struct SavedSeries {
    QString title;
    const PlotSeries* series;
};

class LinePlotWindow : public MervikWindow {
    Q_OBJECT
public:
    explicit LinePlotWindow(const LinePlotConfig& config);

    const LinePlotConfig& config() const { return m_config; }

    // The most points that a command adding to a series without a fresh run may make it
    // hold: MaxSeriesPoints (a test lowers it to reach it cheaply).
    std::int64_t seriesPointLimit = MaxSeriesPoints;

    PlotWidget* graph = nullptr;
    QLabel* label1 = nullptr;       // "Overflow"
    QStatusBar* StatusBar1 = nullptr;
    QString statusPanel(int index) const;
    void setStatusPanel(int index, const QString& text);

    QMenuBar* menuBar = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* multiPlotMenu = nullptr;  // MultiPlot windows only
    QMenu* PopupMenu = nullptr;      // the graph's pop-up menu
    QAction* saveDataItem = nullptr;
    QAction* saveAsItem = nullptr;
    QAction* createEpsItem = nullptr;
    QAction* printItem = nullptr;
    QAction* closeItem = nullptr;
    QAction* backgroundColourItem = nullptr;
    QAction* lineColourItem = nullptr;
    QAction* gridItem = nullptr;
    QAction* copyBitmapItem = nullptr;
    QAction* copyMetafileItem = nullptr;

    // The series that Resize draws and Change Line Colour recolours: in a MultiPlot
    // window the current one.
    PlotSeries& drawnSeries();

    // MultiPlot: the five series data1..data5 and their items button1..button5, the
    // current series `data` and its item `button` (a spare series and a hidden "Dummy"
    // item before the first reset).
    PlotSeries& series(int index) { return m_series[static_cast<unsigned>(index - 1)]; }
    QAction* multiPlotItem(int index) const { return m_items[static_cast<unsigned>(index - 1)]; }
    PlotSeries* data();
    QAction* button() const;
    const MultiPlotState& multiPlotState() const { return m_multiPlot; }
    // The main window's analysis command: every series emptied, series 1 current, items
    // 2..5 (with allItems all five) free.
    void resetMultiPlot(bool allItems);
    // A run into the current series starts: its item reads "Remove".
    void markCurrentInUse();
    // Series 1 becomes the current series, whichever was.
    void makeFirstSeriesCurrent();

    // The family's commands. The menu items run them inside runCommand.
    void FormResize();
    void Close1Click();
    void Print1Click();
    void CopytoClipboard1Click();
    void CopytoClipboardasWMF1Click();
    void SaveAsBitmap1Click();
    void ChangeBackgroundcolor2Click();
    void Change1Click();
    void ShowGrid2Click();
    void graphMouseMove(QPointF value);

    // Draws a fresh computation of the drawn series with Plot. The mouse-position panels
    // are emptied first: they told coordinates of the plot before it.
    void plotComputation() { plotComputation(drawnSeries()); }
    void plotComputation(PlotSeries& series);
    // Empties the mouse-position panels.
    void forgetMousePosition();
    void SaveDataAs1Click();
    void CreateEPS1Click();
    void buttonClick(int index);

protected:
    // What the pop-up menu's copy of a window command does.
    enum class PopupItem { SameCommand, WithoutAction };
    // Adds one of the window's own commands to the Edit menu and to the top of the
    // pop-up menu, both running handler inside runCommand; with WithoutAction the
    // pop-up item does nothing, for a window whose form binds nothing to it.
    void addWindowCommand(const QString& caption, const QString& editItemName, const QString& popupItemName,
                          std::function<void()> handler, PopupItem popup = PopupItem::SameCommand);
    // The same with another caption in the pop-up menu.
    void addWindowCommand(const QString& editCaption, const QString& editItemName, const QString& popupCaption,
                          const QString& popupItemName, std::function<void()> handler,
                          PopupItem popup = PopupItem::SameCommand);
    // Binds an item to a handler that runs inside runCommand.
    void bindCommand(QAction* item, std::function<void()> handler);

    // The series of a window without MultiPlot: the one it draws, the ones Save Data
    // offers in order, and the five that Create EPS hands over.
    void setDrawnSeries(PlotSeries* series) { m_drawnSeries = series; }
    void setSavedSeries(std::vector<SavedSeries> saved) { m_savedSeries = std::move(saved); }
    void setEpsSeries(const std::array<const PlotSeries*, 5>& epsSlots) { m_epsSeries = epsSlots; }

    // The series that Save Data offers now, in order.
    virtual std::vector<SavedSeries> seriesToSave() const;
    // A MultiPlot item reading "Add" was clicked; its series is current now.
    virtual void multiPlotAdd() {}
    // A MultiPlot "Remove" of items 2..5 has made series 1 current.
    virtual void multiPlotCurrentReset() {}

    void resizeEvent(QResizeEvent* event) override;
    // The coordinates shown belong to the model before.
    void modelChanged() override { forgetMousePosition(); }

private:
    QAction* addItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> handler);
    void buildMenus();
    void buildMultiPlot();
    void updateMultiPlotCaptions();
    std::array<const PlotSeries*, 5> epsSeries() const;

    LinePlotConfig m_config;
    QString m_fixedPictureFolder;
    std::vector<QLabel*> m_statusPanels;
    QAction* m_popupWindowCommandsEnd = nullptr;

    std::array<PlotSeries, MultiPlotState::SeriesCount> m_series;
    std::array<QAction*, MultiPlotState::SeriesCount> m_items{};
    QAction* m_dummyItem = nullptr;
    PlotSeries m_spareSeries;
    MultiPlotState m_multiPlot;

    PlotSeries* m_drawnSeries = nullptr;
    std::vector<SavedSeries> m_savedSeries;
    std::array<const PlotSeries*, 5> m_epsSeries{};
};
