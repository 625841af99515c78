// The main window's model commands: Load Model, Build New Model, Edit Model, Save Model.
#include "shell/TForm1.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/plot/LinePlotWindow.h"
#include "shell/Forms.h"
#include "shell/LuaModel.h"
#include "shell/ModelState.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"

namespace {

// The model that Build New Model puts into the editor.
const char* const TemplateInitialValues = "x=0.25, y=0.2";
const char* const TemplateParameters = "a=0.1, b=0.5";
const char* const TemplatePlotVariables = "k,l";
const std::vector<std::string> TemplateModelLines = {"x1=a*x+y", "y1=b*y+x", "k=x+y", "l=(x+y)^2", "x=x1", "y=y1"};

std::string folderWithSeparator(const QString& fileName)
{
    QString folder = QFileInfo(fileName).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder.toStdString();
}

}

void TForm1::LoadModel1Click()
{
    const std::optional<FileChoice> choice = ui().openFile(modelloadingdialog);
    if (!choice)
        return;
    TModelstring* editor = forms().Modelstring;
    ModelState& s = state();
    const std::string fileName = choice->fileName.toStdString();
    CloseModel();
    s.WorkDir = folderWithSeparator(choice->fileName);
    editor->LoadModelFile(fileName);
    forms().Parameters->showmodel->setEnabled(true);
    EditModel1->setEnabled(true);
    ToolEdit->setEnabled(true);
    // Header and step size are checked before any of them is put in use.
    const EditorModel model = editor->readModel();
    applyModelHeader(model.header);
    s.ModelChunk = BuildModelChunk(s, editor->modelText());
    EnableModelCommands();
    LinePlotWindow::forgetMousePositions();
    TModelstring::applyModelKind(model);
    s.ModelFileName = fileName;
    // A chunk that fails to load has shown its box; the model still counts as loaded.
    CreateLuaModel();
}

void TForm1::BuildModel1Click()
{
    TModelstring* editor = forms().Modelstring;
    CloseModel();
    state().ModelName = "Newmodel";
    editor->inivals->setText(QString::fromLatin1(TemplateInitialValues));
    editor->params->setText(QString::fromLatin1(TemplateParameters));
    editor->hvars->setText(QString::fromLatin1(TemplatePlotVariables));
    editor->setModelLines(TemplateModelLines);
    editor->discrClick();
    editor->show();
    TModelstring::showModelNameInMainCaption();
    editor->setWindowTitle(QStringLiteral("Newmodel"));
    editor->raise();
    editor->activateWindow();
}

void TForm1::EditModel1Click()
{
    forms().Modelstring->show();
    forms().Modelstring->raise();
    forms().Modelstring->activateWindow();
}

void TForm1::SaveModel1Click()
{
    TModelstring* editor = forms().Modelstring;
    ModelState& s = state();
    if (!s.ModelFileName.empty()) {
        editor->SaveModelFile(s.ModelFileName);
        return;
    }
    FileDialogRequest request = SaveModelDialog;
    request.initialFolder = QString::fromStdString(s.WorkDir);
    const std::optional<FileChoice> choice = ui().saveFile(request);
    if (!choice)
        return;
    const std::string fileName = choice->fileName.toStdString();
    editor->SaveModelFile(fileName);
    // The file name is not kept: the next Save Model asks again.
    s.ModelName = modelNameOf(fileName);
    TModelstring::showModelNameInMainCaption();
    editor->setWindowTitle(QString::fromStdString(s.ModelName));
}
