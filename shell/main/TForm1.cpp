// The main window: its menus, tool bars, status bar, model commands and exit.
#include "shell/main/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <clocale>

#include "output/TBuild.h"
#include "platform/Command.h"
#include "shell/Artwork.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/core/TempDirectory.h"
#include "shell/TAbout.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"
#include "stepping/TNoiseForm.h"

namespace {

// The client area: the background picture, centred, with the window's pop-up menu.
class FormFill : public QWidget {
public:
    // The menu belongs to TForm1, which is its parent; this widget only borrows the pointer, so
    // PopupMenu1 has to exist before a FormFill is made.
    explicit FormFill(QMenu* popup) : m_popup(popup)
    {
        setObjectName(QStringLiteral("FormFill"));
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture is fetched at the first paint and kept, so later repaints only draw it.
        if (m_picture.isNull())
            m_picture = backgroundPicture(420, 260);
        QPainter painter(this);
        // Half of the spare room goes to each side. With a picture 420 wide, an area 640 wide
        // gives x = 110, and one 400 wide gives x = -10, which cuts both edges equally.
        painter.drawPixmap((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2, m_picture);
    }
    // popup() returns at once, unlike exec(), so the event handler doesn't wait for the user's
    // choice. It needs screen coordinates, hence globalPos().
    void contextMenuEvent(QContextMenuEvent* event) override { m_popup->popup(event->globalPos()); }

private:
    QMenu* m_popup;
    QPixmap m_picture;
};

// Adds an entry owned by the menu. The object name matters as much as the caption, because
// bindCommand finds entries by it; renaming one here breaks the callers that ask for it by the old
// name.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// The model that Build New Model puts into the editor.
const char* const TemplateInitialValues = "x=0.25, y=0.2";
// Both names are used in TemplateModelLines, so a change to one constant has to be carried through
// to the others.
const char* const TemplateParameters = "a=0.1, b=0.5";
// Neither is a model variable with a start value; they get their values from the "k=" and "l="
// lines of the template.
const char* const TemplatePlotVariables = "k,l";
// The order counts. The new values go to x1 and y1 first, so that y1 and k still see the old x; x
// and y are replaced last. From x=0.25, y=0.2, a=0.1, b=0.5 one pass gives x1=0.225, y1=0.35,
// k=0.45 and l=0.2025, and then x=0.225, y=0.35.
const std::vector<std::string> TemplateModelLines = {"x1=a*x+y", "y1=b*y+x", "k=x+y", "l=(x+y)^2", "x=x1", "y=y1"};

// Gives the absolute folder of a file, always ending in "/", so that a file name can be appended
// directly: "/data/maps/a.mod" gives "/data/maps/".
std::string folderWithSeparator(const QString& fileName)
{
    QString folder = QFileInfo(fileName).absolutePath();
    // For a file in the root folder the path is already "/", and a second separator must not be
    // added.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder.toStdString();
}

}

// The steps depend on each other. FormCreate comes first because it can throw, before any menu has
// been built. The tool bars read Mainmenu, bindCommands needs the actions of both, the client area
// needs PopupMenu1, and DisableModelCommands writes to a status panel, so it comes last.
TForm1::TForm1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Mervik"));
    setWindowIcon(programIcon());
    setMinimumSize(450, 100);
    resize(640, 420);

    FormCreate();
    buildMenus();
    buildToolBars();
    bindCommands();

    setCentralWidget(new FormFill(PopupMenu1));
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // Fixed widths in pixels for panels 0 and 1, so the bar doesn't shift when a text changes.
    const int widths[2] = {80, 100};
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel(bar);
        m_statusPanels[i]->setFixedWidth(widths[i]);
        m_statusPanels[i]->setFrameShape(QFrame::Panel);
        m_statusPanels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(m_statusPanels[i]);
    }
    setStatusBar(bar);

    // Puts the window's centre on the centre of the usable screen area. For a 640 x 420 window on
    // a free 1920 x 1080 area at the origin that is (959, 539) - (319, 209), so the window goes to
    // (640, 330). Without a screen the position is left to the system.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The program starts without a model. The Parameters window is created after this one, so the
    // call relies on the null check in DisableModelCommands.
    DisableModelCommands();
}

// Sets the shared state that the windows created later start from. It touches no menu or widget,
// since none has been built when the constructor calls it.
void TForm1::FormCreate()
{
    ModelState& s = state();
    // Comes first so that a failure leaves the rest of the state untouched. The system's temporary
    // folder is tried before the two fixed ones; the exception passes through the constructor and
    // ends the start of the program.
    s.setTempDir(GetTempDirectory({QDir::tempPath().toStdString(), "/tmp", "/var/tmp"}));
    s.WorkDir = QDir::currentPath().toStdString() + "/";
    // Both folders begin equal, but LoadModel1Click later moves WorkDir to the folder of the
    // loaded model, while StartDir keeps the folder the program was started in.
    s.StartDir = s.WorkDir;

    // Qt takes the C library's locale from the environment; every number the program
    // reads or writes (Lua's conversions included) uses ".".
    std::setlocale(LC_NUMERIC, "C");
    // setlocale covers the C library only; this covers QLocale objects that are
    // default-constructed from here on. Both must come after the QApplication is made, which holds
    // because the session is created after it.
    QLocale::setDefault(QLocale::c());

    // The folder is worked out once, from StartDir, so the load request keeps pointing at
    // "models/" even after WorkDir has moved.
    modelloadingdialog = {QStringLiteral("Load Model"), QStringLiteral("*.mod (*.mod)"), QStringLiteral("mod"),
                          QString::fromStdString(s.StartDir + "models/")};
    SaveModelDialog = {QStringLiteral("Save Model As"), QStringLiteral("Model (*.mod)"), QStringLiteral("mod"),
                       QString::fromStdString(s.WorkDir)};

    s.ComputationAborted = false;
    s.StopRequested = false;
    s.ShowAxisNumbers = true;
    // The fill has to come before the line for element 1, or it would overwrite the red.
    s.CycleColors.fill(WinBlue);
    s.CycleColors[1] = WinRed;
    s.NonConvergenceColor = WinWhite;
    // Values for a single variable and parameter sit in element 1, not 0: these arrays are used
    // from index 1. CloseModel later sets both counts to 0.
    s.NumVariables = 1;
    s.NumParameters = 1;
    s.ParameterValues[1] = 0;
    s.InitialValues[1] = 0;
    s.RungeKuttaStepSize = 0.01L;
    s.ModelIsDiscrete = true;
    s.NoiseVariable = 1;
    s.NoiseCounter = 0;
    s.NoiseInterval = 0;
    s.NoiseDistribution = NoiseNormal;
}

// Builds the entries without connecting them. bindCommands connects those handled by this window;
// the others, such as TimeSeries1, get their handler through bindCommand, by object name.
void TForm1::buildMenus()
{
    // This menu is never popped up itself. It holds the top-level menus, in the order in which
    // buildToolBars turns them into buttons.
    Mainmenu = new QMenu(this);
    Mainmenu->setObjectName(QStringLiteral("Mainmenu"));

    QMenu* file = Mainmenu->addMenu(QStringLiteral("&File"));
    LoadModel1 = menuItem(file, "LoadModel1", QStringLiteral("&Load Model..."));
    BuildModel1 = menuItem(file, "BuildModel1", QStringLiteral("&Build New Model..."));
    EditModel1 = menuItem(file, "EditModel1", QStringLiteral("&Edit Model..."));
    SaveModel1 = menuItem(file, "SaveModel1", QStringLiteral("&Save Model..."));
    Close1 = menuItem(file, "Close1", QStringLiteral("&Close Model"));
    file->addSeparator();
    Exit1 = menuItem(file, "Exit1", QStringLiteral("&Exit"));

    QMenu* view = Mainmenu->addMenu(QStringLiteral("&View"));
    QMenu* toolbars = view->addMenu(QStringLiteral("&Toolbars"));
    Standard1 = menuItem(toolbars, "Standard1", QStringLiteral("&Standard"));
    Parameters1 = menuItem(toolbars, "Parameters1", QStringLiteral("&Parameters"));
    Plot2 = menuItem(toolbars, "Plot2", QStringLiteral("P&lot"));
    Basics2 = menuItem(toolbars, "Basics2", QStringLiteral("&Basics"));

    QMenu* parameter = Mainmenu->addMenu(QStringLiteral("Pa&rameter"));
    Change1 = menuItem(parameter, "Change1", QStringLiteral("&Change"));
    Load1 = menuItem(parameter, "Load1", QStringLiteral("&Load parameters..."));
    Store1 = menuItem(parameter, "Store1", QStringLiteral("&Store parameters..."));

    QMenu* plot = Mainmenu->addMenu(QStringLiteral("P&lot"));
    TimeSeries1 = menuItem(plot, "TimeSeries1", QStringLiteral("&Time Series..."));
    PhasePlot1 = menuItem(plot, "PhasePlot1", QStringLiteral("&Phase Plot..."));
    BifurcationDiagram1 = menuItem(plot, "BifurcationDiagram1", QStringLiteral("&Bifurcation Diagram..."));
    LargestLuyapunovExponent1 = menuItem(plot, "LargestLuyapunovExponent1", QStringLiteral("&Largest Lyapunov Exponent"));
    DelayPlot1 = menuItem(plot, "DelayPlot1", QStringLiteral("&Delay Plot..."));
    BasinofAttraction1 = menuItem(plot, "BasinofAttraction1", QStringLiteral("Basin of &Attraction..."));
    ParameterBasinsforPeriodicCycles1 = menuItem(plot, "ParameterBasinsforPeriodicCycles1",
                                                 QStringLiteral("Parameter Basins for Periodic &Cycles"));
    VessinAnalysis1 = menuItem(plot, "VessinAnalysis1", QStringLiteral("&Graphical Analysis..."));
    Manifold1 = menuItem(plot, "Manifold1", QStringLiteral("&Iterating Objects..."));

    QMenu* basics = Mainmenu->addMenu(QStringLiteral("&Basics"));
    Spreadsheet1 = menuItem(basics, "Spreadsheet1", QStringLiteral("&SpreadSheet"));
    Statistics1 = menuItem(basics, "Statistics1", QStringLiteral("S&tatistics"));

    QMenu* build = Mainmenu->addMenu(QStringLiteral("B&uild"));
    DataSeries1 = menuItem(build, "DataSeries1", QStringLiteral("&Data Series"));

    QMenu* extra = Mainmenu->addMenu(QStringLiteral("E&xtra"));
    AddNoise1 = menuItem(extra, "AddNoise1", QStringLiteral("&Noise"));

    QMenu* help = Mainmenu->addMenu(QStringLiteral("&Help"));
    About1 = menuItem(help, "About1", QStringLiteral("&About"));
    UserManual1 = menuItem(help, "UserManual1", QStringLiteral("&User Manual"));
    AdvancedPaperpleasecite1 = menuItem(help, "AdvancedPaperpleasecite1", QStringLiteral("&Mervik Article"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The pop-up entries are actions of their own, not the ones from the main menu, so enabling or
    // disabling a command has to name each of its copies.
    TimeSeries2 = menuItem(PopupMenu1, "TimeSeries2", QStringLiteral("Time Series"));
    PhasePlot2 = menuItem(PopupMenu1, "PhasePlot2", QStringLiteral("Phase Plot"));
    BifurcationDiagram2 = menuItem(PopupMenu1, "BifurcationDiagram2", QStringLiteral("Bifurcation Diagram"));
    PopupMenu1->addSeparator();
    Spreadsheet2 = menuItem(PopupMenu1, "Spreadsheet2", QStringLiteral("Spreadsheet"));
    Statistics2 = menuItem(PopupMenu1, "Statistics2", QStringLiteral("Statistics"));
    PopupMenu1->addSeparator();
    Parameters3 = menuItem(PopupMenu1, "Parameters3", QStringLiteral("Change Parameters"));

    // Offers the same four switches as View > Toolbars; bindViewToggle keeps the check marks of
    // each pair equal.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Standard2 = menuItem(PopupMenu2, "Standard2", QStringLiteral("&Standard"));
    Parameters2 = menuItem(PopupMenu2, "Parameters2", QStringLiteral("&Parameters"));
    Plot3 = menuItem(PopupMenu2, "Plot3", QStringLiteral("P&lot"));
    Basics3 = menuItem(PopupMenu2, "Basics3", QStringLiteral("&Basics"));
}

// One name serves two purposes: it selects the icon and becomes the object name by which
// bindCommand finds the button. The hint is used as the action's text as well as its tool tip.
QAction* TForm1::toolButton(QToolBar* bar, const char* name, const QString& hint)
{
    const QString objectName = QString::fromLatin1(name);
    QAction* button = bar->addAction(toolIcon(objectName), hint);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    return button;
}

// Must run after buildMenus, since the first bar is made from the entries of Mainmenu.
void TForm1::buildToolBars()
{
    // Bars are added to the top area in the order of the calls, so moving a call moves the bar.
    auto newToolBar = [this](const char* name, const QString& title) {
        auto* bar = new QToolBar(title, this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(24, 24));
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };

    // The menu bar is a tool bar of flat buttons, each dropping down one menu.
    ToolBar1 = newToolBar("ToolBar1", QStringLiteral("Menu"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each button opens the very menu that Mainmenu holds, not a copy, so an entry disabled there
    // is disabled here too. A new top-level menu gets its button without a change to this loop.
    for (QAction* topLevel : Mainmenu->actions()) {
        auto* button = new QToolButton(ToolBar1);
        button->setText(topLevel->text());
        button->setMenu(topLevel->menu());
        // Opens the menu on the first press; the style sheet below removes the arrow Qt would draw
        // for it.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAutoRaise(true);
        button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        ToolBar1->addWidget(button);
    }
    // Starts a second row, which leaves the menu buttons alone on the first.
    addToolBarBreak();

    StandardToolBar = newToolBar("StandardToolBar", QStringLiteral("Standard"));
    ToolLoadModel = toolButton(StandardToolBar, "ToolLoadModel", QStringLiteral("Load model"));
    ToolBuildModel = toolButton(StandardToolBar, "ToolBuildModel", QStringLiteral("Build model"));
    ToolSaveModel = toolButton(StandardToolBar, "ToolSaveModel", QStringLiteral("Save model"));

    ParameterToolBar = newToolBar("ParameterToolBar", QStringLiteral("Parameters"));
    ToolChange = toolButton(ParameterToolBar, "ToolChange", QStringLiteral("Change parameters"));
    ToolEdit = toolButton(ParameterToolBar, "ToolEdit", QStringLiteral("Edit model"));

    plottoolbar = newToolBar("plottoolbar", QStringLiteral("Plot"));
    ToolTimeSeries = toolButton(plottoolbar, "ToolTimeSeries", QStringLiteral("Time series"));
    ToolPhasePlot = toolButton(plottoolbar, "ToolPhasePlot", QStringLiteral("Phase plot"));
    ToolBifurcation = toolButton(plottoolbar, "ToolBifurcation", QStringLiteral("Bifurcation diagram"));
    ToolLyapunov = toolButton(plottoolbar, "ToolLyapunov", QStringLiteral("Largest Lyapunov Exponent"));
    ToolDelayPlot = toolButton(plottoolbar, "ToolDelayPlot", QStringLiteral("Delay plot"));
    ToolBasins = toolButton(plottoolbar, "ToolBasins", QStringLiteral("Basin of attraction"));
    ToolParBasins = toolButton(plottoolbar, "ToolParBasins", QStringLiteral("Parameter basins of attraction"));
    ToolGraphAna = toolButton(plottoolbar, "ToolGraphAna", QStringLiteral("Graphical analysis"));
    ToolManif = toolButton(plottoolbar, "ToolManif", QStringLiteral("Iterating objects"));

    BasicToolBar = newToolBar("BasicToolBar", QStringLiteral("Basics"));
    ToolSpreadsheet = toolButton(BasicToolBar, "ToolSpreadsheet", QStringLiteral("Spreadsheet"));
    ToolStatistics = toolButton(BasicToolBar, "ToolStatistics", QStringLiteral("Statistics"));

    // The tool-bar area's own pop-up menu replaces the one Qt would offer.
    setContextMenuPolicy(Qt::PreventContextMenu);
    for (QToolBar* bar : {ToolBar1, StandardToolBar, ParameterToolBar, plottoolbar, BasicToolBar}) {
        // The policy of the window doesn't carry over to the bars, so each gets its own. With this
        // one Qt emits a signal carrying a position relative to the bar, which is why it is mapped
        // to the screen.
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this,
                [this, bar](const QPoint& at) { PopupMenu2->popup(bar->mapToGlobal(at)); });
    }
}

// Handles one direction of a pair; bindCommands calls it twice with the items swapped. Unchecking
// Standard1, for example, hides the bar and unchecks Standard2.
void TForm1::bindViewToggle(QAction* item, QAction* twin, QToolBar* toolBar)
{
    item->setCheckable(true);
    // The tool bars are visible at the start, so the marks start set.
    item->setChecked(true);
    // The signal must be triggered, not toggled: setChecked on the twin emits only toggled, so the
    // two handlers don't set each other off.
    connect(item, &QAction::triggered, this, [item, twin, toolBar] {
        // Qt has already inverted the item's own check mark.
        const bool shown = item->isChecked();
        toolBar->setVisible(shown);
        twin->setChecked(shown);
    });
}

void TForm1::bindCommands()
{
    // Connects one handler to every action of a command and runs it through runCommand. The member
    // pointer is captured by value because the connections outlive this function.
    auto bind = [this](std::initializer_list<QAction*> actions, void (TForm1::*handler)()) {
        for (QAction* action : actions)
            connect(action, &QAction::triggered, this, [this, handler] { runCommand([&] { (this->*handler)(); }); });
    };
    bind({LoadModel1, ToolLoadModel}, &TForm1::LoadModel1Click);
    bind({BuildModel1, ToolBuildModel}, &TForm1::BuildModel1Click);
    bind({EditModel1, ToolEdit}, &TForm1::EditModel1Click);
    bind({SaveModel1, ToolSaveModel}, &TForm1::SaveModel1Click);
    bind({Close1}, &TForm1::CloseModel);
    // close() leads to closeEvent, so the menu entry asks the same question as the window's own
    // close button.
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    bind({Change1, ToolChange, Parameters3}, &TForm1::Change1Click);
    // forms().Parameters is read when the entry is chosen, not now: that window doesn't exist yet
    // while this constructor runs.
    connect(Load1, &QAction::triggered, this, [] { runCommand([] { forms().Parameters->LoadParameterFile(); }); });
    connect(Store1, &QAction::triggered, this, [] { runCommand([] { forms().Parameters->StoreParameterFile(); }); });
    bind({DataSeries1}, &TForm1::DataSeries1Click);
    bind({AddNoise1}, &TForm1::AddNoise1Click);
    bind({About1}, &TForm1::About1Click);
    connect(UserManual1, &QAction::triggered, this, [this] { openHelpDocument(QStringLiteral("MervikManual.pdf")); });
    connect(AdvancedPaperpleasecite1, &QAction::triggered, this,
            [this] { openHelpDocument(QStringLiteral("MervikArticle.pdf")); });

    // Each pair is bound in both directions, so a new tool bar needs two lines here.
    bindViewToggle(Standard1, Standard2, StandardToolBar);
    bindViewToggle(Standard2, Standard1, StandardToolBar);
    bindViewToggle(Parameters1, Parameters2, ParameterToolBar);
    bindViewToggle(Parameters2, Parameters1, ParameterToolBar);
    bindViewToggle(Plot2, Plot3, plottoolbar);
    bindViewToggle(Plot3, Plot2, plottoolbar);
    bindViewToggle(Basics2, Basics3, BasicToolBar);
    bindViewToggle(Basics3, Basics2, BasicToolBar);
}

// Lets other windows attach a handler to entries and buttons they know only by name. Handlers add
// up: binding a name twice makes both run.
void TForm1::bindCommand(std::initializer_list<const char*> itemNames, std::function<void()> handler)
{
    for (const char* name : itemNames) {
        // The search goes through all descendants, so it reaches menu entries and tool buttons
        // alike. A name that matches nothing stops a debug build at the assertion.
        auto* item = findChild<QAction*>(QString::fromLatin1(name));
        Q_ASSERT(item);
        connect(item, &QAction::triggered, this, [handler] { runCommand(handler); });
    }
}

void TForm1::enableModelFileCommands(bool saving)
{
    for (QAction* command : {EditModel1, ToolEdit})
        command->setEnabled(true);
    forms().Parameters->setShowModelEnabled(true);
    // False means "leave the save commands as they are", not "disable them". After CloseModel they
    // are off, and they stay off until a call passes true.
    if (saving) {
        for (QAction* command : {SaveModel1, ToolSaveModel})
            command->setEnabled(true);
    }
}

void TForm1::showModelName(const QString& modelName) { setWindowTitle(QStringLiteral("Mervik - ") + modelName); }

// The index must be 0 or 1, the two labels made in the constructor.
void TForm1::setStatusPanel(int index, const QString& text) { m_statusPanels[index]->setText(text); }

QString TForm1::statusPanel(int index) const { return m_statusPanels[index]->text(); }

// NumVariables must already be that of the new model. One variable turns on Graphical Analysis and
// leaves out the phase plot; three do the opposite. Since nothing is disabled here, changing from
// one kind of model to the other needs DisableModelCommands first, as CloseModel does.
void TForm1::EnableModelCommands()
{
    const ModelState& s = state();
    const bool several = s.NumVariables > 1;
    const bool single = s.NumVariables == 1;
    // Only enabling: a command whose condition no longer holds stays as it was.
    auto enable = [](std::initializer_list<QAction*> actions) {
        for (QAction* action : actions)
            action->setEnabled(true);
    };
    enable({BifurcationDiagram1, LargestLuyapunovExponent1, Change1, Close1, DataSeries1, Load1});
    if (several)
        enable({PhasePlot1});
    enable({Statistics1, Store1, TimeSeries1, Manifold1, DelayPlot1});
    // Noise is switched off in three places that have to agree: this flag, the boxes of the noise
    // window and the text in status panel 0.
    state().NoiseEnabled = false;
    forms().NoiseForm->uncheckNoiseBoxes();
    enable({AddNoise1, Spreadsheet1, BasinofAttraction1, ToolBasins, ParameterBasinsforPeriodicCycles1});
    if (single)
        enable({VessinAnalysis1, ToolGraphAna});
    setStatusPanel(0, QStringLiteral("   Noise Off"));
    enable({ToolTimeSeries, ToolBifurcation, ToolLyapunov, ToolParBasins, ToolChange});
    if (several)
        enable({ToolPhasePlot});
    enable({ToolDelayPlot, ToolManif, ToolStatistics, ToolSpreadsheet, Statistics2, TimeSeries2,
            BifurcationDiagram2, Spreadsheet2, Parameters3});
    if (several)
        enable({PhasePlot2});
}

// The list holds everything EnableModelCommands can enable, plus the edit and save commands of
// enableModelFileCommands. A command added to either must be added here, or it would stay usable
// without a model.
void TForm1::DisableModelCommands()
{
    for (QAction* action :
         {BifurcationDiagram1, LargestLuyapunovExponent1, Change1, Close1, DataSeries1, Load1, PhasePlot1,
          Statistics1, Store1, TimeSeries1, Manifold1, DelayPlot1, AddNoise1, Spreadsheet1, BasinofAttraction1,
          ToolBasins, ParameterBasinsforPeriodicCycles1, VessinAnalysis1, ToolGraphAna, ToolTimeSeries,
          ToolBifurcation, ToolLyapunov, ToolParBasins, ToolChange, ToolPhasePlot, ToolDelayPlot, ToolManif,
          ToolStatistics, ToolSpreadsheet, Statistics2, TimeSeries2, BifurcationDiagram2, Spreadsheet2,
          Parameters3, PhasePlot2, SaveModel1, EditModel1, ToolEdit, ToolSaveModel})
        action->setEnabled(false);
    // Null while this window's constructor runs, because the session creates the Parameters window
    // later.
    if (forms().Parameters)
        forms().Parameters->setShowModelEnabled(false);
    setStatusPanel(0, QString());
}

// Returns to the state without a model. Clearing ModelFileName makes a later Save ask for a name
// instead of writing over the previous file. WorkDir is kept, so the save dialog still opens in
// the last folder used for loading.
void TForm1::CloseModel()
{
    ModelState& s = state();
    s.ModelKind = ModelKindNone;
    s.ModelFileName.clear();
    setWindowTitle(QStringLiteral("Mervik"));
    s.NumVariables = 0;
    s.NumParameters = 0;
    DisableModelCommands();
    CloseAnalysisWindows();
}

void TForm1::LoadModel1Click()
{
    const std::optional<FileChoice> choice = ui().openFile(modelloadingdialog);
    // Cancelling leaves the current model in use, since nothing has been closed yet.
    if (!choice)
        return;
    TModelstring* editor = forms().Modelstring;
    ModelState& s = state();
    const std::string fileName = choice->fileName.toStdString();
    // Has to come before the new values are set, because it clears the file name and disables the
    // commands that the lines below turn on.
    CloseModel();
    s.WorkDir = folderWithSeparator(choice->fileName);
    editor->LoadModelFile(fileName);
    // Even a model that is refused can be corrected in the editor.
    enableModelFileCommands(false);
    // A chunk that fails to load has shown its box; the model still counts as loaded.
    editor->putModelInUse();
    // Set last: CloseModel has emptied it, and if loading throws it stays empty, so Save doesn't
    // take the chosen file as its target.
    s.ModelFileName = fileName;
}

// Fills the editor with the template and shows it. The handler doesn't call putModelInUse itself,
// and with the file name cleared by CloseModel the first save asks where to write.
void TForm1::BuildModel1Click()
{
    TModelstring* editor = forms().Modelstring;
    CloseModel();
    state().ModelName = "Newmodel";
    editor->inivals->setText(QString::fromLatin1(TemplateInitialValues));
    editor->params->setText(QString::fromLatin1(TemplateParameters));
    editor->hvars->setText(QString::fromLatin1(TemplatePlotVariables));
    editor->setModelLines(TemplateModelLines);
    editor->discrClick();
    editor->show();
    // Must follow CloseModel, which sets the title back to the bare program name.
    showModelName(QStringLiteral("Newmodel"));
    editor->setWindowTitle(QStringLiteral("Newmodel"));
    editor->raise();
    editor->activateWindow();
}

void TForm1::EditModel1Click()
{
    // show() has no effect on a window that is already visible, so the next two calls are what
    // bring an open editor to the front.
    forms().Modelstring->show();
    forms().Modelstring->raise();
    forms().Modelstring->activateWindow();
}

void TForm1::SaveModel1Click()
{
    TModelstring* editor = forms().Modelstring;
    ModelState& s = state();
    // A model loaded from a file is written back to it without a dialog.
    if (!s.ModelFileName.empty()) {
        editor->SaveModelFile(s.ModelFileName);
        return;
    }
    // A copy, so the folder set for this one dialog doesn't change the stored request.
    FileDialogRequest request = SaveModelDialog;
    request.initialFolder = QString::fromStdString(s.WorkDir);
    const std::optional<FileChoice> choice = ui().saveFile(request);
    if (!choice)
        return;
    const std::string fileName = choice->fileName.toStdString();
    editor->SaveModelFile(fileName);
    // The file name is not kept: the next Save Model asks again.
    s.ModelName = modelNameOf(fileName);
    showModelName(QString::fromStdString(s.ModelName));
    editor->setWindowTitle(QString::fromStdString(s.ModelName));
}

void TForm1::Change1Click() { openParameters(KeepRecomputeCode); }

void TForm1::DataSeries1Click()
{
    forms().Build->show();
    forms().Build->raise();
    forms().Build->activateWindow();
}

// The window is shown first and the others are disabled afterwards. In the session's table the
// main window is marked as disabled while a dialog is open, the noise window and the About window
// are not.
void TForm1::AddNoise1Click()
{
    ShowNoiseDialog();
    DisableAllWindows();
}

void TForm1::About1Click()
{
    forms().About->show();
    forms().About->raise();
    DisableAllWindows();
}

void TForm1::openHelpDocument(const QString& fileName)
{
    // The name is resolved against the current folder at the moment of the call, not against
    // StartDir.
    ui().openDocument(QDir::current().absoluteFilePath(fileName));
}

// Reached both from the window system and from Exit. Ignoring the event keeps the window open and
// the program running.
void TForm1::closeEvent(QCloseEvent* event)
{
    // A spontaneous event comes from the window system, which can deliver one even while the
    // window is disabled for an open dialog. Such a request is dropped without a question.
    if (event->spontaneous() && !isEnabled()) {
        event->ignore();
        return;
    }
    if (!ui().confirm(QStringLiteral("Exit Mervik?"))) {
        event->ignore();
        return;
    }
    // The session's destructor makes the same call again; when the folder is already gone, that
    // second call finds nothing to remove.
    removeTemporaryFiles(state().TempDir);
    event->accept();
    // Closing the window isn't enough, because Application::run turns off quitting with the last
    // window. This ends the message loop, after which the session is destroyed.
    QApplication::quit();
}
