// The settings dialog of the graphical analysis: the interval, the iterated map's order
// and the cobweb's initial value; its OK computes and draws the window.
#pragma once

#include "analysis/graphical/core/GraphicalAnalysisCore.h"
#include "platform/MervikWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class Tgranform2 : public MervikWindow {
    Q_OBJECT
public:
    Tgranform2();

    QGroupBox* GroupBox1 = nullptr;   // "Settings"
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;       // "Max Value"
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;       // "Min Value"
    QLabel* Label3 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;    // "Iterated Map": k
    QLabel* Label4 = nullptr;
    QLineEdit* Edit3 = nullptr;       // "Initial Value:"
    QPushButton* Button1 = nullptr;   // OK
    QPushButton* Button2 = nullptr;   // Cancel

    // The settings as they stand: Min, Max and Initial Value read in that order, the
    // first that is not a number throwing ConversionError.
    GraphAnalysisSettings readSettings() const;
    // The iterated map's order as it stands, which each cobweb click reads.
    int iterateOrder() const;

    // OK: reads and checks the settings (a bad entry changes nothing and the dialog stays
    // open); then reseeds when the noise dialog asks for it, enables the window, hands it
    // the settings, which it computes and draws, and closes the dialog.
    void Button1Click();
    // Cancel: closes the dialog.
    void Button2Click();
    // The plot window closed: the iterated map back to order 1.
    void plotWindowClosed();

protected:
    // However the dialog closes, the plot window is enabled again.
    void formClose() override;
};
