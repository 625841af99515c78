// Load parameters and Store parameters through the main window's menu, with real files.
#include <QAction>
#include <filesystem>
#include <sys/stat.h>

#include "SessionTest.h"
#include "platform/core/TextFile.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"

namespace {

// Drives the Load and Store parameter commands through the menu actions of the main window and
// checks the files and the model state they leave. A test loads a model, queues an answer for the
// file dialog, triggers the action and then reads the recorded errors and requests. Stored files
// hold the initial values, the parameters and, for a continuous model, the step size. A load
// either takes over the whole file or leaves the state as it was, which is checked with snapshots
// taken beforehand.
const QByteArray TemplateModel = "x=0.25, y=0.2\r\na=0.1, b=0.5\r\nk,l\r\nd\r\n"
                                 "x1=a*x+y\r\ny1=b*y+x\r\nk=x+y\r\nl=(x+y)^2\r\nx=x1\r\ny=y1\r\n";
const QByteArray ContinuousModel = "x=1, v=0\r\nw=2\r\n\r\nc 0.005\r\nx1 = v\r\nv = -w*x\r\nx = x1\r\n";
const QByteArray NoParameterModel = "x=0.5\r\n\r\n\r\nd\r\nx=x*x\r\n";

// Everything a parameter file may change.
struct Loaded {
    int variables, parameters;
    std::string x, y, a, b;
    long double xValue, yValue, aValue, bValue, step;
    // A field added to the struct is compared automatically, but it also has to be filled in
    // loaded(), where the values are matched by position.
    bool operator==(const Loaded&) const = default;
};

Loaded loaded()
{
    const ModelState& s = state();
    return {s.NumVariables,       s.NumParameters,      s.VariableNames[1],   s.VariableNames[2],
            s.ParameterNames[1],  s.ParameterNames[2],  s.InitialValues[1],   s.InitialValues[2],
            s.ParameterValues[1], s.ParameterValues[2], s.RungeKuttaStepSize};
}

class ParameterCommandsTest : public SessionTest {
protected:
    void store(const QString& path)
    {
        // The answer is queued before the trigger because the command asks for its file while it
        // is running.
        recording.answerFile(path);
        forms().Form1->Store1->trigger();
    }
    void load(const QString& path)
    {
        recording.answerFile(path);
        forms().Form1->Load1->trigger();
    }
};

TEST_F(ParameterCommandsTest, StoreWritesTheFileOfTheLoadedModel)
{
    struct Case {
        const char* label;
        QByteArray model;
        QByteArray file;
    };
    const Case cases[] = {
        {"the template", TemplateModel, "x=0.25, y=0.2\r\na=0.1, b=0.5\r\n"},
        {"a continuous model adds its step line", ContinuousModel, "x=1, v=0\r\nw=2\r\n0.005\r\n"},
        {"no parameters: an empty line 2", NoParameterModel, "x=0.5\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        loadModel(c.model);
        // Clearing after the model is loaded makes the single request counted below belong to the
        // store alone.
        recording.clear();
        const QString path = tempPath(QStringLiteral("stored.par"));
        store(path);
        EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        EXPECT_EQ(readFile(path), c.file);
        // Stops here if no dialog was recorded, since the next lines index the first request.
        ASSERT_EQ(recording.fileRequests.size(), 1u);
        EXPECT_EQ(recording.fileRequests[0].title, "Save Parameters As");
        EXPECT_EQ(recording.fileRequests[0].initialFolder.toStdString(), state().WorkDir);
    }
}

TEST_F(ParameterCommandsTest, WhatIsStoredLoadsBack)
{
    loadModel(NoParameterModel);
    // Differs from the 0.5 in the model file, so the stored text shows that the current value is
    // written, not the one first loaded.
    state().InitialValues[1] = 0.1L;
    const QString path = tempPath(QStringLiteral("round.par"));
    store(path);
    EXPECT_EQ(readFile(path), "x=0.1\r\n\r\n");
    // A third value makes the load visible: 0.1 can only return from the file. The empty second
    // line must read back as zero parameters.
    state().InitialValues[1] = 3;
    load(path);
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(state().InitialValues[1], 0.1L);
    EXPECT_EQ(state().NumParameters, 0);
}

TEST_F(ParameterCommandsTest, LoadTakesValuesNamesAndTheStepSize)
{
    loadModel(ContinuousModel);
    // A copy of the chunk, taken to show that loading does not rebuild the function even though p,
    // q and r replace the names x, v and w.
    const std::string chunk = state().ModelChunk;
    recording.clear();
    load(writeFile(QStringLiteral("other.par"), "p=3, q=-4\r\nr=1E-3\r\n0.02\r\n"));

    const ModelState& s = state();
    EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
    EXPECT_EQ(s.VariableNames[1], "p");
    EXPECT_EQ(s.VariableNames[2], "q");
    EXPECT_EQ(s.ParameterNames[1], "r");
    EXPECT_EQ(s.InitialValues[2], -4);
    EXPECT_EQ(s.ParameterValues[1], 0.001L);
    EXPECT_EQ(s.RungeKuttaStepSize, 0.02L);
    // The model function and the default copies stay as they were.
    EXPECT_EQ(s.ModelChunk, chunk);
    // The 2 comes from "w=2" in the model, while the current value is now 0.001, so a load must
    // not touch the default copies.
    EXPECT_EQ(s.DefaultParameterValues[1], 2);
    ASSERT_EQ(recording.fileRequests.size(), 1u);
    EXPECT_EQ(recording.fileRequests[0].title, "Load Parameters");
    EXPECT_EQ(recording.fileRequests[0].initialFolder.toStdString(), s.WorkDir);
}

TEST_F(ParameterCommandsTest, ARefusedFileChangesNothing)
{
    struct Case {
        const char* label;
        QByteArray file;
        QString message;
    };
    // The entries ahead of the bad part are good and use names and values unlike the model's, so
    // applying them early would show in the snapshot. The template is discrete, yet a third line
    // is still checked: "1/2" is refused. Names need not match, but both counts must.
    const Case cases[] = {
        {"a value after good entries", "u=7, v=8\r\nc=9, d=x\r\n", "'x' is not a valid floating point value"},
        {"the step size", "u=7, v=8\r\nc=9, d=1\r\n1/2\r\n", "'1/2' is not a valid floating point value"},
        {"fewer variables", "u=7\r\nc=9, d=1\r\n",
         "The parameter file does not fit the loaded model (variables: 1 in the file, 2 in the model; "
         "parameters: 2 in the file, 2 in the model)"},
        {"more parameters", "u=7, v=8\r\nc=9, d=1, e=2\r\n",
         "The parameter file does not fit the loaded model (variables: 2 in the file, 2 in the model; "
         "parameters: 3 in the file, 2 in the model)"},
    };
    // Loaded once for all cases, which works because each refusal has to leave the model intact
    // for the next.
    loadModel(TemplateModel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Loaded before = loaded();
        recording.clear();
        load(writeFile(QStringLiteral("refused.par"), c.file));
        EXPECT_EQ(recording.errors(), QStringList{c.message});
        EXPECT_EQ(loaded(), before);
    }
}

TEST_F(ParameterCommandsTest, FilesThatCannotBeOpenedOrCreatedEndTheCommandWithTheSystemsMessage)
{
    loadModel(TemplateModel);
    const Loaded before = loaded();
    recording.clear();
    const QString missing = tempPath(QStringLiteral("missing.par"));
    load(missing);
    EXPECT_EQ(recording.errors(), QStringList{missing + ": No such file or directory"});
    EXPECT_EQ(loaded(), before);

    // Clears the load error so that the list below holds only what the store reports.
    recording.clear();
    const QString noFolder = tempPath(QStringLiteral("no/such/folder.par"));
    store(noFolder);
    EXPECT_EQ(recording.errors(), QStringList{noFolder + ": No such file or directory"});
}

TEST_F(ParameterCommandsTest, LoadRefusesAPipeAndAnOversizeFile)
{
    loadModel(TemplateModel);
    const Loaded before = loaded();
    const QString pipe = tempPath(QStringLiteral("pipe.par"));
    // Opening a pipe for reading normally waits until a writer appears, so the load has to
    // recognise the file type without such a wait or the test would hang.
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString oversize = writeFile(QStringLiteral("huge.par"), "x=1, y=2\r\na=3, b=4\r\n");
    // The file still begins with lines that fit the model, and it is one byte over the limit, so
    // its size is the only ground for refusing it.
    std::filesystem::resize_file(oversize.toStdString(), MaxReadBytes + 1);
    const std::pair<QString, QString> cases[] = {
        {pipe, pipe + ": Not a regular file"},
        {oversize, oversize + ": File too large to read (more than 64 MiB)"},
    };
    for (const auto& [path, message] : cases) {
        recording.clear();
        load(path);
        EXPECT_EQ(recording.errors(), QStringList{message});
        EXPECT_EQ(loaded(), before);
    }
}

TEST_F(ParameterCommandsTest, CancelledFileDialogsDoNothing)
{
    loadModel(TemplateModel);
    const Loaded before = loaded();
    recording.clear();
    // Each cancellation is queued just before its trigger. The two recorded requests prove that
    // both dialogs were reached and that the commands did not simply end early.
    recording.cancelFile();
    forms().Form1->Load1->trigger();
    recording.cancelFile();
    forms().Form1->Store1->trigger();
    EXPECT_EQ(recording.fileRequests.size(), 2u);
    EXPECT_TRUE(recording.errors().isEmpty());
    EXPECT_EQ(loaded(), before);
}

}
