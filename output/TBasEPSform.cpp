// The EPS dialog of the basin images: its controls, the hand-over from a basin window,
// and Save As and Edit Plot through the image script.
#include "output/TBasEPSform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "output/EpsDialogParts.h"
#include "output/core/GnuplotScript.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "shell/core/ModelState.h"

// Turns the labels and ranges entered for a basin figure into a gnuplot script for the picture in
// the image data file. The dialog starts disabled; ShowBasEPSForm fills in the ranges and enables
// it. Both buttons build their script through scriptSettings and write it to the script file named
// in the shared state, which gnuplot or the script editor then takes up.
TBasEPSform::TBasEPSform()
    : MervikWindow(QStringLiteral("BasEPSform"), QStringLiteral("EPS plot")), EpsAxesGrid(true)
{
    closeOnEscape();
    setEnabled(false);

    bw = namedCheckBox("bw", QStringLiteral("BlackWhite"));
    Button2 = namedButton(QStringLiteral("Save As ..."), "Button2");
    Button3 = namedButton(QStringLiteral("Edit Plot (Adv) ..."), "Button3");
    layOut();
    // The Autoscale boxes start checked without a signal, so these calls hide the range parts.
    // They come after layOut, when the parts have a parent.
    AutoscaleXClick();
    AutoscaleYClick();

    SaveDialog.title = QStringLiteral("EPS Plot");
    SaveDialog.filter = QStringLiteral("Encapsulated PostScript (*.eps)");
    SaveDialog.defaultSuffix = QStringLiteral("eps");

    followAutoscale(this);
    connectCommand(Button2, &QPushButton::clicked, this, &TBasEPSform::Button2Click);
    connectCommand(Button3, &QPushButton::clicked, this, &TBasEPSform::Button3Click);
}

void TBasEPSform::layOut()
{
    // The title edit takes columns 2 to 6, which leaves 7 and 8 for the black-and-white box.
    QGridLayout* grid = axesGrid(5);
    grid->addWidget(bw, 0, 7, 1, 2);

    auto* layout = new QVBoxLayout(this);
    // Keeps the dialog at its size hint, so it grows and shrinks as range parts show and hide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({Button2, Button3}));
}

void TBasEPSform::ShowBasEPSForm(const BasinEpsHandOver& handOver)
{
    // Filled in even while the edits are hidden, because scriptSettings reads them in either case.
    MinX->setText(handOver.minX);
    MaxX->setText(handOver.maxX);
    MinY->setText(handOver.minY);
    MaxY->setText(handOver.maxY);
    setEnabled(true);
    showInFront(*this);
}

ImageScriptSettings TBasEPSform::scriptSettings(const std::string& epsFile) const
{
    ImageScriptSettings settings;
    settings.bw = bw->isChecked();
    readAxes(settings);
    settings.imageFile = state().imageDataFile();
    settings.epsFile = epsFile;
    return settings;
}

void TBasEPSform::WriteImageGnuplotScript(const std::string& epsFile) const
{
    // The script is built completely before saving starts, so a refused range leaves the script
    // file as it was.
    saveGnuplotScript(state().GnuplotScriptFile, buildImageGnuplotScript(scriptSettings(epsFile)));
}

void TBasEPSform::Button2Click()
{
    // A bad range is refused before the file dialog.
    buildImageGnuplotScript(scriptSettings(std::string()));
    if (saveEpsFigure(SaveDialog, [this](const std::string& epsFile) { WriteImageGnuplotScript(epsFile); }))
        close();
}

void TBasEPSform::Button3Click()
{
    // Needs no range check beforehand: a throw from the writer comes before the editor is opened.
    editEpsScript([this](const std::string& epsFile) { WriteImageGnuplotScript(epsFile); });
}
