// The main window: menus, tool bars, status bar, the model-dependent commands, the
// quasi-modal switch and the exit with its clean-up.
#pragma once

#include <QMainWindow>

#include "platform/UiServices.h"
#include "shell/MainWindowLink.h"

class QLabel;
class QMenu;
class QToolBar;

class TForm1 : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    // Runs the creation handler; throws CommandError when no temporary folder can be made.
    TForm1();

    // What the other windows ask of the main window.
    void bindCommand(std::initializer_list<const char*> itemNames, std::function<void()> handler) override;
    void EnableModelCommands() override;
    void DisableModelCommands() override;
    void enableModelFileCommands(bool saving) override;
    void showModelName(const QString& modelName) override;
    // The status bar: panel 0 shows the noise state, panel 1 stays empty.
    void setStatusPanel(int index, const QString& text) override;
    QString statusPanel(int index) const;

    void CloseModel();

    // The model commands.
    void LoadModel1Click();
    void BuildModel1Click();
    void EditModel1Click() override;
    void SaveModel1Click();

    // The file dialogs.
    FileDialogRequest modelloadingdialog;
    FileDialogRequest SaveModelDialog;

    // Main menu (each top-level menu drops down from a button of ToolBar1).
    QMenu* Mainmenu = nullptr;
    QAction* LoadModel1 = nullptr;
    QAction* BuildModel1 = nullptr;
    QAction* EditModel1 = nullptr;
    QAction* SaveModel1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Standard1 = nullptr;
    QAction* Parameters1 = nullptr;
    QAction* Plot2 = nullptr;
    QAction* Basics2 = nullptr;
    QAction* Change1 = nullptr;
    QAction* Load1 = nullptr;
    QAction* Store1 = nullptr;
    QAction* TimeSeries1 = nullptr;
    QAction* PhasePlot1 = nullptr;
    QAction* BifurcationDiagram1 = nullptr;
    QAction* LargestLuyapunovExponent1 = nullptr;
    QAction* DelayPlot1 = nullptr;
    QAction* BasinofAttraction1 = nullptr;
    QAction* ParameterBasinsforPeriodicCycles1 = nullptr;
    QAction* VessinAnalysis1 = nullptr;
    QAction* Manifold1 = nullptr;
    QAction* Spreadsheet1 = nullptr;
    QAction* Statistics1 = nullptr;
    QAction* DataSeries1 = nullptr;
    QAction* AddNoise1 = nullptr;
    QAction* About1 = nullptr;
    QAction* UserManual1 = nullptr;
    QAction* AdvancedPaperpleasecite1 = nullptr;

    // Tool buttons.
    QToolBar* ToolBar1 = nullptr;
    QToolBar* StandardToolBar = nullptr;
    QToolBar* ParameterToolBar = nullptr;
    QToolBar* plottoolbar = nullptr;
    QToolBar* BasicToolBar = nullptr;
    QAction* ToolLoadModel = nullptr;
    QAction* ToolBuildModel = nullptr;
    QAction* ToolSaveModel = nullptr;
    QAction* ToolChange = nullptr;
    QAction* ToolEdit = nullptr;
    QAction* ToolTimeSeries = nullptr;
    QAction* ToolPhasePlot = nullptr;
    QAction* ToolBifurcation = nullptr;
    QAction* ToolLyapunov = nullptr;
    QAction* ToolDelayPlot = nullptr;
    QAction* ToolBasins = nullptr;
    QAction* ToolParBasins = nullptr;
    QAction* ToolGraphAna = nullptr;
    QAction* ToolManif = nullptr;
    QAction* ToolSpreadsheet = nullptr;
    QAction* ToolStatistics = nullptr;

    // The window's pop-up menu and the tool-bar area's pop-up menu.
    QMenu* PopupMenu1 = nullptr;
    QAction* Parameters3 = nullptr;
    QAction* TimeSeries2 = nullptr;
    QAction* PhasePlot2 = nullptr;
    QAction* BifurcationDiagram2 = nullptr;
    QAction* Spreadsheet2 = nullptr;
    QAction* Statistics2 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Standard2 = nullptr;
    QAction* Parameters2 = nullptr;
    QAction* Plot3 = nullptr;
    QAction* Basics3 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildMenus();
    void buildToolBars();
    void bindCommands();
    void bindViewToggle(QAction* item, QAction* twin, QToolBar* toolBar);
    QAction* toolButton(QToolBar* bar, const char* name, const QString& hint);

    void Change1Click();
    void DataSeries1Click();
    void AddNoise1Click();
    void About1Click();
    void openHelpDocument(const QString& fileName);

    QLabel* m_statusPanels[2] = {};
};
