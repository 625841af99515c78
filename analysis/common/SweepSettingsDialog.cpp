// The shared part of the sweep settings dialogs.
#include "analysis/common/SweepSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Command.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"

SweepSettingsDialog::SweepSettingsDialog(const SweepDialogConfig& config)
    : MervikWindow(config.objectName, config.caption), resolution(config.checkIndent + QStringLiteral("Manual Resolution")),
      scaling(config.checkIndent + QStringLiteral("Manual Scaling"), ManualScalingGroup::Axes::VerticalOnly),
      m_config(config)
{
    useDialogFrame();

    parameterLabel = namedLabel(config.parameterLabelName, QStringLiteral("Parameter :"));
    partext = namedList("partext");
    bminlabel = namedLabel("bminlabel", QStringLiteral("Min Value "));
    bmintext = namedEdit("bmintext", QStringLiteral("0"));
    bmaxlabel = namedLabel("bmaxlabel", QStringLiteral("Max Value "));
    bmaxtext = namedEdit("bmaxtext", QStringLiteral("1.4"));
    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    Button1 = namedButton(QStringLiteral("OK"), "Button1");
    Button2 = namedButton(QStringLiteral("Cancel"), "Button2");
    setDefaultButton(Button1);

    if (config.rangeLabelsFollowParameter)
        connect(partext, &QComboBox::currentIndexChanged, this, [this] { partextChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { runCommand([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void SweepSettingsDialog::layOut(std::initializer_list<SettingsRow> rows)
{
    auto* settings = new QGridLayout(GroupBox1);
    int row = 0;
    const auto add = [&](const SettingsRow& next) {
        if (next.field) {
            settings->addWidget(next.label, row, 0);
            settings->addWidget(next.field, row, 1);
        } else {
            settings->addWidget(next.label, row, 0, 1, 2);
        }
        ++row;
    };
    add({parameterLabel, partext});
    add({bminlabel, bmintext});
    add({bmaxlabel, bmaxtext});
    for (const SettingsRow& next : rows)
        add(next);
    add({resolution.CheckBox1, resolution.resol});

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(GroupBox1);
    if (m_config.scalingCheckFirst) {
        layout->addWidget(scaling.ManScal);
        layout->addWidget(scaling.GroupBox2);
    } else {
        layout->addWidget(scaling.GroupBox2);
        layout->addWidget(scaling.ManScal);
    }
    layout->addLayout(buttonRow({Button1, Button2}));
}

void SweepSettingsDialog::fill()
{
    const ModelState& s = state();
    fillOwnLists(s);
    resolution.offer(plotFieldWidth(plotWindow()));
    fillNameList(partext, parameterNames(s));
    partextChange();
    showInFront(*this);
}

void SweepSettingsDialog::partextChange()
{
    const std::string name = parameterNameAt(partext->currentIndex() + 1);
    bmaxlabel->setText(rangeLabel("Max Value ", name));
    bminlabel->setText(rangeLabel("Min Value ", name));
}

void SweepSettingsDialog::Button2Click() { close(); }

void SweepSettingsDialog::formClose() { plotWindow().settingsDialogClosed(); }

SweepSettingsDialog::SweptRange SweepSettingsDialog::readRange() const
{
    return {partext->currentIndex() + 1, editReal(bmintext), editReal(bmaxtext)};
}

void SweepSettingsDialog::startRun()
{
    ModelState& s = state();
    if (m_config.reseedsOnOk)
        reseedIfFixed(s);
    hide();
    plotWindow().setEnabled(true);
    s.ShowAxisNumbers = true;
}
