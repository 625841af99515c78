// The colour choice that both basin dialogs carry: a cycle chosen by number with its
// colour panel, and the panels of the non-convergence and divergence colours. A click on
// a panel opens the dialog's colour dialog and stores the chosen colour in the model
// state, which every later image uses.
#pragma once

#include <QLabel>
#include <QWidget>

#include "platform/ColorDialog.h"
#include "shell/core/ModelState.h"

class QSpinBox;

// A coloured panel with a caption that reports a click.
class ColourPanel : public QLabel {
    Q_OBJECT
public:
    ColourPanel(const char* objectName, const QString& caption);
    void setColour(const QColor& colour);
    QColor colour() const { return m_colour; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor m_colour;
};

class CellColourControls : public QWidget {
    Q_OBJECT
public:
    // The non-convergence panel's name differs between the two dialogs.
    explicit CellColourControls(const char* nonConvergencePanelName);

    QSpinBox* SpinEdit1 = nullptr;   // "Select Cycle"
    ColourPanel* CcPanel = nullptr;
    ColourPanel* nonConvergencePanel = nullptr;
    ColourPanel* DcPanel = nullptr;
    // Shared by the three panels; it opens with the colour last chosen in it.
    ColorDialog ColorDialog1{Qt::black};

    // The panels from the current colours: cycle 1's, non-convergence, divergence (the
    // "Select Cycle" spin keeps its value).
    void fill();

    void SpinEdit1Change();
    void CcPanelClick();
    void nonConvergencePanelClick();
    void DcPanelClick();

private:
    // Opens the colour dialog; on OK stores the colour and shows it on the panel.
    void choose(ColourPanel& panel, WinColor& colour);
};
