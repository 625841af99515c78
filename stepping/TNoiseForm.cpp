// The noise dialog and the reseeding that the run handlers share.
#include "stepping/TNoiseForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/NumberText.h"
#include "shell/Forms.h"
#include "shell/ModelState.h"
#include "shell/TForm1.h"
#include "shell/WindowSwitch.h"
#include "stepping/Noise.h"
#include "stepping/RandomGenerator.h"

namespace {

// A drawn seed lies in 0 .. 2147483645.
constexpr std::uint32_t DrawnSeedRange = 2147483646u;

// Everything OK stores, read from the fields before anything changes.
struct NoiseSettings {
    bool enabled = false;
    int variable = 0;
    int interval = 1;
    long double stdDev = 0;
    long double probability = 0;
    int distribution = 0;
    std::optional<std::int32_t> typedSeed;   // empty: draw one
};

QLineEdit* lineEdit(const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox* dropDown(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    return box;
}

// A label of two lines, one above the other.
QWidget* twoLineLabel(const QString& first, const QString& second)
{
    auto* holder = new QWidget;
    auto* lines = new QVBoxLayout(holder);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addWidget(new QLabel(first));
    lines->addWidget(new QLabel(second));
    return holder;
}

// The spin box's value as OK reads it: text that is not a number counts as 1, and a
// number is brought into the box's range.
int spinValue(const QSpinBox* box)
{
    const std::optional<int> typed = tryParseInteger(box->cleanText().toStdString());
    if (!typed)
        return 1;
    return std::clamp(*typed, box->minimum(), box->maximum());
}

QString noisePanelText(bool enabled)
{
    return enabled ? QStringLiteral("   Noise On") : QStringLiteral("   Noise Off");
}

}

TNoiseForm::TNoiseForm()
    : MervikWindow(QStringLiteral("NoiseForm"), QStringLiteral("Noise"))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    closeOnEscape();

    noisetypebox = dropDown("noisetypebox");
    noisetypebox->addItems({QStringLiteral("normal"), QStringLiteral("uniform")});
    Edit1 = lineEdit("Edit1", QStringLiteral("1"));
    Variable = dropDown("Variable");
    Noiseincredit = new QSpinBox;
    Noiseincredit->setObjectName(QStringLiteral("Noiseincredit"));
    Noiseincredit->setRange(1, 1000);
    Noiseincredit->setValue(1);
    Edit2 = lineEdit("Edit2", QStringLiteral("1"));
    Edit3 = lineEdit("Edit3", QString());
    CheckBox1 = new QCheckBox(QStringLiteral("     Enable Noise Addition"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    fix_rnd = new QCheckBox(QStringLiteral("     Fix Random Seed For Each Run"));
    fix_rnd->setObjectName(QStringLiteral("fix_rnd"));

    auto* settings = new QGroupBox(QStringLiteral("Settings"));
    auto* grid = new QGridLayout(settings);
    int row = 0;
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
    grid->addWidget(CheckBox1, row++, 0, 1, 2);
    grid->addWidget(fix_rnd, row++, 0, 1, 2);

    Button1 = namedButton(QStringLiteral("OK"), "Button1");
    Button2 = namedButton(QStringLiteral("Cancel"), "Button2");
    QHBoxLayout* buttons = buttonRow({Button1, Button2});

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(settings);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, [this] { runCommand([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TNoiseForm::Button1Click()
{
    NoiseSettings read;
    read.enabled = CheckBox1->isChecked();
    read.variable = Variable->currentIndex() + 1;
    read.interval = spinValue(Noiseincredit);
    read.stdDev = parseReal(Edit1->text().toStdString());
    read.probability = parseReal(Edit2->text().toStdString());
    read.distribution = noisetypebox->currentIndex() + 1;
    if (!Edit3->text().isEmpty())
        read.typedSeed = parseInteger(Edit3->text().toStdString());

    ModelState& s = state();
    s.NoiseEnabled = read.enabled;
    s.NoiseVariable = read.variable;
    s.NoiseCounter = 0;
    s.NoiseInterval = read.interval;
    s.NoiseStdDev = read.stdDev;
    s.NoiseProbability = read.probability;
    s.NoiseDistribution = read.distribution;
    forms().Form1->setStatusPanel(0, noisePanelText(s.NoiseEnabled));
    if (read.typedSeed) {
        NoiseSeed = *read.typedSeed;
    } else {
        // The drawn seed is not shown: the field stays empty, so the next OK draws again.
        SeedFromClock();
        NoiseSeed = static_cast<std::int32_t>(RandomInteger(DrawnSeedRange));
    }
    reseedWithNoiseSeed();
    EnableAllWindows();
    hide();
}

void TNoiseForm::Button2Click() { close(); }

void TNoiseForm::formClose()
{
    forms().Form1->setStatusPanel(0, noisePanelText(state().NoiseEnabled));
    EnableAllWindows();
}

void ShowNoiseDialog()
{
    TNoiseForm* dialog = forms().NoiseForm;
    const ModelState& s = state();
    // Only the current model's variables: a name left from an earlier model would put
    // noise into a slot that no step writes.
    dialog->Variable->clear();
    for (int i = 1; i <= std::clamp(s.NumVariables, 0, MaxSlots); ++i)
        dialog->Variable->addItem(QString::fromStdString(s.VariableNames[i]));
    const bool listed = s.NoiseVariable >= 1 && s.NoiseVariable <= dialog->Variable->count();
    dialog->Variable->setCurrentIndex(listed ? s.NoiseVariable - 1 : 0);
    dialog->noisetypebox->setCurrentIndex(s.NoiseDistribution - 1);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void reseedIfFixed()
{
    if (forms().NoiseForm->fix_rnd->isChecked())
        reseedWithNoiseSeed();
}
