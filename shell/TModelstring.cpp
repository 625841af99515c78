// The model editor window.
#include "shell/TModelstring.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/core/Errors.h"
#include "platform/Printing.h"
#include "shell/Artwork.h"
#include "shell/MainWindowLink.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelState.h"

namespace {

// Takes the bytes as UTF-8; toStdString, used for the way back, writes UTF-8 too.
QString text(const std::string& s) { return QString::fromStdString(s); }

// The content goes in before the length limit is lifted, while QLineEdit still holds at most 32767
// characters. Longer text has to come through setText afterwards, as fill does it.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& content = QString())
{
    auto* edit = new QLineEdit(content, parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Header lines of large models are long; never cut what a file holds.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// A small printer for the Print tool button.
QIcon printerIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    // Later shapes cover earlier ones, so the order matters: the body starts at y 9 and hides the
    // foot of the upper sheet, which ends at 10, and the lower sheet is then drawn over the body
    // from 14 on.
    p.drawRect(QRectF(7, 3, 10, 7));
    p.setBrush(QColor(150, 160, 175));
    p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 14, 10, 7));
    return QIcon(pixmap);
}

}

TModelstring::TModelstring()
    : MervikWindow(QStringLiteral("Modelstring"), QStringLiteral("Model"))
{
    // Serves as a pattern: SaveClick copies it and fills in the folder of the moment.
    SaveModelDialog = {QStringLiteral("Save Model As"), QStringLiteral("*.mod (*.mod)"), QStringLiteral("mod"),
                       QString()};
    // The controls have to exist before bindCommands, which connects the pointers set here.
    buildControls();
    bindCommands();
    closeOnEscape();
    resize(520, 460);
}

void TModelstring::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    auto menuItem = [file](const char* name, const QString& caption) {
        QAction* item = file->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    Save = menuItem("Save", QStringLiteral("&Save As..."));
    Print1 = menuItem("Print1", QStringLiteral("&Print..."));
    file->addSeparator();
    Close1 = menuItem("Close1", QStringLiteral("&Close"));
    layout->setMenuBar(menuBar);

    auto* tools = new QHBoxLayout;
    auto toolButton = [this, tools](const char* name, const QString& hint, const QIcon& icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        tools->addWidget(button);
        return button;
    };
    SaveToolButton1 = toolButton("SaveToolButton1", QStringLiteral("Save"), toolIcon(QStringLiteral("ToolSaveModel")));
    PrintToolButton1 = toolButton("PrintToolButton1", QStringLiteral("Print"), printerIcon());
    tools->addStretch();
    layout->addLayout(tools);

    auto* header = new QGridLayout;
    inivals = lineEdit(this, "inivals");
    params = lineEdit(this, "params");
    hvars = lineEdit(this, "hvars");
    header->addWidget(new QLabel(QStringLiteral("Initial values:"), this), 0, 0);
    header->addWidget(inivals, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Parameters:"), this), 1, 0);
    header->addWidget(params, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Auxil. plot vars:"), this), 2, 0);
    header->addWidget(hvars, 2, 1);
    layout->addLayout(header);

    StringBox = namedTextBox("StringBox", this);
    layout->addWidget(StringBox, 1);

    auto* bottom = new QHBoxLayout;
    auto* type = new QGroupBox(QStringLiteral("Type"), this);
    type->setObjectName(QStringLiteral("TypeGroup"));
    // Radio buttons with the same parent exclude each other, so both must be children of this
    // group box.
    auto* typeLayout = new QHBoxLayout(type);
    discr = new QRadioButton(QStringLiteral("Discrete"), type);
    discr->setObjectName(QStringLiteral("discr"));
    discr->setChecked(true);
    continuous = new QRadioButton(QStringLiteral("Continuous"), type);
    continuous->setObjectName(QStringLiteral("continuous"));
    typeLayout->addWidget(discr);
    typeLayout->addWidget(continuous);
    bottom->addWidget(type);
    rhLabel = new QLabel(QStringLiteral("Stepsize Runge Kutta : "), this);
    rhLabel->setObjectName(QStringLiteral("rhLabel"));
    rh = lineEdit(this, "rh", QStringLiteral("0.01"));
    rh->setMaximumWidth(90);
    // A row short of room would squeeze the edit below the width of a step size.
    fitWidthTo(rh, QStringLiteral("0.00001"));
    // Agrees with Discrete being checked above. setKind shows both again for a continuous model.
    rhLabel->hide();
    rh->hide();
    bottom->addWidget(rhLabel);
    bottom->addWidget(rh);
    bottom->addStretch();
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Cancel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    bottom->addWidget(Button2);
    bottom->addWidget(Button3);
    layout->addLayout(bottom);
}

void TModelstring::bindCommands()
{
    // The clicked signal comes from the user, not from setChecked, so setKind can set both buttons
    // without calling itself again.
    connectCommand(discr, &QRadioButton::clicked, this, &TModelstring::discrClick);
    connectCommand(continuous, &QRadioButton::clicked, this, &TModelstring::continuousClick);
    connectCommand(Button2, &QPushButton::clicked, this, &TModelstring::Button2Click);
    connectCommand(SaveToolButton1, &QToolButton::clicked, this, &TModelstring::SaveToolButton1Click);
    connectCommand(Save, &QAction::triggered, this, &TModelstring::SaveClick);
    connectCommand(Print1, &QAction::triggered, this, &TModelstring::Print1Click);
    connectCommand(PrintToolButton1, &QToolButton::clicked, this, &TModelstring::Print1Click);
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(Close1, &QAction::triggered, this, &QWidget::close);
    // The document reports each edit's range before the text-changed signal.
    connect(StringBox->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { m_lastInsertion = {position, added}; });
    // limitModelText relies on that order: it takes the range that the lambda above has just
    // stored.
    connect(StringBox, &QPlainTextEdit::textChanged, this, &TModelstring::limitModelText);
}

void TModelstring::limitModelText()
{
    // Emptied even while the box is being filled, so that no old range is left for a later change.
    // The removal below brings the program back here with an insertion of length 0, which ends the
    // recursion.
    const Insertion inserted = std::exchange(m_lastInsertion, Insertion{});
    if (m_filling)
        return;
    // characterCount includes the final block end, so an empty document counts 1.
    const int length = StringBox->document()->characterCount() - 1;
    const int excess = length - MaxModelTextLength;
    if (excess <= 0 || inserted.length <= 0)
        return;
    // Cut only the tail of what the user has just typed or pasted: a loaded text may be
    // longer than the limit, and none of it may go. (The document may count its final
    // block end among the inserted characters.)
    const int end = std::min(inserted.position + inserted.length, length);
    QTextCursor cursor(StringBox->document());
    // With a limit of 100, pasting 10 characters at position 20 into a text of 95 gives a length
    // of 105 and an excess of 5: end is 30, and 25 to 30 is cut. In a loaded text of 120, one
    // typed character gives an excess of 21, but min keeps the cut to that one character.
    cursor.setPosition(end - std::min(excess, inserted.length));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Keeps the buttons, the step size row and ModelIsDiscrete in agreement, so a change of kind
// should come through here. Hiding the step size does not erase it: it is there again when the
// user returns to Continuous.
void TModelstring::setKind(bool discrete)
{
    discr->setChecked(discrete);
    continuous->setChecked(!discrete);
    rhLabel->setVisible(!discrete);
    rh->setVisible(!discrete);
    state().ModelIsDiscrete = discrete;
}

void TModelstring::discrClick() { setKind(true); }

void TModelstring::continuousClick() { setKind(false); }

ModelFileFields TModelstring::fields() const
{
    // Taken from the controls, not from the model in use, so edits not yet confirmed with OK are
    // included. The step size is filled in for a discrete model as well.
    ModelFileFields f;
    f.inivals = inivals->text().toStdString();
    f.params = params->text().toStdString();
    f.hvars = hvars->text().toStdString();
    f.discrete = discr->isChecked();
    f.stepSize = rh->text().toStdString();
    f.modelLines = splitLines(StringBox->toPlainText().toStdString());
    return f;
}

void TModelstring::setModelLines(const std::vector<std::string>& lines)
{
    // Every line keeps its line end, as the file had it.
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    // setPlainText emits textChanged before it returns. Without the flag limitModelText would
    // treat the whole text as a paste and cut a long model file.
    m_filling = true;
    StringBox->setPlainText(text(all));
    m_filling = false;
}

std::string TModelstring::modelText() const
{
    // The text box separates lines with a bare \n, while the chunk is built from \r\n: "a\nb"
    // becomes "a\r\nb".
    QString all = StringBox->toPlainText();
    all.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return all.toStdString();
}

void TModelstring::LoadModelFile(const std::string& fileName)
{
    // Done before reading, so the commands stay disabled if the file fails. Success does not
    // enable them here either; that is left to the code that puts the model in use.
    mainWindowLink().DisableModelCommands();
    ModelFileFields f;
    try {
        f = readModelFile(fileName);
    } catch (const ModelFileReadError& error) {
        // The file opened: the editor shows what was read, under the file's name.
        fill(error.fieldsRead, fileName);
        // The error goes on to the caller, so it does not continue with a half-read model. Other
        // exceptions are not caught here and leave the editor's fields as they were.
        throw;
    }
    fill(f, fileName);
}

void TModelstring::fill(const ModelFileFields& f, const std::string& fileName)
{
    inivals->setText(text(f.inivals));
    params->setText(text(f.params));
    hvars->setText(text(f.hvars));
    // A discrete model leaves the previous step size in the edit.
    if (!f.discrete)
        rh->setText(text(f.stepSize));
    // Also sets ModelIsDiscrete, which readModel looks at afterwards.
    setKind(f.discrete);
    setModelLines(f.modelLines);
    state().ModelName = modelNameOf(fileName);
    mainWindowLink().showModelName(text(state().ModelName));
    setWindowTitle(text(state().ModelName));
}

void TModelstring::SaveModelFile(const std::string& fileName) const { writeModelFile(fileName, fields()); }

EditorModel TModelstring::readModel() const
{
    EditorModel model;
    model.header =
        ParseModelHeader(inivals->text().toStdString(), params->text().toStdString(), hvars->text().toStdString());
    // The same as the checked button, since setKind sets both.
    model.discrete = state().ModelIsDiscrete;
    // The step size is read only when it counts, so whatever stands in the hidden edit cannot get
    // in the way of a discrete model.
    if (!model.discrete)
        model.stepSize = editReal(rh);
    return model;
}

QString TModelstring::stepSizeText() const { return rh->text(); }

bool TModelstring::putModelInUse()
{
    // Everything is read before the state is touched: an exception here leaves the model in use as
    // it was.
    const EditorModel model = readModel();
    ModelState& s = state();
    applyModelHeader(s, model.header);
    // Built after the header is applied, because it works from the state as well as from the text.
    s.ModelChunk = BuildModelChunk(s, modelText());
    mainWindowLink().EnableModelCommands();
    MervikWindow::notifyModelChanged();
    if (model.discrete) {
        // Unlike ModelIsDiscrete, which follows the radio buttons at once, ModelKind changes here,
        // when the model is put in use.
        s.ModelKind = ModelKindDiscrete;
    } else {
        s.ModelKind = ModelKindContinuous;
        s.RungeKuttaStepSize = model.stepSize;
    }
    CreateLuaModel(s);
    // Zero is Lua's status for success. On false the new header, chunk and kind are in place all
    // the same.
    return s.LuaStatus == 0;
}

void TModelstring::Button2Click()
{
    // An exception from here skips the rest, so the caption stays and the editor remains open.
    const bool loaded = putModelInUse();
    mainWindowLink().showModelName(text(state().ModelName));
    mainWindowLink().enableModelFileCommands(true);
    // A model that failed to load stays in the editor to be corrected.
    if (loaded)
        hide();
}

void TModelstring::SaveToolButton1Click()
{
    // A model without a file, such as a newly built one, has to ask for a name first.
    if (state().ModelFileName.empty())
        SaveClick();
    else
        SaveModelFile(state().ModelFileName);
}

void TModelstring::SaveClick()
{
    FileDialogRequest request = SaveModelDialog;
    request.initialFolder = text(state().WorkDir);
    const std::optional<FileChoice> choice = ui().saveFile(request);
    if (!choice)
        return;
    const std::string fileName = choice->fileName.toStdString();
    // Written before the state changes: if writing throws, the model keeps its old file name.
    SaveModelFile(fileName);
    ModelState& s = state();
    // From now on the Save tool button writes to this file without asking.
    s.ModelFileName = fileName;
    s.ModelName = modelNameOf(fileName);
    setWindowTitle(text(s.ModelName));
}

void TModelstring::Print1Click()
{
    QPrinter& printer = sharedPrinter();
    if (!ui().choosePrinter(printer))
        return;
    // Prints the model lines alone, without initial values, parameters or step size, as they stand
    // in the editor.
    printTextLines(printer, fields().modelLines, StringBox->font());
}
