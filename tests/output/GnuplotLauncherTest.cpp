// Which gnuplot is started, with what argument, and the message when there is none.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "output/GnuplotLauncher.h"
#include "RecordingUi.h"
#include "shell/model/ModelState.h"

namespace {

class GnuplotLauncher : public ::testing::Test {
protected:
    void SetUp() override { m_previousUi = setUi(&recording); }
    void TearDown() override { setUi(m_previousUi); }

    // A stand-in program that writes its argument count and arguments, one a line, into
    // "args.txt" beside itself (renamed into place, so a reader never sees half of it).
    QString fakeProgram(const QString& relativePath, bool executable = true)
    {
        const QString path = folder.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/args.txt\"\n"
                   "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n"
                   "echo 'thrown away'\n");
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }

    // The arguments the started program recorded; empty when it did not run in time.
    static QStringList recordedArguments(const QString& programPath)
    {
        const QString record = QFileInfo(programPath).path() + QStringLiteral("/args.txt");
        for (int attempt = 0; attempt < 500 && !QFile::exists(record); ++attempt)
            QThread::msleep(20);
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString startDir() const { return folder.path() + QLatin1Char('/'); }

    RecordingUi recording;
    QTemporaryDir folder;
    // A script name that a shell would split, quote or expand.
    const QString script = QStringLiteral("/t/my script's $(touch x).gp");

private:
    UiServices* m_previousUi = nullptr;
};

}

TEST_F(GnuplotLauncher, PrefersTheProgramBelowStartDir)
{
    const QString own = fakeProgram(QStringLiteral("gnuplot/pgnuplot"));
    const QString onPath = fakeProgram(QStringLiteral("bin/gnuplot"));
    const GnuplotSearch search{startDir(), folder.filePath(QStringLiteral("bin"))};
    EXPECT_EQ(findGnuplot(search), own);

    EXPECT_TRUE(startGnuplot(script, search));
    EXPECT_EQ(recordedArguments(own), (QStringList{QStringLiteral("1"), script}));
    EXPECT_TRUE(recording.messages.empty());
    EXPECT_FALSE(QFile::exists(QFileInfo(onPath).path() + QStringLiteral("/args.txt")));
}

TEST_F(GnuplotLauncher, FallsBackToThePath)
{
    fakeProgram(QStringLiteral("gnuplot/pgnuplot"), false);   // there, but not executable
    const QString onPath = fakeProgram(QStringLiteral("bin/gnuplot"));
    const GnuplotSearch search{startDir(), QStringLiteral("/nonexistent::") + folder.filePath(QStringLiteral("bin"))};
    EXPECT_EQ(findGnuplot(search), onPath);

    EXPECT_TRUE(startGnuplot(script, search));
    EXPECT_EQ(recordedArguments(onPath), (QStringList{QStringLiteral("1"), script}));
    EXPECT_TRUE(recording.messages.empty());
}

TEST_F(GnuplotLauncher, SaysSoWhenThereIsNone)
{
    const GnuplotSearch nowhere{startDir(), folder.filePath(QStringLiteral("empty"))};
    EXPECT_FALSE(startGnuplot(script, nowhere));
    EXPECT_EQ(recording.errors(),
              QStringList{QStringLiteral("gnuplot was not found: neither %1gnuplot/pgnuplot nor gnuplot on the PATH")
                              .arg(startDir())});

    EXPECT_TRUE(findGnuplot({startDir(), QString()}).isEmpty()) << "an empty PATH finds nothing";
}

TEST_F(GnuplotLauncher, IgnoresTheCurrentFolderOfAnEmptyPathEntry)
{
    fakeProgram(QStringLiteral("gnuplot"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const QString found = findGnuplot({QString(), QStringLiteral(":")});
    QDir::setCurrent(previous);
    EXPECT_TRUE(found.isEmpty()) << found.toStdString();
}

TEST_F(GnuplotLauncher, SkipsEveryRelativeFolderOfThePath)
{
    for (const char* planted : {"gnuplot", "bin/gnuplot", "tools/bin/gnuplot"})
        fakeProgram(QString::fromLatin1(planted));
    const QString installed = fakeProgram(QStringLiteral("installed/gnuplot"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const QString relativeOnly = findGnuplot({QString(), QStringLiteral(".:bin:./bin:tools/bin:../") +
                                                             QFileInfo(folder.path()).fileName() + "/bin"});
    const QString afterRelatives =
        findGnuplot({QString(), QStringLiteral("bin:.:") + folder.filePath(QStringLiteral("installed"))});
    QDir::setCurrent(previous);
    EXPECT_TRUE(relativeOnly.isEmpty()) << relativeOnly.toStdString();
    EXPECT_EQ(afterRelatives, installed);
}

TEST_F(GnuplotLauncher, LooksBelowTheStartFolderOfTheRun)
{
    const std::string previous = state().StartDir;
    state().StartDir = startDir().toStdString();
    const GnuplotSearch search = currentGnuplotSearch();
    state().StartDir = previous;
    EXPECT_EQ(search.startDir, startDir());
    EXPECT_EQ(search.searchPath, qEnvironmentVariable("PATH"));
}
