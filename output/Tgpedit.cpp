// The gnuplot script editor.
#include "output/Tgpedit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <optional>

#include "output/GnuplotLauncher.h"
#include "output/core/GnuplotScript.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/Printing.h"
#include "platform/core/TextFile.h"
#include "shell/core/ModelFile.h"
#include "shell/core/ModelState.h"

// Edits the one script file named by state().GnuplotScriptFile through a text box that holds the
// sole copy of unsaved changes. ShowGnuplotEditor fills the box, and lines() reads it back.
// Printing uses those lines directly, while Create Plot and Save take them through scriptText(),
// which puts the file's line ends back. The window starts disabled and takes input once a script
// has been loaded.
Tgpedit::Tgpedit()
    : MervikWindow(QStringLiteral("gpedit"), QStringLiteral("Gnuplot File Editor"))
{
    SaveModelDialog = {QStringLiteral("Save Model As"), QStringLiteral("Gnuplot file (*.gp)"), QStringLiteral("gp"),
                       QString()};
    setEnabled(false);
    closeOnEscape();
    buildControls();
    bindCommands();
    resize(560, 440);
}

void Tgpedit::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    // The owner becomes the action's parent, which deletes it, and also shows it. Menus and the
    // menu bar are both widgets, so the same helper can put Help straight on the bar.
    auto menuItem = [](QWidget* owner, const char* name, const QString& caption) {
        auto* item = new QAction(caption, owner);
        item->setObjectName(QString::fromLatin1(name));
        owner->addAction(item);
        return item;
    };
    Save = menuItem(file, "Save", QStringLiteral("&Save Current Text As..."));
    file->addSeparator();
    Print1 = menuItem(file, "Print1", QStringLiteral("&Print Current Text..."));
    file->addSeparator();
    Close1 = menuItem(file, "Close1", QStringLiteral("&Close"));
    Help = menuItem(menuBar, "Help", QStringLiteral("Gnuplot &Help"));
    layout->setMenuBar(menuBar);

    StringBox = namedTextBox("StringBox", this);
    layout->addWidget(StringBox, 1);

    Button2 = namedButton(QStringLiteral("Create Plot"), "Button2");
    Button3 = namedButton(QStringLiteral("Cancel"), "Button3");
    layout->addLayout(buttonRow({Button2, Button3}));
}

void Tgpedit::bindCommands()
{
    connectCommand(Button2, &QPushButton::clicked, this, &Tgpedit::Button2Click);
    connectCommand(Save, &QAction::triggered, this, &Tgpedit::SaveClick);
    connectCommand(Print1, &QAction::triggered, this, &Tgpedit::Print1Click);
    connectCommand(Help, &QAction::triggered, this, &Tgpedit::HelpClick);
    // Cancel and Close write nothing: changes not yet saved stay in the box until the next
    // ShowGnuplotEditor replaces them.
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(Close1, &QAction::triggered, this, &QWidget::close);
}

void Tgpedit::ShowGnuplotEditor()
{
    // Reading comes first, so an exception here leaves the box and the window as they were.
    const std::string script = readTextFile(state().GnuplotScriptFile);
    // Every line keeps its line end, as the file had it.
    QString text;
    for (const std::string& line : splitLines(script))
        text += QString::fromStdString(line) + QLatin1Char('\n');
    StringBox->setPlainText(text);
    setEnabled(true);
    showInFront(*this);
}

std::vector<std::string> Tgpedit::lines() const
{
    // The raw text keeps non-breaking spaces, which the plain text turns into blanks.
    QString text = StringBox->document()->toRawText();
    // Qt separates blocks with U+2029 and breaks inside a block with U+2028. Both become '\n', so
    // a soft break ends a script line just as Enter does.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    return splitLines(text.toStdString());
}

std::string Tgpedit::scriptText() const
{
    std::string text;
    for (const std::string& line : lines())
        text += line + "\r\n";
    return text;
}

void Tgpedit::Button2Click()
{
    // gnuplot gets a path, not the text, so the file must hold the current text before the start.
    saveGnuplotScript(state().GnuplotScriptFile, scriptText());
    startGnuplot(QString::fromStdString(state().GnuplotScriptFile));
}

void Tgpedit::SaveClick()
{
    // A copy is filled in, so SaveModelDialog keeps no folder and each save starts from the
    // current WorkDir.
    FileDialogRequest request = SaveModelDialog;
    request.initialFolder = QString::fromStdString(state().WorkDir);
    const std::optional<FileChoice> chosen = ui().saveFile(request);
    if (!chosen)
        return;
    // Taken once, so both files get the same text. The script file is written first and is already
    // updated if writing the chosen file then fails.
    const std::string text = scriptText();
    saveGnuplotScript(state().GnuplotScriptFile, text);
    saveGnuplotScript(chosen->fileName.toStdString(), text);
}

void Tgpedit::Print1Click()
{
    QPrinter& printer = sharedPrinter();
    if (!ui().choosePrinter(printer))
        return;
    // Takes the bare lines, since CR LF belongs to the file form only.
    printTextLines(printer, lines(), StringBox->font());
}

void Tgpedit::HelpClick()
{
    // An empty path means that no help was found, and the click then does nothing.
    const QString help = findGnuplotHelp(QString::fromStdString(state().StartDir));
    if (!help.isEmpty())
        ui().openDocument(help);
}
