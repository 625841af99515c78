// The shared part of the sweep settings dialogs.
#include "analysis/common/SweepSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/core/NumberText.h"
#include "shell/core/ModelState.h"
#include "stepping/core/Noise.h"

// Creates the shared controls of a sweep dialog in the constructor and places them only in layOut,
// so a derived constructor has to call layOut before the dialog can show them. Then fill loads the
// lists for the current model and brings the dialog up. On OK, readRange turns the shared range
// controls into numbers, and openPlotWindow hands over to the plot window once the run has passed
// its check.
SweepSettingsDialog::SweepSettingsDialog(const SweepDialogConfig& config)
    : MervikWindow(config.objectName, config.caption), resolution(config.checkIndent + QStringLiteral("Manual Resolution")),
      scaling(config.checkIndent + QStringLiteral("Manual Scaling"), ManualScalingGroup::Axes::VerticalOnly),
      m_config(config)
{
    m_column = useDialogFrame();

    parameterLabel = namedLabel(config.parameterLabelName, QStringLiteral("Parameter :"));
    partext = namedList("partext");
    bminlabel = namedLabel("bminlabel", QStringLiteral("Min Value "));
    bmintext = namedEdit("bmintext", QStringLiteral("0"));
    bmaxlabel = namedLabel("bmaxlabel", QStringLiteral("Max Value "));
    bmaxtext = namedEdit("bmaxtext", QStringLiteral("1.4"));
    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    // Without this connection only fill renames the labels, so a later choice in the list leaves
    // them as they are.
    if (config.rangeLabelsFollowParameter)
        connect(partext, &QComboBox::currentIndexChanged, this, [this] { partextChange(); });
}

void SweepSettingsDialog::layOut(std::initializer_list<SettingsRow> rows)
{
    auto* settings = new QGridLayout(GroupBox1);
    int row = 0;
    // The row counter is captured by reference and grows with each call: the range takes rows 0 to
    // 2, so with two rows from the analysis the resolution lands in row 5.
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

    m_column->addWidget(GroupBox1);
    if (m_config.scalingCheckFirst) {
        m_column->addWidget(scaling.ManScal);
        m_column->addWidget(scaling.GroupBox2);
    } else {
        m_column->addWidget(scaling.GroupBox2);
        m_column->addWidget(scaling.ManScal);
    }
    // The lambdas call the virtual handler at click time, so OK reaches the derived class's
    // Button1Click although layOut runs during construction.
    const OkCancelButtons buttons =
        addOkCancelRow(m_column, "Button1", "Button2", [this] { Button1Click(); }, [this] { Button2Click(); });
    Button1 = buttons.ok;
    Button2 = buttons.cancel;
}

void SweepSettingsDialog::fill()
{
    const ModelState& s = state();
    fillOwnLists(s);
    resolution.offer(plotFieldWidth(plotWindow()));
    fillNameList(partext, parameterNames(s));
    // Called directly because the list's signal may be unconnected, and Qt does not emit it when
    // the index stays the same.
    partextChange();
    showInFront(*this);
}

void SweepSettingsDialog::partextChange()
{
    // List items count from 0 and parameters from 1. An empty list has index -1, which becomes 0
    // and yields an empty name.
    const std::string name = parameterNameAt(partext->currentIndex() + 1);
    bmaxlabel->setText(rangeLabel("Max Value ", name));
    bminlabel->setText(rangeLabel("Min Value ", name));
}

void SweepSettingsDialog::Button2Click() { close(); }

void SweepSettingsDialog::formClose() { plotWindow().settingsDialogClosed(); }

SweepSettingsDialog::SweptRange SweepSettingsDialog::readRange() const
{
    // Read in the whole extended range: a bound beyond the double range gets the sweep's
    // own refusal (validateParameterSweep) rather than the conversion message.
    const auto bound = [](const QLineEdit* edit) { return parseReal(edit->text().toStdString()); };
    // With nothing selected the parameter is 0, which validateParameterSweep refuses.
    return {partext->currentIndex() + 1, bound(bmintext), bound(bmaxtext)};
}

void SweepSettingsDialog::openPlotWindow()
{
    ModelState& s = state();
    if (m_config.reseedsOnOk)
        reseedIfFixed(s);
    hide();
    // The window may still be disabled by the settings lock or by refused scaling bounds.
    plotWindow().setEnabled(true);
    s.ShowAxisNumbers = true;
}
