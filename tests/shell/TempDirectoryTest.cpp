// The private temporary folder: where it is made, its failure and its clean-up.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/Errors.h"
#include "shell/core/TempDirectory.h"

namespace fs = std::filesystem;

TEST(TempDirectory, PrivateFolderInTheFirstParentThatWorks)
{
    // Removes itself with its contents when the test ends, including the folders made inside it.
    QTemporaryDir parent;
    const std::string good = parent.path().toStdString();
    const std::string folder = GetTempDirectory({"", "/nonexistent/parent", good});
    ASSERT_EQ(folder.back(), '/');
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(folder.rfind(good + "/mervik-", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The first folder still exists here, so the same parent has to yield a second name.
    EXPECT_NE(GetTempDirectory({good}), folder) << "every start gets a folder of its own";
}

TEST(TempDirectory, NoParentGivesTheSystemsMessage)
{
    try {
        GetTempDirectory({"/nonexistent/a", "/nonexistent/b"});
        FAIL() << "no folder can be made";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "No such file or directory");
    }
}

TEST(TempDirectory, CleanUpRemovesOnlyTheProgramsFiles)
{
    QTemporaryDir parent;
    const std::string folder = GetTempDirectory({parent.path().toStdString()});
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // clean-up runs.
    std::ofstream(folder + "merviks1.tmp") << "1 2\r\n";
    std::ofstream(folder + "mervikgp.tmp") << "plot\r\n";
    removeTemporaryFiles(folder);
    EXPECT_FALSE(fs::exists(folder));

    // A foreign file keeps its folder alive: mervikdata.tmp goes, notes.txt stays. The folder
    // above held program files only and vanished with them.
    const std::string shared = parent.path().toStdString() + "/shared/";
    fs::create_directory(shared);
    std::ofstream(shared + "mervikdata.tmp") << "";
    std::ofstream(shared + "notes.txt") << "keep";
    removeTemporaryFiles(shared);
    EXPECT_FALSE(fs::exists(shared + "mervikdata.tmp"));
    EXPECT_TRUE(fs::exists(shared + "notes.txt"));
}
