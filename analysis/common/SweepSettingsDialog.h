// The settings dialog of a parameter sweep: the group "Settings" with the swept
// parameter, its range and the resolution, around the rows that the analysis adds; the
// manual scaling; OK and Cancel. Its OK reads every control into a fresh run, checks it
// before anything changes and hands it to the plot window. SweepAnalysisDialog adds the
// analysis' own settings.
#pragma once

#include <QString>
#include <initializer_list>

#include "analysis/common/SweepPlotWindow.h"
#include "platform/DialogParts.h"
#include "platform/ManualScalingGroup.h"
#include "platform/MervikWindow.h"
#include "platform/ResolutionGroup.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What differs between the sweep dialogs' shared controls and flow.
struct SweepDialogConfig {
    QString objectName{};
    QString caption{};
    const char* parameterLabelName = nullptr;   // the name of the label "Parameter :"
    QString checkIndent{};   // the blanks before the captions "Manual Resolution" and "Manual Scaling"
    bool rangeLabelsFollowParameter = true;   // otherwise they keep the first name
    bool scalingCheckFirst = false;   // "Manual Scaling" above the group "Scaling"
    bool reseedsOnOk = false;         // OK reseeds when the noise dialog asks for it
};

// One row of the group "Settings": a label and its field, or one control over both
// columns.
struct SettingsRow {
    QWidget* label;
    QWidget* field = nullptr;
};

class SweepSettingsDialog : public MervikWindow {
    Q_OBJECT
public:
    QLabel* parameterLabel = nullptr;   // "Parameter :"
    QComboBox* partext = nullptr;       // the swept parameter: item index + 1
    QLabel* bminlabel = nullptr;
    QLineEdit* bmintext = nullptr;
    QLabel* bmaxlabel = nullptr;
    QLineEdit* bmaxtext = nullptr;
    ResolutionGroup resolution;
    QGroupBox* GroupBox1 = nullptr;     // "Settings"
    ManualScalingGroup scaling;
    QPushButton* Button1 = nullptr;     // OK
    QPushButton* Button2 = nullptr;     // Cancel

    // The fill of the main window's command (FillBifSettings, InitLyapunovSettings):
    // lists the parameters (and the analysis' own lists), selects the first, names it in
    // the range labels, offers the plot field's width as the resolution while none is
    // entered, and shows the dialog. Every other control keeps what it holds.
    void fill();

    // OK: reads every control (a range or another real, or a manual resolution, that is
    // not a number throws ConversionError) and refuses settings that the model cannot
    // compute, before anything changes; then reseeds where the config says so, hides
    // the dialog, enables the plot window and runs the settings there.
    virtual void Button1Click() = 0;
    // Cancel: closes the dialog.
    void Button2Click();
    // The range labels name the chosen parameter.
    void partextChange();

protected:
    explicit SweepSettingsDialog(const SweepDialogConfig& config);

    // Adds the analysis' rows to the group "Settings" between the range and the
    // resolution, and lays the dialog out. The analysis' constructor calls it once.
    void layOut(std::initializer_list<SettingsRow> rows);

    virtual SweepPlotWindow& plotWindow() const = 0;
    // The analysis' own lists, filled for the loaded model.
    virtual void fillOwnLists(const ModelState& /*s*/) {}

    // The swept parameter and its range as the controls hold them (a bound that is not a
    // number throws ConversionError).
    struct SweptRange {
        int parameter;
        long double min;
        long double max;
    };
    SweptRange readRange() const;
    // The checked OK opens the plot window for its run: the random generator reseeded
    // where the config says so, the dialog hidden, the plot window enabled.
    void openPlotWindow();

    void formClose() override;

private:
    SweepDialogConfig m_config;
    QVBoxLayout* m_column = nullptr;
};

template <class Settings>
class SweepAnalysisDialog : public SweepSettingsDialog {
public:
    using Run = SweepRun<Settings>;

    // The run the controls hold, checked against the model; nothing when it is refused
    // (the message has been shown). Nothing has changed either way.
    std::optional<Run> checkedRun()
    {
        Run run;
        const SweptRange range = readRange();
        run.settings.parameter = range.parameter;
        run.settings.min = range.min;
        run.settings.max = range.max;
        readOwnSettings(run.settings);
        run.scaling = scaling.read();
        const std::optional<int> manualResolution = resolution.read();
        run.followsFieldWidth = !manualResolution;
        run.settings.resolution = manualResolution.value_or(0);
        if (showIfRefused(window().check(run)))
            return std::nullopt;
        return run;
    }

    void Button1Click() override
    {
        if (const std::optional<Run> run = checkedRun()) {
            openPlotWindow();
            window().run(*run);
        }
    }

protected:
    using SweepSettingsDialog::SweepSettingsDialog;

    virtual SweepAnalysisWindow<Settings>& window() const = 0;
    // The analysis' own settings from its controls (a real that is not a number throws
    // ConversionError).
    virtual void readOwnSettings(Settings& settings) const = 0;

private:
    SweepPlotWindow& plotWindow() const override { return window(); }
};
