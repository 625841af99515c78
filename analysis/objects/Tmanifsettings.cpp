// The settings dialog of the iterating objects.
#include "analysis/objects/Tmanifsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/objects/Tmanifform1.h"
#include "platform/DialogParts.h"
#include "platform/TextGrid.h"
#include "platform/core/NumberText.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"

namespace {

// The circle's position in the shape list; it must match the order in which the constructor adds
// the items.
constexpr int CircleIndex = 1;
constexpr int PolygonVertices = 4;
// The rows that the main window's command titles.
constexpr int TitledRows = 5;

long double realIn(const QTableWidget* grid, int row, int column)
{
    // A cell that nobody has filled has no item at all; it is read as empty text, so it fails in
    // the parser like a cleared cell does.
    const QTableWidgetItem* cell = grid->item(row, column);
    return parseRealInDoubleRange(cell ? cell->text().toStdString() : std::string());
}

}

Tmanifsettings::Tmanifsettings()
    : MervikWindow(QStringLiteral("manifsettings"), QStringLiteral("Settings Manifold analysis"))
{
    QVBoxLayout* layout = useDialogFrame();

    Label3 = namedLabel("Label3", QStringLiteral("Variable on Hor. Axis"));
    ParHorizontal = namedList("ParHorizontal");
    Label4 = namedLabel("Label4", QStringLiteral("Vertical Axis"));
    ParVerticle = namedList("ParVerticle");
    Label9 = namedLabel("Label9", QStringLiteral("Moving shape"));
    shape = namedList("shape");
    shape->addItems({QStringLiteral("polygon"), QStringLiteral("circle")});
    nvert = namedLabel("nvert", QStringLiteral("Number of Vertices"));
    // The upper limit is the one that validateIteratingObject applies, so the spin box offers no
    // count that the check would refuse.
    NumVert = namedSpinEdit("NumVert", 1, MaxVertices, PolygonVertices);
    rad = namedLabel("rad", QStringLiteral("Radius of the circle"));
    radius = namedEdit("radius", QStringLiteral("0.5"));
    Label10 = namedLabel("Label10", QStringLiteral("# unplotted iter"));
    interiter = namedSpinEdit("interiter", 0, 100, 0);
    CheckBox1 = namedCheckBox("CheckBox1", QStringLiteral("Show attractor"), true);
    Label1 = namedLabel("Label1", QStringLiteral("# Points Plotted :"));
    SpinEdit1 = namedSpinEdit("SpinEdit1", 2, 1000000, 1000);
    Label2 = namedLabel("Label2", QStringLiteral("# Points Not Plotted :"));
    SpinEdit2 = namedSpinEdit("SpinEdit2", 2, 1000000, 1000);
    Label11 = namedLabel("Label11", QStringLiteral("Resolution"));
    resol = namedEdit("resol", QStringLiteral("100"));

    // One title row above the vertex rows, and a title column beside a single variable column;
    // titleVariableColumns sets the real number of columns once a model is known.
    auto* grid = new TextGrid(PolygonVertices + 1, 2);
    grid->setSmallestSize(QSize(260, 150));
    PointGrid = grid;
    PointGrid->setObjectName(QStringLiteral("PointGrid"));
    PointGrid->horizontalHeader()->hide();
    PointGrid->verticalHeader()->hide();
    PointGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                               | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTitle(0, 0, QStringLiteral("Point"));
    // The grid has its five rows already, so this only titles the last one with 4;
    // InitManifoldSettings numbers the others when the dialog is opened.
    NumVertChange();

    auto* settings = new QGridLayout;
    settings->addWidget(Label3, 0, 0);
    settings->addWidget(ParHorizontal, 0, 1);
    settings->addWidget(Label4, 1, 0);
    settings->addWidget(ParVerticle, 1, 1);
    settings->addWidget(Label9, 2, 0);
    settings->addWidget(shape, 2, 1);
    // The vertex count and the radius share a place; the shape shows one.
    settings->addWidget(nvert, 3, 0);
    settings->addWidget(NumVert, 3, 1);
    settings->addWidget(rad, 3, 0);
    settings->addWidget(radius, 3, 1);
    settings->addWidget(Label10, 4, 0);
    settings->addWidget(interiter, 4, 1);
    settings->addWidget(CheckBox1, 5, 0, 1, 2);
    settings->addWidget(Label1, 6, 0);
    settings->addWidget(SpinEdit1, 6, 1);
    settings->addWidget(Label2, 7, 0);
    settings->addWidget(SpinEdit2, 7, 1);
    settings->addWidget(Label11, 8, 0);
    settings->addWidget(resol, 8, 1);
    showShape(false);

    layout->addLayout(settings);
    layout->addWidget(PointGrid);
    layout->addWidget(scaling.ManScal);
    layout->addWidget(scaling.GroupBox2);
    const OkCancelButtons buttons =
        addOkCancelRow(layout, "okbutton", "canbutton", [this] { okbuttonClick(); }, [this] { canbuttonClick(); });
    okbutton = buttons.ok;
    canbutton = buttons.cancel;

    // Connected after the widgets have their starting values and the grid exists, so that no
    // handler runs on a half-built dialog.
    connect(NumVert, &QSpinBox::valueChanged, this, [this] { NumVertChange(); });
    connect(interiter, &QSpinBox::valueChanged, this, [this] { NumVertChange(); });
    connect(shape, &QComboBox::currentIndexChanged, this, [this] { shapeChange(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

void Tmanifsettings::setTitle(int row, int column, const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    // Enabled but neither selectable nor editable, so that typing in the grid cannot overwrite a
    // title.
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(PointGrid->palette().button());
    // The table takes ownership of the cell and deletes the one it replaces, so setting a title
    // again leaks nothing.
    PointGrid->setItem(row, column, cell);
}

void Tmanifsettings::NumVertChange()
{
    // Row 0 holds the titles, which makes row k the k-th vertex: four vertices need five rows.
    // Lowering the count removes the rows at the end together with what was typed into them; the
    // rows above keep their values.
    const int rows = spinEditValue(NumVert) + 1;
    const int before = PointGrid->rowCount();
    PointGrid->setRowCount(rows);
    // New rows get a fixed title cell, which stays empty unless it is the last row's.
    for (int row = before; row < rows; ++row)
        setTitle(row, 0, QString());
    setTitle(rows - 1, 0, QString::number(rows - 1));
}

void Tmanifsettings::showShape(bool circle)
{
    nvert->setVisible(!circle);
    NumVert->setVisible(!circle);
    rad->setVisible(circle);
    radius->setVisible(circle);
}

void Tmanifsettings::shapeChange()
{
    const bool circle = shape->currentIndex() == CircleIndex;
    showShape(circle);
    // A circle needs one row, for its centre. Going to the circle cuts the grid to two rows, so
    // the later vertices are gone when the polygon comes back with four.
    NumVert->setValue(circle ? 1 : PolygonVertices);
    // The spin box signals only a changed value; the direct call brings the grid in line also when
    // the count was already the right one.
    NumVertChange();
}

void Tmanifsettings::CheckBox1Click()
{
    const bool shown = CheckBox1->isChecked();
    // The counts are hidden, not reset: readRun still reads them, and they come back unchanged
    // when the box is checked again.
    for (QWidget* part : std::initializer_list<QWidget*>{Label1, Label2, SpinEdit1, SpinEdit2})
        part->setVisible(shown);
}

// A list without a selection has index -1, which gives 0 here; refuseAxisVariables turns that
// down, since variables count from 1.
int Tmanifsettings::horizontalVariable() const { return ParHorizontal->currentIndex() + 1; }

int Tmanifsettings::verticalVariable() const { return ParVerticle->currentIndex() + 1; }

// The spin box counts the steps left out between two plotted generations: 0 plots after every
// step, 4 plots after every fifth.
int Tmanifsettings::stepsPerGeneration() const { return spinEditValue(interiter) + 1; }

std::optional<Refusal> validateIteratingObjectRun(const IteratingObjectRun& run, const ModelState& s)
{
    if (std::optional<Refusal> refusal = validateIteratingObject(run.settings, s))
        return refusal;
    return refuseUnplottableScaling(run.scaling);
}

IteratingObjectRun Tmanifsettings::readRun() const
{
    IteratingObjectRun run;
    IteratingObjectSettings& settings = run.settings;
    settings.resolution = parseInteger(resol->text().toStdString());
    settings.horizontal = horizontalVariable();
    settings.vertical = verticalVariable();
    settings.shape = shape->currentIndex() == CircleIndex ? ObjectShape::Circle : ObjectShape::Polygon;
    settings.showAttractor = CheckBox1->isChecked();
    settings.attractorPoints = spinEditValue(SpinEdit1);
    settings.attractorTransient = spinEditValue(SpinEdit2);
    run.scaling = scaling.read();
    // Without scaling the run goes back with no vertices and the default radius;
    // buildIteratingObject refuses it on the missing scaling before it looks at the settings.
    if (!run.scaling)
        return run;
    int rows = spinEditValue(NumVert);
    if (settings.shape == ObjectShape::Circle) {
        settings.radius = editReal(radius);
        rows = 1;
    }
    const int variables = state().NumVariables;
    // Row 0 and column 0 hold titles, so both loops start at 1. The values land in the vertex from
    // index 0: variable 1 of the model is vertex[0].
    for (int row = 1; row <= rows; ++row) {
        std::vector<long double>& vertex = settings.vertices.emplace_back();
        for (int column = 1; column <= variables; ++column)
            vertex.push_back(realIn(PointGrid, row, column));
    }
    return run;
}

void Tmanifsettings::okbuttonClick()
{
    ModelState& s = state();
    // Reading comes before any change: an entry that cannot be converted throws from here, with
    // the dialog still open and the previous run still in the window.
    const IteratingObjectRun run = readRun();
    // A run without scaling skips the check, which would complain about its missing vertices, and
    // goes on to startRun, where the message about the bounds is given.
    if (run.scaling) {
        if (showIfRefused(validateIteratingObjectRun(run, s)))
            return;
    }
    reseedIfFixed(s);
    Tmanifform1& window = *forms().manifform1;
    window.setEnabled(true);
    hide();
    s.ShowAxisNumbers = true;
    // Handed over last: for bounds that are not numbers the build shows this dialog again and
    // disables the window, which the enabling and hiding above would undo if they came later.
    window.startRun(run);
}

void Tmanifsettings::canbuttonClick() { close(); }

void Tmanifsettings::plotWindowClosed() { scaling.ManScal->setChecked(false); }

void Tmanifsettings::formClose() { forms().manifform1->setEnabled(true); }

void Tmanifsettings::titleVariableColumns()
{
    const ModelState& s = state();
    // Cells in columns that remain keep their items; columns added for a larger model start
    // without items, and realIn reads those as empty text.
    PointGrid->setColumnCount(s.NumVariables + 1);
    setTitle(0, 0, QStringLiteral("Point"));
    const std::vector<std::string> names = variableNames(s, false);
    // The names count from 0 and the grid's variable columns from 1, so column 1 takes names[0].
    for (int column = 1; column <= s.NumVariables; ++column)
        setTitle(0, column, QString::fromStdString(names[static_cast<std::size_t>(column - 1)]));
}

void Tmanifsettings::modelChanged()
{
    // A hidden dialog needs no update here, because InitManifoldSettings sets the columns and both
    // lists again before it shows the dialog.
    if (!isVisible())
        return;
    titleVariableColumns();
    const std::vector<std::string> names = variableNames(state(), false);
    refillNameList(ParHorizontal, names);
    refillNameList(ParVerticle, names);
}

void InitManifoldSettings()
{
    Tmanifsettings& dialog = *forms().manifsettings;
    const ModelState& s = state();
    dialog.titleVariableColumns();
    const std::vector<std::string> names = variableNames(s, false);
    for (int row = 1; row <= std::min(TitledRows, dialog.PointGrid->rowCount() - 1); ++row)
        dialog.setTitle(row, 0, QString::number(row));
    fillNameList(dialog.ParHorizontal, names, 0);
    {
        // With the signals blocked, shapeChange does not run, so the vertex count and the typed
        // points survive the command; showShape is therefore called by hand below.
        const QSignalBlocker quiet(dialog.shape);
        dialog.shape->setCurrentIndex(0);
    }
    dialog.showShape(false);
    // A model with one variable has no second one: both axes show the first.
    fillNameList(dialog.ParVerticle, names, names.size() > 1 ? 1 : 0);
    showInFront(dialog);
    dialog.CheckBox1->setChecked(true);
    // The check box signals only a change, so the direct call shows the counts also when it was
    // checked already.
    dialog.CheckBox1Click();
}
