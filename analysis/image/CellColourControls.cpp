// The colour choice of the basin dialogs.
#include "analysis/image/CellColourControls.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QSpinBox>

#include "analysis/image/WinColours.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"

namespace {

const QSize PanelSize(90, 22);

}

ColourPanel::ColourPanel(const char* objectName, const QString& caption) : QLabel(caption)
{
    setObjectName(QString::fromLatin1(objectName));
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Without this the label would not paint the palette's Window colour, and setColour would
    // change only the caption.
    setAutoFillBackground(true);
    setFixedSize(PanelSize);
}

// Works on a copy of the palette, which takes effect only through setPalette. The caption turns
// white below lightness 128: a grey of 64, 64, 64 gets white text, one of 224, 224, 224 black.
void ColourPanel::setColour(const QColor& colour)
{
    m_colour = colour;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    // The caption stays readable on dark colours.
    colours.setColor(QPalette::WindowText, colour.lightness() < 128 ? Qt::white : Qt::black);
    setPalette(colours);
}

void ColourPanel::mousePressEvent(QMouseEvent* event)
{
    // Only the left button counts as a click; each press is still passed on to QLabel.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

// The panels get no colour here. The owner has to call fill() before showing them, as
// fillAxesAndShow does.
CellColourControls::CellColourControls(const char* nonConvergencePanelName)
{
    const QString caption = QStringLiteral("Select Color");
    SpinEdit1 = namedSpinEdit("SpinEdit1", 1, MaxCycles, 1);
    CcPanel = new ColourPanel("CcPanel", caption);
    nonConvergencePanel = new ColourPanel(nonConvergencePanelName, caption);
    DcPanel = new ColourPanel("DcPanel", caption);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Select Cycle")), 0, 0);
    layout->addWidget(SpinEdit1, 0, 1);
    layout->addWidget(CcPanel, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Non Convergence")), 1, 0, 1, 2);
    layout->addWidget(nonConvergencePanel, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Divergence")), 2, 0, 1, 2);
    layout->addWidget(DcPanel, 2, 2);

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    // The three clicks run as commands because they open a dialog and change the model state; the
    // spin box only refreshes a panel.
    connect(CcPanel, &ColourPanel::clicked, this, [this] { runCommand([this] { CcPanelClick(); }); });
    connect(nonConvergencePanel, &ColourPanel::clicked, this,
            [this] { runCommand([this] { nonConvergencePanelClick(); }); });
    connect(DcPanel, &ColourPanel::clicked, this, [this] { runCommand([this] { DcPanelClick(); }); });
}

void CellColourControls::fill()
{
    const ModelState& s = state();
    CcPanel->setColour(qColorOf(s.CycleColors[1]));
    nonConvergencePanel->setColour(qColorOf(s.NonConvergenceColor));
    DcPanel->setColour(qColorOf(s.DivergenceColor));
}

void CellColourControls::SpinEdit1Change()
{
    // The spin box's range of 1 to MaxCycles keeps the index within the cycle colours.
    CcPanel->setColour(qColorOf(state().CycleColors[spinEditValue(SpinEdit1)]));
}

// Passes a reference to the entry in the model state, so choose() writes the new colour straight
// into it.
void CellColourControls::CcPanelClick() { choose(*CcPanel, state().CycleColors[spinEditValue(SpinEdit1)]); }

void CellColourControls::nonConvergencePanelClick() { choose(*nonConvergencePanel, state().NonConvergenceColor); }

void CellColourControls::DcPanelClick() { choose(*DcPanel, state().DivergenceColor); }

void CellColourControls::choose(ColourPanel& panel, WinColor& colour)
{
    // Cancelling returns before anything is written, so state and panel stay in agreement.
    if (!ColorDialog1.execute())
        return;
    // The state holds the Windows colour value and the panel a QColor; both are set from the same
    // choice.
    colour = winColorOf(ColorDialog1.Color);
    panel.setColour(ColorDialog1.Color);
}
