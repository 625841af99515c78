// The model commands through the real windows: Build New Model and OK, Load Model with
// its failures, Save Model.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>
#include <sys/stat.h>

#include "SessionTest.h"
#include "platform/core/TextFile.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TModelstring.h"
#include "shell/TParameters.h"

namespace {

// Runs the model commands from the main window's actions through the editor into the shared state,
// and checks the files they write. A test queues the answer of the file dialog, triggers an
// action, then compares the recorded errors, state() and the titles and fields of both windows.
// Loading and building meet in the same editor fields. The bytes below are the template as it is
// saved: initial values, parameters, auxiliary names and type on a line each, then the body, with
// CR LF line ends.
const QByteArray TemplateFile =
    "x=0.25, y=0.2\r\na=0.1, b=0.5\r\nk,l\r\nd\r\nx1=a*x+y\r\ny1=b*y+x\r\nk=x+y\r\nl=(x+y)^2\r\nx=x1\r\ny=y1\r\n";

class ModelCommandsTest : public SessionTest {
protected:
    TForm1* main() { return forms().Form1; }
    TModelstring* editor() { return forms().Modelstring; }

    void loadModelFile(const QString& path)
    {
        // The dialog is asked for while the action runs, so its answer has to be queued before the
        // trigger.
        recording.answerFile(path);
        main()->LoadModel1->trigger();
    }
    // Leaves the template model in use, with x and y, a and b, k and l, and the editor hidden.
    // Tests of failing loads start from it, so that values kept from before can be told from new
    // ones.
    void buildAndAccept()
    {
        main()->BuildModel1->trigger();
        editor()->Button2->click();
    }
};

TEST_F(ModelCommandsTest, BuildNewModelPutsTheTemplateInTheEditor)
{
    main()->BuildModel1->trigger();
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->windowTitle(), "Newmodel");
    EXPECT_EQ(main()->windowTitle(), "Mervik - Newmodel");
    EXPECT_EQ(editor()->inivals->text(), "x=0.25, y=0.2");
    EXPECT_EQ(editor()->params->text(), "a=0.1, b=0.5");
    EXPECT_EQ(editor()->hvars->text(), "k,l");
    // The four header lines have gone to their own fields, so the box holds the body alone, with
    // LF in place of CR LF.
    EXPECT_EQ(editor()->StringBox->toPlainText(), "x1=a*x+y\ny1=b*y+x\nk=x+y\nl=(x+y)^2\nx=x1\ny=y1\n");
    EXPECT_TRUE(editor()->discr->isChecked());
    // Nothing is in use until OK.
    EXPECT_EQ(state().ModelKind, ModelKindNone);
    EXPECT_FALSE(main()->TimeSeries1->isEnabled());
}

TEST_F(ModelCommandsTest, BuildNewModelThenOk)
{
    buildAndAccept();
    const ModelState& s = state();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(s.ModelKind, ModelKindDiscrete);
    EXPECT_EQ(s.LuaStatus, 0);
    EXPECT_EQ(s.NumVariables, 2);
    EXPECT_EQ(s.NumParameters, 2);
    EXPECT_EQ(s.NumAuxPlotVars, 2);
    EXPECT_EQ(s.InitialValues[1], 0.25L);
    EXPECT_EQ(s.ParameterValues[2], 0.5L);
    // Names are stored from index 1, the variables first and the auxiliary plot variables after
    // them: x and y take 1 and 2, k and l take 3 and 4.
    EXPECT_EQ(s.VariableNames[4], "l");
    // The variables and then the parameters become the arguments, and the variables and then the
    // auxiliary names the results. Lua passes both by position, so code that calls the function
    // has to keep to this order. The empty line before return comes from the body's own last line
    // end.
    EXPECT_EQ(s.ModelChunk, "function model (x,y,a,b)\r\nx1=a*x+y\r\ny1=b*y+x\r\nk=x+y\r\nl=(x+y)^2\r\nx=x1\r\n"
                            "y=y1\r\n\r\nreturn x,y,k,l\r\nend");
    for (QAction* command : {main()->SaveModel1, main()->ToolSaveModel, main()->EditModel1, main()->ToolEdit,
                             main()->TimeSeries1, main()->PhasePlot1})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    EXPECT_FALSE(main()->VessinAnalysis1->isEnabled());
    EXPECT_TRUE(forms().Parameters->showmodel->isEnabled());
    EXPECT_EQ(main()->statusPanel(0), "   Noise Off");
    // A built model has no file yet.
    EXPECT_TRUE(s.ModelFileName.empty());
}

TEST_F(ModelCommandsTest, LoadModelOfAFileWithASyntaxError)
{
    // The empty third line means no auxiliary plot variables. The header is valid and the doubled
    // equals sign is in the body, so the error comes from compiling the chunk and not from reading
    // the header.
    const QString path = writeFile("broken.mod", "x=1\r\na=2\r\n\r\nd\r\nx = = a\r\n");
    loadModelFile(path);
    const ModelState& s = state();
    EXPECT_EQ(recording.errors(), QStringList{"Error in syntax"});
    // The model counts as loaded; every step will fail.
    EXPECT_EQ(s.ModelKind, ModelKindDiscrete);
    EXPECT_EQ(s.ModelFileName, path.toStdString());
    // WorkDir follows the folder of the loaded file and ends with a slash; ModelName drops the
    // extension.
    EXPECT_EQ(s.WorkDir, files.path().toStdString() + "/");
    EXPECT_EQ(s.ModelName, "broken");
    EXPECT_EQ(main()->windowTitle(), "Mervik - broken");
    EXPECT_EQ(editor()->windowTitle(), "broken");
    EXPECT_EQ(editor()->StringBox->toPlainText(), "x = = a\n");
    EXPECT_TRUE(main()->EditModel1->isEnabled());
    EXPECT_TRUE(main()->TimeSeries1->isEnabled());
    // Save Model stays off until the editor's OK.
    EXPECT_FALSE(main()->SaveModel1->isEnabled());
}

TEST_F(ModelCommandsTest, LoadModelOfAContinuousModel)
{
    // The type line carries the step size after the letter c. The empty second and third lines
    // stand for no parameters and no auxiliary plot variables.
    loadModelFile(writeFile("osc.mod", "x=1, y=0\r\n\r\n\r\nc 0.005\r\nx1 = y\r\ny = -x\r\nx = x1\r\n"));
    const ModelState& s = state();
    EXPECT_TRUE(recording.errors().isEmpty());
    EXPECT_EQ(s.ModelKind, ModelKindContinuous);
    EXPECT_FALSE(s.ModelIsDiscrete);
    // The suffix matters: 0.005 has no exact binary form, so where long double is wider than
    // double, a value that had passed through double would not compare equal.
    EXPECT_EQ(s.RungeKuttaStepSize, 0.005L);
    EXPECT_TRUE(editor()->continuous->isChecked());
    // isHidden() reports the field's own state, while isVisible() would also need the editor to be
    // shown.
    EXPECT_FALSE(editor()->rh->isHidden());
    EXPECT_EQ(editor()->rh->text(), "0.005");
    EXPECT_EQ(s.NumParameters, 0);
    EXPECT_EQ(s.NoiseEnabled, false);
}

// The text in UTF-16 with its byte order mark, as some editors save it.
QByteArray utf16(const char* text)
{
    // FF FE is the mark of the little-endian form, so the low byte of each character comes first:
    // u becomes 75 00. This works for ASCII text only.
    QByteArray bytes("\xff\xfe");
    for (const char* c = text; *c; ++c)
        bytes.append(*c).append('\0');
    return bytes;
}

TEST_F(ModelCommandsTest, LoadModelRefusalsLeaveNoModelLoaded)
{
    struct Case {
        const char* label;
        QByteArray file;
        QString error;
    };
    // Each message names the offending text. In the UTF-16 row the equals sign is followed by its
    // own zero byte, so the value starts with a NUL, which the message spells as \x00. In the
    // megabyte row the message keeps the first 80 of 1048576 digits and adds three dots.
    const Case cases[] = {
        {"bad value", "u=1, w=abc\r\na=2\r\n\r\nd\r\nu=a\r\n", "'abc' is not a valid floating point value"},
        {"bad step size", "u=1\r\na=2\r\n\r\nc 0,01\r\nu=a\r\n", "'0,01' is not a valid floating point value"},
        {"bad name", "u-1=1\r\na=2\r\n\r\nd\r\nu=a\r\n",
         "'u-1' is not a valid name: use letters, digits and _, beginning with a letter or _"},
        {"no variable", "\r\na=2\r\n\r\nd\r\nu=a\r\n", "The model needs at least one variable in its initial values"},
        {"a name used twice", "u=1\r\nu=2\r\n\r\nd\r\nu=u\r\n",
         "'u' is used twice: every variable, parameter and auxiliary plot variable needs a name of its own"},
        {"a plot variable model", "u=1\r\na=2\r\nmodel\r\nd\r\nmodel=u\r\n",
         "'model' is the name of the model function and cannot name a model value"},
        // Its NULs would end the message after its first quote.
        {"a file in UTF-16", utf16("u=1\r\na=2\r\n\r\nd\r\nu=a\r\n"),
         "'\\x001\\x00' is not a valid floating point value"},
        // A box would take seconds to lay out a megabyte, and then show its start alone.
        {"a value of a megabyte", "u=" + QByteArray(1 << 20, '1') + "\r\na=2\r\n\r\nd\r\nu=a\r\n",
         "'" + QString(80, QLatin1Char('1')) + "...' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        // A complete model is in use again before each refusal. The checks below can then show
        // that the kind is cleared while names, values and step size stay those of this model.
        buildAndAccept();
        lua_State* const luaState = state().LuaState;
        // The error list is compared as a whole, so it may hold only what the load adds.
        recording.clear();
        loadModelFile(writeFile("refused.mod", c.file));
        const ModelState& s = state();
        EXPECT_EQ(recording.errors(), QStringList{c.error}) << c.label;
        EXPECT_EQ(s.ModelKind, ModelKindNone) << c.label;
        EXPECT_EQ(s.VariableNames[1], "x") << c.label;
        EXPECT_EQ(s.InitialValues[1], 0.25L) << c.label;
        EXPECT_EQ(s.RungeKuttaStepSize, 0.01L) << c.label;
        EXPECT_TRUE(s.ModelFileName.empty()) << c.label;
        // The same pointer as before the load: a refused header leaves the Lua state in place.
        EXPECT_EQ(s.LuaState, luaState) << c.label;
        EXPECT_FALSE(main()->TimeSeries1->isEnabled()) << c.label;
        // The header can be corrected in the editor and accepted with OK.
        EXPECT_TRUE(main()->EditModel1->isEnabled()) << c.label;
        EXPECT_TRUE(forms().Parameters->showmodel->isEnabled()) << c.label;
    }
}

TEST_F(ModelCommandsTest, LoadModelOfAMissingFile)
{
    buildAndAccept();
    recording.clear();
    // The folder sub does not exist either. WorkDir moves there all the same, as the check below
    // shows, so it is set from the chosen path and not from a successful read.
    const QString missing = tempPath("sub/none.mod");
    loadModelFile(missing);
    EXPECT_EQ(recording.errors(), QStringList{missing + ": No such file or directory"});
    EXPECT_EQ(state().ModelKind, ModelKindNone);
    EXPECT_EQ(state().WorkDir, tempPath("sub").toStdString() + "/");
    // The fields still hold the template because nothing was read, but the model is no longer in
    // use and the title has lost its name. Unlike after a refused header, Edit Model is off.
    EXPECT_EQ(editor()->inivals->text(), "x=0.25, y=0.2");
    EXPECT_EQ(main()->windowTitle(), "Mervik");
    EXPECT_FALSE(main()->EditModel1->isEnabled());
}

TEST_F(ModelCommandsTest, LoadModelOfAFileThatCannotBeRead)
{
    // A folder opens for reading, but reading it fails.
    buildAndAccept();
    recording.clear();
    const QString folder = tempPath("models.mod");
    ASSERT_TRUE(QDir().mkpath(folder));
    loadModelFile(folder);
    EXPECT_EQ(recording.errors(), QStringList{folder + ": Is a directory"});
    EXPECT_EQ(state().ModelKind, ModelKindNone);
    // Unlike with the missing file, the name and both titles have already changed when the read
    // fails, and the editor's fields are empty.
    EXPECT_EQ(state().ModelName, "models");
    EXPECT_EQ(main()->windowTitle(), "Mervik - models");
    EXPECT_EQ(editor()->windowTitle(), "models");
    EXPECT_TRUE(editor()->inivals->text().isEmpty());
    EXPECT_FALSE(main()->EditModel1->isEnabled());
}

TEST_F(ModelCommandsTest, LoadModelRefusesAPipeADeviceAndAnOversizeFile)
{
    const QString pipe = tempPath("pipe.mod");
    // Opening a pipe for reading waits until somebody opens it for writing. The file type
    // therefore has to be checked before such an open, or this test would hang. The device, in
    // turn, would deliver bytes without end.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString oversize = tempPath("huge.mod");
    // The content is a valid model, so only its size can be the reason for the refusal. Growing
    // the file fills it up with zero bytes to one byte over the limit.
    writeFile("huge.mod", "x=1\r\n\r\n\r\nd\r\nx=x\r\n");
    std::filesystem::resize_file(oversize.toStdString(), MaxReadBytes + 1);
    const std::pair<QString, QString> cases[] = {
        {pipe, pipe + ": Not a regular file"},
        {"/dev/zero", "/dev/zero: Not a regular file"},
        {oversize, oversize + ": File too large to read (more than 64 MiB)"},
    };
    for (const auto& [path, message] : cases) {
        buildAndAccept();
        recording.clear();
        loadModelFile(path);
        EXPECT_EQ(recording.errors(), QStringList{message});
        EXPECT_EQ(state().ModelKind, ModelKindNone);
        EXPECT_EQ(editor()->inivals->text(), "x=0.25, y=0.2") << "nothing was read";
        EXPECT_EQ(main()->windowTitle(), "Mervik");
    }
    // The program goes on with the next model.
    loadModelFile(writeFile("next.mod", "x=1\r\na=2\r\n\r\nd\r\nx=a*x\r\n"));
    // The refusals leave nothing behind that would stop a good file from loading and compiling.
    EXPECT_EQ(state().ModelKind, ModelKindDiscrete);
    EXPECT_EQ(state().LuaStatus, 0);
}

TEST_F(ModelCommandsTest, TheLargestModelThatLuaCompilesLoadsAndTheNextIsRefused)
{
    // 124 variables and one parameter fill the function's registers (2 x 124 + 1 of 249).
    const auto modelFile = [](int variables) {
        // Builds v1=1,v2=2 and so on up to the wanted count, with a comma before each entry but
        // the first. The body names v124, which exists in both files.
        QByteArray header;
        for (int i = 1; i <= variables; ++i)
            header += (i > 1 ? "," : "") + QByteArray("v") + QByteArray::number(i) + "=" + QByteArray::number(i);
        return header + "\r\nc=2\r\n\r\nd\r\nv1 = c*v124\r\n";
    };
    loadModelFile(writeFile("largest.mod", modelFile(124)));
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(state().LuaStatus, 0);
    EXPECT_EQ(state().ModelKind, ModelKindDiscrete);
    EXPECT_EQ(state().NumVariables, 124);

    // One variable more needs 2 x 125 + 1 = 251 registers, two over the limit, and the message
    // gives that number. The largest model was in use until now, and the refusal takes it out of
    // use.
    loadModelFile(writeFile("toolarge.mod", modelFile(125)));
    EXPECT_EQ(recording.errors(),
              QStringList{"The model is too large for Lua: a function has at most 249 registers, and the model "
                          "function needs two for each variable and one for each parameter and auxiliary plot "
                          "variable (251)"});
    EXPECT_EQ(state().ModelKind, ModelKindNone);
}

TEST_F(ModelCommandsTest, ACancelledLoadChangesNothing)
{
    buildAndAccept();
    recording.cancelFile();
    main()->LoadModel1->trigger();
    EXPECT_EQ(state().ModelKind, ModelKindDiscrete);
    // A cancelled request is recorded too. Building asks for no file, so this is the only one.
    EXPECT_EQ(recording.fileRequests.size(), 1u);
    // No file has been chosen so far, so the dialog starts in the models folder under StartDir.
    EXPECT_EQ(recording.fileRequests[0].initialFolder.toStdString(), state().StartDir + "models/");
}

TEST_F(ModelCommandsTest, LoadingSeveralModelsKeepsOneLuaStateAndTheLastModel)
{
    // This model has one variable and the next has two, so the second load is what enables the
    // phase plot.
    loadModelFile(writeFile("one.mod", "x=1\r\na=2\r\n\r\nd\r\nx=a*x\r\n"));
    loadModelFile(writeFile("two.mod", "p=3, q=4\r\n\r\n\r\nd\r\np=q\r\n"));
    EXPECT_EQ(state().NumVariables, 2);
    EXPECT_EQ(state().VariableNames[1], "p");
    EXPECT_EQ(state().ModelName, "two");
    EXPECT_TRUE(main()->PhasePlot1->isEnabled());
}

TEST_F(ModelCommandsTest, SaveModelAfterBuildAsksEveryTime)
{
    buildAndAccept();
    const QString first = tempPath("first.mod");
    recording.answerFile(first);
    main()->SaveModel1->trigger();
    EXPECT_EQ(readFile(first), TemplateFile);
    EXPECT_EQ(main()->windowTitle(), "Mervik - first");
    EXPECT_EQ(editor()->windowTitle(), "first");
    // Saving from the main window changes both titles but does not record the file. That is why
    // the next save asks again and needs an answer of its own.
    EXPECT_TRUE(state().ModelFileName.empty());
    recording.answerFile(tempPath("second.mod"));
    main()->SaveModel1->trigger();
    EXPECT_EQ(recording.fileRequests.size(), 2u);
    EXPECT_EQ(recording.fileRequests[1].defaultSuffix, "mod");
    EXPECT_EQ(readFile(tempPath("second.mod")), TemplateFile);
}

TEST_F(ModelCommandsTest, SavingALoadedModelWritesItsFileAgain)
{
    // LF line ends and trailing empty lines: the first save writes CR LF, later ones the
    // same bytes again. Save Model is off after a load; the editor's Save writes to the
    // loaded file without asking.
    const QString path = writeFile("m.mod", "x=1\na=2\n\nc 0.02\nx = -x\n\n\n");
    loadModelFile(path);
    EXPECT_FALSE(main()->SaveModel1->isEnabled());
    editor()->SaveToolButton1->click();
    const QByteArray saved = readFile(path);
    // Each LF has become CR LF, and the two empty lines at the end are still there.
    EXPECT_EQ(saved, "x=1\r\na=2\r\n\r\nc 0.02\r\nx = -x\r\n\r\n\r\n");
    // The second round starts from the saved form, so it would show a line end added or dropped at
    // each save.
    loadModelFile(path);
    editor()->SaveToolButton1->click();
    EXPECT_EQ(readFile(path), saved);
    EXPECT_TRUE(recording.errors().isEmpty());
    EXPECT_EQ(recording.fileRequests.size(), 2u);   // the two loads only
}

TEST_F(ModelCommandsTest, SavingToAnUnwritableFileShowsTheSystemMessage)
{
    buildAndAccept();
    // The folder no was not created, so opening the file for writing fails.
    const QString path = tempPath("no/folder.mod");
    recording.answerFile(path);
    main()->SaveModel1->trigger();
    EXPECT_EQ(recording.errors(), QStringList{path + ": No such file or directory"});
    // The title changes only when the file has been written, so a failed save keeps the old name.
    EXPECT_EQ(main()->windowTitle(), "Mervik - Newmodel");
}

}
