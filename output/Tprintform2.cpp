// The Print Options dialog.
#include "output/Tprintform2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "output/Tprintform.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"

// Keeps the print options in its own controls, which are the only place they are stored. A print
// fills the label edits through setAxisLabels, and the "Label Axes" box switches them on and off.
// OK and Cancel both just close the window, so Cancel puts no earlier values back. Closing runs
// formClose, which gives control back to the print preview.
Tprintform2::Tprintform2()
    : MervikWindow(QStringLiteral("printform2"), QStringLiteral("Print Options"))
{
    QVBoxLayout* layout = useDialogFrame();

    printgrid = namedCheckBox("printgrid", QStringLiteral("     Grid"), true);
    labelaxes = namedCheckBox("labelaxes", QStringLiteral("     Label Axes"), true);
    Label1 = namedLabel("Label1", QStringLiteral("X-ax"));
    Edit2 = namedEdit("Edit2", QStringLiteral("x"));
    Label2 = namedLabel("Label2", QStringLiteral("Y-ax"));
    Edit1 = namedEdit("Edit1", QStringLiteral("y"));

    printscaling = new QGroupBox(QStringLiteral("Scaling"));
    printscaling->setObjectName(QStringLiteral("printscaling"));
    scalingChoice = new QButtonGroup(this);
    auto* choices = new QVBoxLayout(printscaling);
    const QString captions[] = {QStringLiteral("None"), QStringLiteral("Max-Min"), QStringLiteral("Automatic scaling")};
    // The loop index is both the caption's place and the button's id, so reordering the captions
    // changes what each id means.
    for (int id = 0; id < 3; ++id) {
        auto* choice = new QRadioButton(captions[id]);
        scalingChoice->addButton(choice, id);
        choices->addWidget(choice);
    }
    // Id 1 is "Max-Min", the choice at the start.
    scalingChoice->button(1)->setChecked(true);

    Button1 = namedButton(QStringLiteral("OK"), "Button1");
    Button2 = namedButton(QStringLiteral("Cancel"), "Button2");

    auto* labels = new QGridLayout;
    labels->addWidget(printgrid, 0, 0, 1, 2);
    labels->addWidget(labelaxes, 1, 0, 1, 2);
    labels->addWidget(Label1, 2, 0);
    // The numbering runs crosswise: Edit2 belongs to x beside Label1, and Edit1 to y beside
    // Label2.
    labels->addWidget(Edit2, 2, 1);
    labels->addWidget(Label2, 3, 0);
    labels->addWidget(Edit1, 3, 1);
    layout->addLayout(labels);
    layout->addWidget(printscaling);
    layout->addLayout(buttonRow({Button1, Button2}));

    // toggled also fires when code changes the box, so the edits follow it in that case too.
    connect(labelaxes, &QCheckBox::toggled, this, &Tprintform2::labelaxesClick);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

// Replaces whatever stood in the edits, including labels the user typed for an earlier print.
void Tprintform2::setAxisLabels(const AxisLabels& labels)
{
    Edit2->setText(QString::fromStdString(labels.x));
    Edit1->setText(QString::fromStdString(labels.y));
}

void Tprintform2::labelaxesClick()
{
    const bool labelled = labelaxes->isChecked();
    for (QWidget* part : std::initializer_list<QWidget*>{Edit1, Edit2, Label1, Label2})
        part->setEnabled(labelled);
}

void Tprintform2::formClose()
{
    // The preview may not exist, and then there is nothing to hand back to.
    if (Tprintform* preview = forms().printform)
        preview->optionsClosed();
}
