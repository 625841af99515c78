// The model file format: reading rules, the written bytes, real files and model names.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "shell/core/ModelFile.h"

namespace {

// Checks parseModelFile, modelFileText, splitLines, modelNameOf and the two file functions against
// fixed texts. Most of the work is table driven: a text is parsed into fields, the fields are
// written out again, and both steps are compared with the expected row. Reading accepts several
// line ends, while writing settles on CRLF, so the expected output is often not the input. The
// remaining tests use a temporary folder to cover real reads and writes and the errors they raise.
const std::vector<std::string> TemplateLines = {"x1=a*x+y", "y1=b*y+x", "k=x+y", "l=(x+y)^2", "x=x1", "y=y1"};

struct FileCase {
    const char* label;
    std::string text;            // the file as found
    bool discrete;
    std::string stepSize;
    std::vector<std::string> modelLines;
    std::string saved;           // what saving the fields writes
};

const std::string TemplateFile =
    "x=0.25, y=0.2\r\na=0.1, b=0.5\r\nk,l\r\nd\r\nx1=a*x+y\r\ny1=b*y+x\r\nk=x+y\r\nl=(x+y)^2\r\nx=x1\r\ny=y1\r\n";

// The first three lines are the header, the fourth chooses the mode and the rest is model code.
// Only a lower-case c gives a continuous model; C or an absent fourth line reads as discrete. The
// step size starts at the third character whatever the second one is, so "c0.01" yields ".01" and
// is saved as "c .01".
const FileCase FileCases[] = {
    {"template", TemplateFile, true, "", TemplateLines, TemplateFile},
    {"LF only", "x=0.25, y=0.2\na=0.1, b=0.5\nk,l\nd\nx1=a*x+y\ny1=b*y+x\nk=x+y\nl=(x+y)^2\nx=x1\ny=y1\n", true, "",
     TemplateLines, TemplateFile},
    {"lone CR", "x=0.25, y=0.2\ra=0.1, b=0.5\rk,l\rd\rx1=a*x+y\ry1=b*y+x\rk=x+y\rl=(x+y)^2\rx=x1\ry=y1", true, "",
     TemplateLines, TemplateFile},
    {"c and a blank", "x=1\r\na=2\r\n\r\nc 0.005\r\nx1=-x\r\n", false, "0.005", {"x1=-x"},
     "x=1\r\na=2\r\n\r\nc 0.005\r\nx1=-x\r\n"},
    {"upper-case C", "x=1\r\na=2\r\n\r\nC 0.005\r\nx1=-x\r\n", true, "", {"x1=-x"}, "x=1\r\na=2\r\n\r\nd\r\nx1=-x\r\n"},
    {"c without a blank", "x=1\r\na=2\r\n\r\nc0.01\r\n", false, ".01", {}, "x=1\r\na=2\r\n\r\nc .01\r\n"},
    {"c alone", "x=1\r\na=2\r\n\r\nc\r\n", false, "", {}, "x=1\r\na=2\r\n\r\nc \r\n"},
    {"three lines", "x=1\r\na=2\r\nk\r\n", true, "", {}, "x=1\r\na=2\r\nk\r\nd\r\n"},
    {"empty file", "", true, "", {}, "\r\n\r\n\r\nd\r\n"},
    {"trailing empty lines", "x=1\r\n\r\n\r\nd\r\nx=x\r\n\r\n\r\n", true, "", {"x=x", "", ""},
     "x=1\r\n\r\n\r\nd\r\nx=x\r\n\r\n\r\n"},
    {"mixed line ends", "x=1\na=2\r\n\rd\nx=x\r\r\n", true, "", {"x=x", ""}, "x=1\r\na=2\r\n\r\nd\r\nx=x\r\n\r\n"},
};

TEST(ModelFile, ReadsAndWritesTheCases)
{
    for (const FileCase& c : FileCases) {
        const ModelFileFields fields = parseModelFile(c.text);
        EXPECT_EQ(fields.discrete, c.discrete) << c.label;
        EXPECT_EQ(fields.stepSize, c.stepSize) << c.label;
        EXPECT_EQ(fields.modelLines, c.modelLines) << c.label;
        EXPECT_EQ(modelFileText(fields), c.saved) << c.label;
        // Saving what was read from a saved file gives the same bytes again.
        EXPECT_EQ(modelFileText(parseModelFile(c.saved)), c.saved) << c.label;
    }
}

TEST(ModelFile, HeaderLinesAreKeptAsTyped)
{
    const ModelFileFields fields = parseModelFile(" x = 1 ,y=2\r\n\r\nk,,l \r\nd\r\n");
    EXPECT_EQ(fields.inivals, " x = 1 ,y=2");
    EXPECT_EQ(fields.params, "");
    EXPECT_EQ(fields.hvars, "k,,l ");
}

TEST(ModelFile, SplitsLinesAtEveryKindOfLineEnd)
{
    // A line end closes a line and does not open another: "a\n" is one line and "\n" is one empty
    // line. CRLF counts once, but "\n\r" is an LF followed by a lone CR, hence the empty line
    // between a and b.
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(splitLines("a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(splitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(splitLines("\n"), (std::vector<std::string>{""}));
    EXPECT_EQ(splitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitLines("a\n\rb"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(ModelFile, RealFilesRoundTrip)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("m.mod").toStdString();
    ModelFileFields fields = parseModelFile(TemplateFile);
    // The template is discrete, so switching the mode and step makes the file differ from the
    // constant it came from.
    fields.discrete = false;
    fields.stepSize = "0.02";
    writeModelFile(path, fields);
    const ModelFileFields back = readModelFile(path);
    EXPECT_EQ(modelFileText(back), modelFileText(fields));
    EXPECT_FALSE(back.discrete);
    EXPECT_EQ(back.stepSize, "0.02");
}

TEST(ModelFile, FileSystemFailuresCarryItsMessage)
{
    QTemporaryDir folder;
    const std::string missing = folder.filePath("none.mod").toStdString();
    try {
        readModelFile(missing);
        // Without this, a read that throws nothing would let the test pass.
        ADD_FAILURE() << "a missing file was read";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), missing + ": No such file or directory");
    }
    // The parent folders do not exist, and writing must report that instead of creating them.
    const std::string noFolder = folder.filePath("no/such/folder.mod").toStdString();
    EXPECT_THROW(writeModelFile(noFolder, ModelFileFields{}), FileError);
    // A folder opens for reading but cannot be read.
    EXPECT_THROW(readModelFile(folder.path().toStdString()), FileError);
}

TEST(ModelFile, ModelNames)
{
    // The last four characters are cut without looking for a dot, so "abcd" becomes empty, while a
    // name shorter than four, such as "abc", stays whole.
    EXPECT_EQ(modelNameOf("/models/ab.mod"), "ab");
    EXPECT_EQ(modelNameOf("model.txt"), "model");
    EXPECT_EQ(modelNameOf("/x/abc"), "abc");
    EXPECT_EQ(modelNameOf("abcd"), "");
    EXPECT_EQ(modelNameOf("/a.b/lorenz.mod"), "lorenz");
}

}
