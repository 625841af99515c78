// What the settings dialogs of the two basin images share: the group "Settings" with
// the number of cycles, epsilon, the two axis lists, the transient and the distance; the
// table of cycles, the domain grid, the colour choice, Run and Cancel. Run reads every
// control into fresh settings, checks them before anything changes and hands them to
// the image window. BasinAnalysisDialog adds the kind of image: its own controls and
// their reading.
#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "analysis/image/BasinImageWindow.h"
#include "analysis/image/core/CellImage.h"
#include "platform/DialogParts.h"
#include "platform/MervikWindow.h"
#include "stepping/core/Noise.h"

class CellColourControls;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StringGrid;

// What differs between the two dialogs' shared controls.
struct BasinSettingsConfig {
    QString objectName;
    QString caption;
    QSize clientSize;
    QString cyclesCaption;
    const char* horizontalListName;
    QString horizontalCaption;
    const char* verticalListName;
    QString transientCaption;
    int transientDefault;
    QString distanceCaption;
    int distanceMinimum;
    const char* nonConvergencePanelName;
};

class BasinSettingsDialog : public MervikWindow {
    Q_OBJECT
public:
    QGroupBox* GroupBox1 = nullptr;   // "Settings"
    QSpinBox* NumCycles = nullptr;
    QLineEdit* Epsilon = nullptr;
    QComboBox* horizontalList = nullptr;   // item index + 1 is the variable or parameter
    QComboBox* verticalList = nullptr;
    QSpinBox* StartIterations = nullptr;
    QSpinBox* MaxDistance = nullptr;
    // Column 0 the cycle's number, column 1 its period, row c cycle c.
    StringGrid* CycleGrid = nullptr;
    StringGrid* DomainGrid = nullptr;
    CellColourControls* colours = nullptr;
    QPushButton* Button2 = nullptr;   // Run
    QPushButton* Button1 = nullptr;   // Cancel

    // The cycle table gets a row per cycle (and its header row).
    void NumCyclesChange();
    // The domain grid's row of the axis takes the chosen name.
    void horizontalListClick();
    void verticalListClick();
    // Cancel: hides the dialog.
    void Button1Click();
    // Run: reads every control (a text that is not a number throws ConversionError) and
    // refuses settings that the model cannot compute, before anything changes; then
    // reseeds when the noise dialog asks for it, computes the image in the window, and
    // enables and shows the window.
    virtual void Button2Click() = 0;

    // The fill of the main window's command (InitBasinsSettings, InitPerCyclesSettings)
    // for the loaded model; it ends in fillAxesAndShow.
    virtual void fill() = 0;
    // Fills the domain grid's defaults and titles, the colour panels and both lists
    // from the names (the first selected on the horizontal axis, the second on the
    // vertical one), then shows the dialog.
    void fillAxesAndShow(const std::vector<std::string>& names);

protected:
    explicit BasinSettingsDialog(const BasinSettingsConfig& config);

    // The row below the grids, where a dialog puts its own controls after the colours.
    QHBoxLayout* lowerRow() const { return m_lowerRow; }

    // The window the dialog's image goes into.
    virtual BasinImageWindow& imageWindow() const = 0;
    // The positions chosen in the axis lists, + 1: the slots of the axes.
    int horizontalChoice() const;
    int verticalChoice() const;

private:
    QHBoxLayout* m_lowerRow = nullptr;
};

template <class Settings>
class BasinAnalysisDialog : public BasinSettingsDialog {
public:
    // The settings the controls hold, checked against the model; nothing when they are
    // refused (the message has been shown). Nothing has changed either way.
    std::optional<Settings> checkedSettings() const
    {
        const BasinImageKind<Settings>& kind = window().kind();
        const ModelState& s = state();
        // A model that cannot have the image is refused before its cells are read.
        if (showIfRefused(kind.validateModel(s)))
            return std::nullopt;
        Settings settings;
        settings.*kind.horizontal = horizontalChoice();
        settings.*kind.vertical = verticalChoice();
        settings.*kind.transient = spinEditValue(StartIterations);
        readOwnSettings(settings, s);
        settings.*kind.epsilon = editReal(Epsilon);
        if (showIfRefused(kind.validate(settings, s)))
            return std::nullopt;
        return settings;
    }

    void Button2Click() override
    {
        const std::optional<Settings> settings = checkedSettings();
        if (!settings)
            return;
        reseedIfFixed(state());
        BasinAnalysisWindow<Settings>& image = window();
        if (image.run(*settings) == RunOutcome::Refused)
            return;
        image.setEnabled(true);
        showInFront(image);
    }

protected:
    using BasinSettingsDialog::BasinSettingsDialog;

    virtual BasinAnalysisWindow<Settings>& window() const = 0;
    // The kind's own settings from its controls, the domain grid among them (a text that
    // is not a number throws ConversionError).
    virtual void readOwnSettings(Settings& settings, const ModelState& s) const = 0;

private:
    BasinImageWindow& imageWindow() const override { return window(); }
};
