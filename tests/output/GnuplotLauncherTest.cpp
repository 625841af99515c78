// Which gnuplot is started, with what argument, and the message when there is none.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeProgram.h"
#include "output/GnuplotLauncher.h"
#include "RecordingUi.h"
#include "shell/core/ModelState.h"

namespace {

// Checks the search for gnuplot and its start against fake programs in a temporary folder. A
// recording interface is installed around each test, so a failed start leaves a message to compare
// instead of opening a window. Each search gets its program folder and PATH as plain values, which
// keeps most tests independent of what is installed on the machine.
class GnuplotLauncher : public ::testing::Test {
protected:
    void SetUp() override { m_previousUi = setUi(&recording); }
    // The previous interface goes back before the recording member is destroyed; otherwise the
    // program would keep a pointer to a dead object.
    void TearDown() override { setUi(m_previousUi); }

    // With executable false the file exists but cannot be run, which separates a check for
    // existence from a check for permission.
    QString fakeProgram(const QString& relativePath, bool executable = true)
    {
        const QString path = folder.filePath(relativePath);
        writeFakeProgram(path, executable);
        return path;
    }

    // The folder that stands for the program's own.
    QString programDir() const { return folder.path() + QLatin1Char('/'); }

    RecordingUi recording;
    QTemporaryDir folder;
    // A script name that a shell would split, quote or expand.
    const QString script = QStringLiteral("/t/my script's $(touch x).gp");

private:
    UiServices* m_previousUi = nullptr;
};

}

TEST_F(GnuplotLauncher, PrefersTheProgramBesideItsOwn)
{
    const QString own = fakeProgram(QStringLiteral("gnuplot/pgnuplot"));
    const QString onPath = fakeProgram(QStringLiteral("bin/gnuplot"));
    const GnuplotSearch search{programDir(), folder.filePath(QStringLiteral("bin"))};
    EXPECT_EQ(findGnuplot(search), own);

    EXPECT_TRUE(startGnuplot(script, search));
    // The script name comes back as one unchanged entry, so its blank, quote and $( ) were not
    // interpreted on the way.
    EXPECT_EQ(recordedArguments(own), (QStringList{QStringLiteral("1"), script}));
    EXPECT_TRUE(recording.messages.empty());
    // A fake leaves args.txt in its own folder when it runs. Its absence here shows that the
    // program on the PATH was not started as well.
    EXPECT_FALSE(QFile::exists(QFileInfo(onPath).path() + QStringLiteral("/args.txt")));
}

TEST_F(GnuplotLauncher, FallsBackToThePath)
{
    fakeProgram(QStringLiteral("gnuplot/pgnuplot"), false);   // there, but not executable
    const QString onPath = fakeProgram(QStringLiteral("bin/gnuplot"));
    // The search has to get past a folder that does not exist and an empty entry, made by the
    // double colon, before it reaches bin.
    const GnuplotSearch search{programDir(), QStringLiteral("/nonexistent::") + folder.filePath(QStringLiteral("bin"))};
    EXPECT_EQ(findGnuplot(search), onPath);

    EXPECT_TRUE(startGnuplot(script, search));
    EXPECT_EQ(recordedArguments(onPath), (QStringList{QStringLiteral("1"), script}));
    EXPECT_TRUE(recording.messages.empty());
}

TEST_F(GnuplotLauncher, SaysSoWhenThereIsNone)
{
    // The folder "empty" is never created, and no fake is planted beside the program either.
    const GnuplotSearch nowhere{programDir(), folder.filePath(QStringLiteral("empty"))};
    EXPECT_FALSE(startGnuplot(script, nowhere));
    EXPECT_EQ(recording.errors(),
              QStringList{QStringLiteral("gnuplot was not found: neither %1gnuplot/pgnuplot nor gnuplot on the PATH")
                              .arg(programDir())});

    EXPECT_TRUE(findGnuplot({programDir(), QString()}).isEmpty()) << "an empty PATH finds nothing";
}

TEST_F(GnuplotLauncher, IgnoresTheCurrentFolderOfAnEmptyPathEntry)
{
    // A runnable gnuplot lies directly in the folder that is about to become the current one.
    fakeProgram(QStringLiteral("gnuplot"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // A lone colon makes two empty entries, which a POSIX shell would read as the current folder.
    // The fake there must still not be found.
    const QString found = findGnuplot({QString(), QStringLiteral(":")});
    // The current folder belongs to the whole process, so it is restored before the check.
    QDir::setCurrent(previous);
    EXPECT_TRUE(found.isEmpty()) << found.toStdString();
}

TEST_F(GnuplotLauncher, SkipsEveryRelativeFolderOfThePath)
{
    // Each relative entry below would hit one of these: "." finds gnuplot, "bin" and "./bin" find
    // bin/gnuplot, "tools/bin" finds its own, and "../" with the folder's name and "/bin" leads
    // back to bin/gnuplot.
    for (const char* planted : {"gnuplot", "bin/gnuplot", "tools/bin/gnuplot"})
        fakeProgram(QString::fromLatin1(planted));
    const QString installed = fakeProgram(QStringLiteral("installed/gnuplot"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const QString relativeOnly = findGnuplot({QString(), QStringLiteral(".:bin:./bin:tools/bin:../") +
                                                             QFileInfo(folder.path()).fileName() + "/bin"});
    // Relative entries are passed over without ending the search: the absolute folder comes last
    // and must still be reached.
    const QString afterRelatives =
        findGnuplot({QString(), QStringLiteral("bin:.:") + folder.filePath(QStringLiteral("installed"))});
    QDir::setCurrent(previous);
    EXPECT_TRUE(relativeOnly.isEmpty()) << relativeOnly.toStdString();
    EXPECT_EQ(afterRelatives, installed);
}

TEST_F(GnuplotLauncher, LooksBesideTheRunningProgramWhereverItWasStarted)
{
    // StartDir is pointed at another folder to show that the search takes the running program's
    // folder instead. It is put back before the checks, as the state is shared.
    const std::string previous = state().StartDir;
    state().StartDir = programDir().toStdString();
    const GnuplotSearch search = currentGnuplotSearch();
    state().StartDir = previous;
    EXPECT_EQ(search.programDir, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_EQ(search.searchPath, qEnvironmentVariable("PATH"));
}

TEST_F(GnuplotLauncher, HelpIsTheStartFoldersHelpFileElseTheInstalledManual)
{
    const QString startDir = programDir();   // the help file may stay below the start folder
    const QString pdf = folder.filePath(QStringLiteral("doc/gnuplot.pdf"));
    const QString html = folder.filePath(QStringLiteral("doc/htmldocs/index.html"));
    const QString hlp = folder.filePath(QStringLiteral("gnuplot/wgnuplot.hlp"));
    const QStringList documents{pdf, html};
    // Creates the parent folders first, since QFile does not, and leaves an empty file.
    auto make = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    };

    // The files appear in the reverse order of preference, html, pdf, then hlp, so each step must
    // change the answer although the earlier files still exist.
    EXPECT_TRUE(findGnuplotHelp(startDir, documents).isEmpty()) << "nothing when neither exists";
    make(html);
    EXPECT_EQ(findGnuplotHelp(startDir, documents), html);
    make(pdf);
    EXPECT_EQ(findGnuplotHelp(startDir, documents), pdf);
    make(hlp);
    EXPECT_EQ(findGnuplotHelp(startDir, documents), hlp);
    // mkpath makes a directory that bears the help file's name, so a mere test for existence would
    // wrongly accept it. The search must go on to the pdf.
    QDir().mkpath(folder.filePath(QStringLiteral("elsewhere/gnuplot/wgnuplot.hlp")));
    EXPECT_EQ(findGnuplotHelp(folder.filePath(QStringLiteral("elsewhere/")), documents), pdf)
        << "a folder of that name is no help file";
}
