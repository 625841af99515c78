// The settings dialog of the time series; its OK computes and draws the current series.
#include "analysis/timeseries/Ttimeform2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "analysis/plot/PlotHelpers.h"
#include "analysis/timeseries/TimeSeriesCore.h"
#include "analysis/timeseries/Ttimeform.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/NumberText.h"
#include "platform/UiServices.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/ModelState.h"
#include "stepping/TNoiseForm.h"

namespace {

// The fields one computation reads from the dialog, read in one go.
struct TimeSeriesRun {
    TimeSeriesSettings settings;
    bool manualScaling = false;
    std::optional<long double> yMax;
    std::optional<long double> yMin;
};

QSpinBox* spinEdit(const char* name, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QLineEdit* edit(const char* name, const QString& text)
{
    auto* field = new QLineEdit(text);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QLabel* label(const char* name, const QString& text)
{
    auto* caption = new QLabel(text);
    caption->setObjectName(QString::fromLatin1(name));
    return caption;
}

QCheckBox* checkBox(const char* name, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// A spin edit's value: text that is not an integer reads as its minimum, and a number
// is brought into its range.
int spinEditValue(const QSpinBox* box)
{
    const std::optional<int> typed = tryParseInteger(box->cleanText().toStdString());
    return typed ? std::clamp(*typed, box->minimum(), box->maximum()) : box->minimum();
}

long double realIn(const QLineEdit* field) { return parseReal(field->text().toStdString()); }

int plottedSlot(const Ttimeform2& dialog) { return dialog.vartijd->currentIndex() + 1; }

TimeSeriesRun readRun(const Ttimeform2& dialog)
{
    TimeSeriesRun run;
    TimeSeriesSettings& settings = run.settings;
    settings.discrete = state().ModelIsDiscrete;
    settings.variable = plottedSlot(dialog);
    settings.timeStep = spinEditValue(dialog.SpinEdit3);
    if (settings.discrete) {
        settings.pointsPlotted = spinEditValue(dialog.SpinEdit1);
        settings.pointsNotPlotted = spinEditValue(dialog.SpinEdit2);
    } else {
        settings.startTime = realIn(dialog.timeEdit1);
        settings.endTime = realIn(dialog.timeedit2);
    }
    run.manualScaling = dialog.ManScal->isChecked();
    if (run.manualScaling) {
        run.yMax = tryParseReal(dialog.scmaxy->text().toStdString());
        run.yMin = tryParseReal(dialog.scminy->text().toStdString());
    }
    return run;
}

// Adds the computed points to a series of the plot window.
class SeriesSink : public TimeSeriesSink {
public:
    explicit SeriesSink(PlotSeries& series) : m_series(series) {}
    void addPoint(double x, double y) override { m_series.addPoint(x, y); }

private:
    PlotSeries& m_series;
};

void showDialog(QWidget& dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

}

Ttimeform2::Ttimeform2()
    : MervikWindow(QStringLiteral("timeform2"), QStringLiteral("Settings Time Series"))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    closeOnEscape();

    StaticText2 = label("StaticText2", QStringLiteral("Plot Variable :"));
    vartijd = new QComboBox;
    vartijd->setObjectName(QStringLiteral("vartijd"));
    vartijd->setEditable(false);
    Label1 = label("Label1", QStringLiteral("# Points Plotted :"));
    SpinEdit1 = spinEdit("SpinEdit1", 2, 1000000, 100);
    timeEdit1 = edit("timeEdit1", QStringLiteral("100"));
    Label2 = label("Label2", QStringLiteral("# Points Not Plotted :"));
    SpinEdit2 = spinEdit("SpinEdit2", 0, 100000, 100);
    timeedit2 = edit("timeedit2", QStringLiteral("200"));
    Label3 = label("Label3", QStringLiteral("Time step"));
    SpinEdit3 = spinEdit("SpinEdit3", 1, 1000, 1);
    CheckBox1 = checkBox("CheckBox1", QStringLiteral("       Plot Squares"), false);
    ConnPoints = checkBox("ConnPoints", QStringLiteral("       Connect Points"), true);

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addWidget(StaticText2, 0, 0);
    settings->addWidget(vartijd, 0, 1);
    // The spin edit and the time edit share a place; the model's kind shows one.
    settings->addWidget(Label1, 1, 0);
    settings->addWidget(SpinEdit1, 1, 1);
    settings->addWidget(timeEdit1, 1, 1);
    settings->addWidget(Label2, 2, 0);
    settings->addWidget(SpinEdit2, 2, 1);
    settings->addWidget(timeedit2, 2, 1);
    settings->addWidget(Label3, 3, 0);
    settings->addWidget(SpinEdit3, 3, 1);
    settings->addWidget(CheckBox1, 4, 0, 1, 2);
    settings->addWidget(ConnPoints, 5, 0, 1, 2);
    timeEdit1->hide();
    timeedit2->hide();

    ManScal = checkBox("ManScal", QStringLiteral("       Manual Scaling"), false);
    GroupBox2 = new QGroupBox(QStringLiteral("Scaling"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label5 = label("Label5", QStringLiteral("Min. variable Y-ax"));
    scminy = edit("scminy", QString());
    Label6 = label("Label6", QStringLiteral("Max. variable Y-ax"));
    scmaxy = edit("scmaxy", QString());
    auto* scaling = new QGridLayout(GroupBox2);
    scaling->addWidget(Label5, 0, 0);
    scaling->addWidget(scminy, 0, 1);
    scaling->addWidget(Label6, 1, 0);
    scaling->addWidget(scmaxy, 1, 1);
    for (QWidget* field : std::initializer_list<QWidget*>{Label5, Label6, scminy, scmaxy})
        field->setEnabled(false);

    Button1 = namedButton(QStringLiteral("OK"), "Button1");
    Button2 = namedButton(QStringLiteral("Cancel"), "Button2");
    QHBoxLayout* buttons = buttonRow({Button1, Button2});

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(GroupBox1);
    layout->addWidget(ManScal);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    connect(ManScal, &QCheckBox::toggled, this, [this] { ManScalClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { runCommand([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Ttimeform2::Button1Click()
{
    reseedIfFixed();
    ModelState& s = state();
    if (!s.ModelIsDiscrete) {
        const long double end = realIn(timeedit2);
        const long double start = realIn(timeEdit1);
        if (3 * s.RungeKuttaStepSize >= end - start || start < 0)
            return;
    }
    Ttimeform& window = *forms().timeform;
    window.setEnabled(true);
    hide();
    s.ShowAxisNumbers = true;
    window.markCurrentInUse();
    ComputeTimeSeries();
    if (!window.isEnabled())
        return;  // the scaling was refused and the dialog is back
    window.plotComputation();
    showDialog(window);
}

void Ttimeform2::Button2Click() { close(); }

void Ttimeform2::formClose() { forms().timeform->setEnabled(true); }

void Ttimeform2::formActivate()
{
    const bool discrete = state().ModelIsDiscrete;
    SpinEdit1->setVisible(discrete);
    SpinEdit2->setVisible(discrete);
    timeEdit1->setVisible(!discrete);
    timeedit2->setVisible(!discrete);
    SpinEdit3->setEnabled(discrete);
    Label3->setEnabled(discrete);
    if (discrete) {
        CheckBox1->setEnabled(true);
        ConnPoints->setEnabled(true);
        Label1->setText(QStringLiteral("# Points Plotted :"));
        Label2->setText(QStringLiteral("# Points Not Plotted :"));
    } else {
        CheckBox1->setChecked(false);
        ConnPoints->setChecked(true);
        ConnPoints->setEnabled(false);
        Label1->setText(QStringLiteral("Start plotting at time :"));
        Label2->setText(QStringLiteral("End plotting at time :"));
    }
}

void Ttimeform2::ManScalClick()
{
    const bool manual = ManScal->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{Label5, Label6, GroupBox2, scmaxy, scminy})
        field->setEnabled(manual);
}

void InitTimeSettings()
{
    Ttimeform2& dialog = *forms().timeform2;
    const ModelState& s = state();
    dialog.vartijd->clear();
    const int listed = std::clamp(s.NumVariables + s.NumAuxPlotVars, 0, MaxSlots);
    for (int slot = 1; slot <= listed; ++slot)
        dialog.vartijd->addItem(QString::fromStdString(s.VariableNames[slot]));
    dialog.vartijd->setCurrentIndex(0);
    showDialog(dialog);
}

void ComputeTimeSeries()
{
    Ttimeform2& dialog = *forms().timeform2;
    Ttimeform& window = *forms().timeform;
    // The series is emptied before any field is read: a run refused for a field that
    // is not a number leaves no points behind.
    PlotSeries& series = *window.data();
    PlotIni(dialog.CheckBox1->isChecked(), dialog.ConnPoints->isChecked(), series);
    ModelState& s = state();
    s.TimeVarIndex = plottedSlot(dialog);
    const TimeSeriesRun run = readRun(dialog);
    if (run.manualScaling && (!run.yMax || !run.yMin)) {
        ui().showError(QStringLiteral("Enter numerical values for manual scaling"));
        showDialog(dialog);
        window.setEnabled(false);
        return;
    }

    const std::optional<TimeSeriesWindow> timeAxis = timeSeriesWindow(run.settings, s.RungeKuttaStepSize);
    if (!timeAxis)
        return;  // nothing to compute: the series stays empty

    PlotWidget& graph = *window.graph;
    if (run.manualScaling) {
        Manualscal(graph, timeAxis->end, timeAxis->start, *run.yMax, *run.yMin);
    } else {
        graph.leftAxis().setAutoScale(true);
        graph.bottomAxis().setAutoScale(false);
        graph.bottomAxis().setRange(static_cast<double>(timeAxis->start), static_cast<double>(timeAxis->end));
    }
    SeriesSink sink(series);
    ComputeTimeSeriesPoints(run.settings, *timeAxis, sink);
}
