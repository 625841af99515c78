// The settings dialog of the iterating objects: the axis variables, the shape with its
// points, the unplotted steps between generations, the attractor, the manual scaling and
// the resolution; its OK builds the object and draws the window.
#pragma once

#include <optional>

#include "analysis/objects/core/IteratingObjectsCore.h"
#include "platform/ManualScalingGroup.h"
#include "platform/MervikWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// What a build takes from the dialog, read in one go.
struct IteratingObjectRun {
    IteratingObjectSettings settings;
    // Nothing: the scaling bounds are not numbers (the shape's values are then not read).
    std::optional<ScalingChoice> scaling;
};

// Why a run whose scaling bounds are numbers cannot be built and plotted
// (validateIteratingObject, then manual bounds that the plot would not show whole), or
// nothing.
std::optional<Refusal> validateIteratingObjectRun(const IteratingObjectRun& run, const ModelState& s);

class Tmanifsettings : public MervikWindow {
    Q_OBJECT
public:
    Tmanifsettings();

    QLabel* Label3 = nullptr;
    QComboBox* ParHorizontal = nullptr;   // "Variable on Hor. Axis": item index + 1 is h
    QLabel* Label4 = nullptr;
    QComboBox* ParVerticle = nullptr;     // "Vertical Axis": v
    QLabel* Label9 = nullptr;
    QComboBox* shape = nullptr;           // "polygon", "circle"
    QLabel* nvert = nullptr;
    QSpinBox* NumVert = nullptr;          // the polygon's vertices
    QLabel* rad = nullptr;
    QLineEdit* radius = nullptr;          // the circle's radius
    QLabel* Label10 = nullptr;
    QSpinBox* interiter = nullptr;        // model steps between generations, less one
    QCheckBox* CheckBox1 = nullptr;       // "Show attractor"
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;        // attractor points plotted
    QLabel* Label2 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;        // attractor transient steps
    QTableWidget* PointGrid = nullptr;    // title row and column; a vertex per row
    ManualScalingGroup scaling{QStringLiteral("Manual Scaling"), ManualScalingGroup::Axes::Both};
    QLabel* Label11 = nullptr;
    QLineEdit* resol = nullptr;           // "Resolution": n
    QPushButton* okbutton = nullptr;
    QPushButton* canbutton = nullptr;

    // Reads the dialog: the resolution first (not an integer: ConversionError), then the
    // scaling, and, when its bounds are numbers, the radius of a circle and the grid's
    // cells of every vertex row and variable (row by row; a cell that is empty or not a
    // number: ConversionError). The axis variables are read once, here.
    IteratingObjectRun readRun() const;
    // The axis variables selected now (1-based; 0 where none is selected).
    int horizontalVariable() const;
    int verticalVariable() const;
    // The model steps per generation: "# unplotted iter" + 1.
    int stepsPerGeneration() const;

    // OK: reads and checks the settings (a bad entry changes nothing and the dialog stays
    // open); then reseeds when the noise dialog asks for it, enables the window, hides the
    // dialog, sets ShowAxisNumbers and hands the run to the window, which builds it.
    void okbuttonClick();
    void canbuttonClick();
    // The grid gets a row per vertex below its title row; the last one is titled.
    void NumVertChange();
    // The circle's radius or the polygon's vertices; the circle has one row (its centre),
    // the polygon starts with four.
    void shapeChange();
    // The attractor's counts are shown while "Show attractor" is checked.
    void CheckBox1Click();
    // The plot window closed: the manual scaling off.
    void plotWindowClosed();

    // A fixed title cell of the grid.
    void setTitle(int row, int column, const QString& text);
    // Shows the radius for a circle, the vertex count otherwise.
    void showShape(bool circle);
    // A column per variable of the model in use, titled with its name; the cells that
    // stay keep what was typed into them.
    void titleVariableColumns();

protected:
    // However the dialog closes, the plot window is enabled again.
    void formClose() override;
    // A model put in use while the dialog is open: the grid's columns and both axis
    // lists name its variables.
    void modelChanged() override;
};

// The main window's command: retitles the grid for the model's variables, lists them
// for both axes (the first on the horizontal one, the second, or the first again in a
// one-variable model, on the vertical one), selects the polygon, shows the dialog and
// checks "Show attractor".
void InitManifoldSettings();
