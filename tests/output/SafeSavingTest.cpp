// Every command that saves a file, through the real windows: a write that fails midway
// leaves the file it would replace byte for byte, and says why, naming the file.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "FileSizeLimit.h"
#include "SessionTest.h"
#include "analysis/timeseries/Ttimeform.h"
#include "analysis/timeseries/Ttimeform2.h"
#include "output/TBuild.h"
#include "shell/Forms.h"
#include "shell/main/TForm1.h"
#include "shell/TModelstring.h"

namespace {

class SafeSavingTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The model of Build New Model, and its time series.
        forms().Form1->BuildModel1->trigger();
        forms().Modelstring->Button2->click();
        forms().Form1->TimeSeries1->trigger();
        forms().timeform2->Button1->click();
        ASSERT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("saved"))));
    }

    QStringList savedFolder() const
    {
        const QDir folder(tempPath(QStringLiteral("saved")));
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

}

TEST_F(SafeSavingTest, AFailedSaveLeavesTheOldFileWhole)
{
    struct Case {
        const char* name;
        int filter;
        std::function<void()> save;
    };
    Ttimeform* series = forms().timeform;
    const Case cases[] = {
        {"model.mod", 1, [] { forms().Form1->SaveModel1->trigger(); }},
        {"values.par", 1, [] { forms().Form1->Store1->trigger(); }},
        {"orbit.dat", 1, [series] { series->saveDataItem->trigger(); }},
        {"plot.bmp", 1, [series] { series->saveAsItem->trigger(); }},
        {"plot.emf", 2, [series] { series->saveAsItem->trigger(); }},
        {"plot.wmf", 3, [series] { series->saveAsItem->trigger(); }},
        {"run.txt", 1, [] {
             forms().Form1->DataSeries1->trigger();
             // Short enough that the template model does not overflow.
             forms().Build->Length->setValue(100);
             forms().Build->Button2->click();
         }},
    };
    const QByteArray old = "the old file, which a failed save must keep\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = writeFile(QStringLiteral("saved/") + c.name, old);
        recording.clear();
        recording.answerFile(target, c.filter);
        {
            // Every new file is larger: its write fails after the first bytes.
            FileSizeLimit limit(8);
            c.save();
        }
        EXPECT_EQ(recording.errors(), QStringList{target + ": File too large"});
        EXPECT_EQ(readFile(target), old);
        EXPECT_EQ(savedFolder(), QStringList{c.name}) << "the new file is removed";

        // Without the limit the same command replaces that file.
        recording.clear();
        recording.answerFile(target, c.filter);
        c.save();
        EXPECT_TRUE(recording.errors().isEmpty()) << recording.errors().join("; ").toStdString();
        EXPECT_NE(readFile(target), old);
        EXPECT_EQ(savedFolder(), QStringList{c.name});
        QFile::remove(target);
    }
}
