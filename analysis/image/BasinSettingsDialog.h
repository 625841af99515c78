// What the settings dialogs of the two basin images share: the group "Settings" with
// the number of cycles, epsilon, the two axis lists, the transient and the distance; the
// table of cycles, the domain grid, the colour choice, Run and Cancel. Each dialog adds
// its own controls and its computation.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/image/core/CellImage.h"
#include "platform/MervikWindow.h"

class BasinImageWindow;
class CellColourControls;
class ProgressSink;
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
    // Run: reseeds when the noise dialog asks for it, computes the image and, unless the
    // settings were refused, enables and shows the image window.
    void Button2Click();

    // Fills the domain grid's defaults and titles, the colour panels and both lists
    // from the names (the first selected on the horizontal axis, the second on the
    // vertical one), then shows the dialog.
    void fillAxesAndShow(const std::vector<std::string>& names);

    // Computes the image into the window, then hides the dialog.
    void computeInto(CellImage image, const QString& horizontalTitle, const QString& verticalTitle,
                     const std::function<void(CellImage&, ProgressSink&)>& compute);

protected:
    explicit BasinSettingsDialog(const BasinSettingsConfig& config);

    // The row below the grids, where a dialog puts its own controls after the colours.
    QHBoxLayout* lowerRow() const { return m_lowerRow; }

    // The dialog's computation from its fields: false when it refused them.
    virtual bool computeFromFields() = 0;
    // The window the dialog's image goes into.
    virtual BasinImageWindow& imageWindow() const = 0;

private:
    QHBoxLayout* m_lowerRow = nullptr;
};

// Shows the refusal, if there is one, and says whether there was.
bool refused(const std::optional<Refusal>& refusal);

// The name in slot `index` of a name table; empty outside the table.
QString nameIn(const NameTable& names, int index);
