// The example models that come with the program: the build puts them where Load Model
// looks first, and each loads through the real windows and runs its time series.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "SessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "platform/plot/PlotSeries.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/core/ModelState.h"
#include "shell/TModelstring.h"

namespace {

const QString SourceModels = QStringLiteral(MERVIK_SOURCE_DIR "/models/");

struct Example {
    const char* file;
    int kind;
    int variables;
    int parameters;
    // Where the plotted first variable stays once the default time window has passed
    // the transient: a check that the file holds the system it names.
    double low, high;
};

const Example Examples[] = {
    {"logistic.mod", ModelKindDiscrete, 1, 1, 0.05, 0.95},
    {"henon.mod", ModelKindDiscrete, 2, 2, -1.3, 1.3},
    {"lorenz.mod", ModelKindContinuous, 3, 3, -20, 20},
    {"predatorprey.mod", ModelKindDiscrete, 2, 2, 0.1, 0.6},
    {"pendulum.mod", ModelKindContinuous, 3, 3, -20, 20},
    // Converged to the root -1/2 - i*sqrt(3)/2.
    {"newton.mod", ModelKindDiscrete, 2, 0, -0.5 - 1e-12, -0.5 + 1e-12},
};

// A session started in the folder of the program, where the build put the models.
class ExampleModelsTest : public SessionTest {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QStringLiteral(MERVIK_BINARY_DIR)));
        SessionTest::SetUp();
    }
    void TearDown() override
    {
        SessionTest::TearDown();
        QDir::setCurrent(m_previousFolder);
    }

private:
    QString m_previousFolder;
};

TEST_F(ExampleModelsTest, TheBuildPutsEachExampleWhereLoadModelLooksFirst)
{
    const QStringList shipped = QDir(SourceModels).entryList({QStringLiteral("*.mod")}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const Example& example : Examples)
        expected << QString::fromLatin1(example.file);
    expected.sort();
    EXPECT_EQ(shipped, expected);

    recording.cancelFile();
    forms().Form1->LoadModel1->trigger();
    ASSERT_EQ(recording.fileRequests.size(), 1u);
    const QString opened = recording.fileRequests[0].initialFolder;
    EXPECT_EQ(opened, QStringLiteral(MERVIK_BINARY_DIR "/models/"));
    for (const QString& name : shipped) {
        const QByteArray source = readFile(SourceModels + name);
        EXPECT_EQ(readFile(opened + name), source) << name.toStdString();
        // Model files end every line with CR LF.
        EXPECT_EQ(source.count("\r\n"), source.count('\n')) << name.toStdString();
        EXPECT_TRUE(source.endsWith("\r\n")) << name.toStdString();
    }
}

TEST_F(ExampleModelsTest, EachLoadsAndRunsItsTimeSeriesWithoutAFailedStep)
{
    const QString folder = QString::fromStdString(state().StartDir) + QStringLiteral("models/");
    for (const Example& example : Examples) {
        SCOPED_TRACE(example.file);
        recording.clear();
        recording.answerFile(folder + QString::fromLatin1(example.file));
        forms().Form1->LoadModel1->trigger();
        const ModelState& s = state();
        ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        EXPECT_EQ(s.LuaStatus, 0);
        EXPECT_EQ(s.ModelKind, example.kind);
        EXPECT_EQ(s.NumVariables, example.variables);
        EXPECT_EQ(s.NumParameters, example.parameters);
        EXPECT_TRUE(forms().Modelstring->StringBox->toPlainText().startsWith("-- ")) << "says what it is";

        forms().Form1->TimeSeries1->trigger();
        forms().timeform2->Button1->click();
        ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        EXPECT_FALSE(s.ComputationAborted);
        Ttimeform* window = forms().timeform;
        EXPECT_FALSE(window->label1->isVisible());
        const PlotSeries& series = window->series(1);
        ASSERT_GT(series.count(), 100);
        for (int i = 0; i < series.count(); ++i) {
            ASSERT_TRUE(series.y(i) >= example.low && series.y(i) <= example.high)
                << "point " << i << ": " << series.y(i);
        }
        window->closeItem->trigger();
    }
}

}
