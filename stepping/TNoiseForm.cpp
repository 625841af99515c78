// The noise dialog: which variable receives noise, and how much, how often and from which seed.
#include "stepping/TNoiseForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdint>
#include <optional>

#include "platform/DialogParts.h"
#include "platform/core/NumberText.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/WindowSwitch.h"
#include "stepping/core/Noise.h"
#include "stepping/core/RandomGenerator.h"

namespace {

// A drawn seed lies in 0 .. 2147483645.
constexpr std::uint32_t DrawnSeedRange = 2147483646u;

// Everything OK stores, read from the fields before anything changes.
struct NoiseSettings {
    bool enabled = false;
    // Counts from 1, like distribution below; 0 means that no list row was selected.
    int variable = 0;
    int interval = 1;
    long double stdDev = 0;
    long double probability = 0;
    int distribution = 0;
    std::optional<std::int32_t> typedSeed;   // empty: draw one
};

// A label of two lines, one above the other.
QWidget* twoLineLabel(const QString& first, const QString& second)
{
    // Created without a parent: adding it to a grid that is set on a widget gives it that widget
    // as owner. The two labels belong to holder in the same way.
    auto* holder = new QWidget;
    auto* lines = new QVBoxLayout(holder);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addWidget(new QLabel(first));
    lines->addWidget(new QLabel(second));
    return holder;
}

QString noisePanelText(bool enabled)
{
    return enabled ? QStringLiteral("   Noise On") : QStringLiteral("   Noise Off");
}

}

TNoiseForm::TNoiseForm()
    : MervikWindow(QStringLiteral("NoiseForm"), QStringLiteral("Noise"))
{
    QVBoxLayout* layout = useDialogFrame();

    noisetypebox = namedList("noisetypebox");
    // The order matters: OK stores the row plus 1, so normal is 1 and uniform is 2.
    noisetypebox->addItems({QStringLiteral("normal"), QStringLiteral("uniform")});
    Edit1 = namedEdit("Edit1", QStringLiteral("1"));
    Variable = namedList("Variable");
    Noiseincredit = namedSpinEdit("Noiseincredit", 1, 1000, 1);
    Edit2 = namedEdit("Edit2", QStringLiteral("1"));
    Edit3 = namedEdit("Edit3");
    CheckBox1 = namedCheckBox("CheckBox1", QStringLiteral("     Enable Noise Addition"));
    fix_rnd = namedCheckBox("fix_rnd", QStringLiteral("     Fix Random Seed For Each Run"));

    auto* settings = new QGroupBox(QStringLiteral("Settings"));
    auto* grid = new QGridLayout(settings);
    int row = 0;
    // Captures row by reference, so each call moves on the same counter that places the check
    // boxes below.
    auto addRow = [&](QWidget* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addRow(new QLabel(QStringLiteral("Distribution ")), noisetypebox);
    addRow(new QLabel(QStringLiteral("Standard Deviation ")), Edit1);
    addRow(new QLabel(QStringLiteral("Add to Variable")), Variable);
    addRow(twoLineLabel(QStringLiteral("Increment between "), QStringLiteral("noise addition")), Noiseincredit);
    addRow(twoLineLabel(QStringLiteral("Probability of "), QStringLiteral("noise addition")), Edit2);
    addRow(new QLabel(QStringLiteral("Random Seed")), Edit3);
    // A check box carries its own text, so it spans both columns instead of taking a label.
    grid->addWidget(CheckBox1, row++, 0, 1, 2);
    grid->addWidget(fix_rnd, row++, 0, 1, 2);

    layout->addWidget(settings);
    const OkCancelButtons buttons =
        addOkCancelRow(layout, "Button1", "Button2", [this] { Button1Click(); }, [this] { Button2Click(); });
    Button1 = buttons.ok;
    Button2 = buttons.cancel;

    // Runs on a change of the box, whether by the user or by setChecked, and does not wait for OK;
    // Cancel therefore does not take it back.
    connect(fix_rnd, &QCheckBox::toggled, this, [](bool checked) { state().FixRandomSeed = checked; });
}

void TNoiseForm::Button1Click()
{
    NoiseSettings read;
    read.enabled = CheckBox1->isChecked();
    // Row 2 is stored as 3. With an empty list the index is -1 and 0 is stored, which
    // ShowNoiseDialog treats as not listed.
    read.variable = Variable->currentIndex() + 1;
    read.interval = spinEditValue(Noiseincredit);
    read.stdDev = editReal(Edit1);
    read.probability = editReal(Edit2);
    read.distribution = noisetypebox->currentIndex() + 1;
    // Only a field without any characters asks for a drawn seed; blanks go to parseInteger, and a
    // typed 0 counts as a seed.
    if (!Edit3->text().isEmpty())
        read.typedSeed = parseInteger(Edit3->text().toStdString());

    ModelState& s = state();
    s.NoiseEnabled = read.enabled;
    s.NoiseVariable = read.variable;
    // Each OK restarts the count, even when no setting was changed.
    s.NoiseCounter = 0;
    s.NoiseInterval = read.interval;
    s.NoiseStdDev = read.stdDev;
    s.NoiseProbability = read.probability;
    s.NoiseDistribution = read.distribution;
    mainWindowLink().setStatusPanel(0, noisePanelText(s.NoiseEnabled));
    if (read.typedSeed) {
        NoiseSeed = *read.typedSeed;
    } else {
        // The drawn seed is not shown: the field stays empty, so the next OK draws again.
        SeedFromClock();
        // The cast keeps the value: the largest draw, 2147483645, still fits a signed 32-bit
        // integer.
        NoiseSeed = static_cast<std::int32_t>(RandomInteger(DrawnSeedRange));
    }
    // Comes after both branches, since it needs the final NoiseSeed; the draw above has also used
    // the generator.
    reseedWithNoiseSeed();
    // hide() raises no close event, so the panel text and the enabling of the windows, which
    // formClose handles on Cancel, are done here directly.
    EnableAllWindows();
    hide();
}

void TNoiseForm::Button2Click() { close(); }

void TNoiseForm::formClose()
{
    // Shows the stored setting, not the box: a tick that was never confirmed with OK does not
    // reach the panel.
    mainWindowLink().setStatusPanel(0, noisePanelText(state().NoiseEnabled));
    EnableAllWindows();
}

void TNoiseForm::modelChanged()
{
    // A hidden dialog can wait, because ShowNoiseDialog fills the list anew each time.
    if (isVisible())
        refillNameList(Variable, variableNames(state(), false));
}

void TNoiseForm::uncheckNoiseBoxes()
{
    // No handler is connected to this box, so NoiseEnabled stays as it is here. Unchecking a
    // checked fix_rnd, by contrast, clears FixRandomSeed through its toggled handler.
    CheckBox1->setChecked(false);
    fix_rnd->setChecked(false);
}

void ShowNoiseDialog()
{
    TNoiseForm* dialog = forms().NoiseForm;
    const ModelState& s = state();
    // Only the current model's variables: a name left from an earlier model would put
    // noise into a slot that no step writes.
    const std::vector<std::string> names = variableNames(s, false);
    // With three names, a stored 3 selects row 2, while 0 or 4 falls back to row 0. Only the
    // selection changes; NoiseVariable keeps its value until OK.
    const bool listed = s.NoiseVariable >= 1 && s.NoiseVariable <= static_cast<int>(names.size());
    fillNameList(dialog->Variable, names, listed ? s.NoiseVariable - 1 : 0);
    // Undoes the plus 1 of Button1Click. A stored 0 would give -1, which leaves the box without a
    // selection.
    dialog->noisetypebox->setCurrentIndex(s.NoiseDistribution - 1);
    showInFront(*dialog);
}
