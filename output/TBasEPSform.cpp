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

TBasEPSform::TBasEPSform()
    : MervikWindow(QStringLiteral("BasEPSform"), QStringLiteral("EPS plot"))
{
    closeOnEscape();
    setEnabled(false);

    Title = namedEdit("Title");
    bw = namedCheckBox("bw", QStringLiteral("BlackWhite"));
    ELabX = namedEdit("ELabX");
    ELabY = namedEdit("ELabY");
    Yrotate = namedCheckBox("Yrotate", QStringLiteral("Rotate"));
    AutoscaleX = namedCheckBox("AutoscaleX", QStringLiteral("Autoscale"), true);
    AutoscaleY = namedCheckBox("AutoscaleY", QStringLiteral("Autoscale"), true);
    MinX = namedEdit("MinX");
    MaxX = namedEdit("MaxX");
    MinY = namedEdit("MinY");
    MaxY = namedEdit("MaxY");
    Button2 = namedButton(QStringLiteral("Save As ..."), "Button2");
    Button3 = namedButton(QStringLiteral("Edit Plot (Adv) ..."), "Button3");
    layOut();
    AutoscaleXClick();
    AutoscaleYClick();

    SaveDialog.title = QStringLiteral("EPS Plot");
    SaveDialog.filter = QStringLiteral("Encapsulated PostScript (*.eps)");
    SaveDialog.defaultSuffix = QStringLiteral("eps");

    connectCommand(AutoscaleX, &QCheckBox::toggled, this, &TBasEPSform::AutoscaleXClick);
    connectCommand(AutoscaleY, &QCheckBox::toggled, this, &TBasEPSform::AutoscaleYClick);
    connectCommand(Button2, &QPushButton::clicked, this, &TBasEPSform::Button2Click);
    connectCommand(Button3, &QPushButton::clicked, this, &TBasEPSform::Button3Click);
}

void TBasEPSform::layOut()
{
    m_minXLabel = new QLabel(QStringLiteral("Min"));
    m_maxXLabel = new QLabel(QStringLiteral("Max"));
    m_minYLabel = new QLabel(QStringLiteral("Min"));
    m_maxYLabel = new QLabel(QStringLiteral("Max"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Title")), 0, 0, 1, 2);
    grid->addWidget(Title, 0, 2, 1, 5);
    grid->addWidget(bw, 0, 7, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("X:")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Label")), 1, 1);
    grid->addWidget(ELabX, 1, 2);
    grid->addWidget(AutoscaleX, 1, 4);
    grid->addWidget(m_minXLabel, 1, 5);
    grid->addWidget(MinX, 1, 6);
    grid->addWidget(m_maxXLabel, 1, 7);
    grid->addWidget(MaxX, 1, 8);
    grid->addWidget(new QLabel(QStringLiteral("Y:")), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Label")), 2, 1);
    grid->addWidget(ELabY, 2, 2);
    grid->addWidget(Yrotate, 2, 3);
    grid->addWidget(AutoscaleY, 2, 4);
    grid->addWidget(m_minYLabel, 2, 5);
    grid->addWidget(MinY, 2, 6);
    grid->addWidget(m_maxYLabel, 2, 7);
    grid->addWidget(MaxY, 2, 8);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({Button2, Button3}));
}

void TBasEPSform::ShowBasEPSForm(const BasinEpsHandOver& handOver)
{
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
    settings.title = Title->text().toStdString();
    settings.xLabel = ELabX->text().toStdString();
    settings.yLabel = ELabY->text().toStdString();
    settings.rotateYLabel = Yrotate->isChecked();
    settings.minX = MinX->text().toStdString();
    settings.maxX = MaxX->text().toStdString();
    settings.minY = MinY->text().toStdString();
    settings.maxY = MaxY->text().toStdString();
    settings.imageFile = state().imageDataFile();
    settings.epsFile = epsFile;
    return settings;
}

void TBasEPSform::WriteImageGnuplotScript(const std::string& epsFile) const
{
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
    editEpsScript([this](const std::string& epsFile) { WriteImageGnuplotScript(epsFile); });
}

void TBasEPSform::AutoscaleXClick() { showRangeWhileUnchecked(AutoscaleX, {m_minXLabel, MinX, m_maxXLabel, MaxX}); }

void TBasEPSform::AutoscaleYClick() { showRangeWhileUnchecked(AutoscaleY, {m_minYLabel, MinY, m_maxYLabel, MaxY}); }
