// Safe whole-file writing and bounded reading, with real files, links, pipes and devices.
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "platform/core/TextFile.h"

namespace {

// Gives each test a temporary folder of its own, deleted with the fixture. Hidden files are listed
// too, so a helper file that a writer leaves behind shows up whatever its name.
class TextFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }
    // Everything in the folder, hidden files included.
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // A file of this size that takes no room on the disk.
    std::string sparseFile(const char* name, std::size_t size) const
    {
        const std::string file = path(name);
        writeTextFile(file, "");
        // Lengthening the empty file sets its size without writing data; the added bytes read as
        // zeros.
        std::filesystem::resize_file(file, size);
        return file;
    }

    // The message of the FileError that the call throws; empty when it throws none.
    template <typename Call>
    static std::string failure(Call call)
    {
        try {
            call();
        } catch (const FileError& error) {
            // Only a FileError becomes text. An exception of another type goes on to the test
            // framework and fails the test.
            return error.what();
        }
        return {};
    }

    QTemporaryDir folder;
};

mode_t modeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // The mask drops the file type and keeps the permission bits with the set-user, set-group and
    // sticky bits. stat() follows links, so a link gives the mode of its target.
    return status.st_mode & 07777;
}

}

TEST_F(TextFileTest, AWriteThatFailsMidwayLeavesTheOldFileByteForByte)
{
    const std::string file = path("model.mod");
    const std::string old = "x=0.1\r\na=3.7\r\n\r\nd\r\nx=a*x*(1-x)\r\n";
    writeTextFile(file, old);
    const QStringList before = entries();
    std::string message;
    {
        // Holds only inside this block, so the reads and listings after it run without the limit.
        // The 100000 bytes go far beyond 16.
        FileSizeLimit limit(16);
        message = failure([&] { writeTextFile(file, std::string(100000, 'n')); });
    }
    EXPECT_EQ(message, file + ": File too large");
    EXPECT_EQ(readTextFile(file), old);
    EXPECT_EQ(entries(), before) << "the new file is removed";

    // Written piece by piece, as a data series is: the same.
    {
        FileSizeLimit limit(16);
        message = failure([&] {
            // 10000 lines of 28 bytes make 280000 bytes. The error may come from a write() or only
            // from commit(), so both stand inside the call whose failure is caught.
            SafeFileWriter writer(file);
            for (int line = 0; line < 10000; ++line)
                writer.write("0.2500000000 -3.0000000000\r\n");
            writer.commit();
        });
    }
    EXPECT_EQ(message, file + ": File too large");
    EXPECT_EQ(readTextFile(file), old);
    EXPECT_EQ(entries(), before);
}

TEST_F(TextFileTest, AWriterThatIsNotCommittedChangesNothing)
{
    const std::string file = path("series.txt");
    writeTextFile(file, "old\r\n");
    {
        // The writer ends with the block and without commit(), so it has to discard its 200000
        // bytes and remove what it created.
        SafeFileWriter writer(file);
        writer.write(std::string(200000, 'n'));
    }
    EXPECT_EQ(readTextFile(file), "old\r\n");
    EXPECT_EQ(entries(), QStringList{"series.txt"});

    {
        SafeFileWriter writer(path("new.txt"));
        writer.write("never committed");
    }
    // For a name that did not exist before, not even an empty file may remain.
    EXPECT_EQ(entries(), QStringList{"series.txt"});
}

TEST_F(TextFileTest, FilesOfManyMegabytesGoOutWhileTheyAreWrittenAndOnlyCommitReplaces)
{
    // Megabytes that start on their way to the disk before commit() still replace the
    // old file only then, and not at all without it.
    const std::string file = path("series.txt");
    writeTextFile(file, "old\r\n");
    const std::string line = " 1.00000000000000E+0000 -2.50000000000000E-0001\r\n";
    {
        // 100000 lines of 49 bytes, nearly 5 MB, dropped without commit().
        SafeFileWriter writer(file);
        for (int i = 0; i < 100000; ++i)
            writer.write(line);
    }
    EXPECT_EQ(readTextFile(file), "old\r\n");
    EXPECT_EQ(entries(), QStringList{"series.txt"});

    std::string expected;
    SafeFileWriter writer(file);
    for (int i = 0; i < 100000; ++i) {
        writer.write(line);
        expected += line;
    }
    // A single piece of 3 MiB, followed by a short line: large and small writes must reach the
    // file in the order of the calls.
    const std::string piece(std::size_t(3) << 20, 'x');
    writer.write(piece);
    writer.write(line);
    expected += piece + line;
    // Everything has been handed to the writer by now, and a reader still gets the old contents
    // until commit().
    EXPECT_EQ(readTextFile(file), "old\r\n");
    writer.commit();
    EXPECT_EQ(readTextFile(file), expected);
    EXPECT_EQ(entries(), QStringList{"series.txt"});
}

TEST_F(TextFileTest, AReplacedFileKeepsItsPermissionsAndItsLinks)
{
    const std::string file = path("shared.par");
    writeTextFile(file, "old\r\n");
    // A mode unlike the usual 0644 of a new file, so a replacement that did not copy the old mode
    // would be noticed.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string link = path("link.par");
    std::filesystem::create_symlink(file, link);

    // Writing through the link must change the file it points to. Replacing the link itself would
    // leave the shared file old and cut the connection.
    writeTextFile(link, "x=1\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readTextFile(file), "x=1\r\n");
    EXPECT_EQ(modeOf(file), 0640u);

    // A new file gets what the umask gives any new file.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    writeTextFile(path("fresh.par"), "x=1\r\n");
    // With a umask of 022 this is 0644. A temporary file made with narrower permissions must be
    // given these before it takes the name.
    EXPECT_EQ(modeOf(path("fresh.par")), 0666u & ~mask);
    EXPECT_EQ(entries(), (QStringList{"fresh.par", "link.par", "shared.par"}));
}

TEST_F(TextFileTest, AFileTheUserMayNotWriteIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    const std::string file = path("locked.mod");
    writeTextFile(file, "old\r\n");
    // Replacing a file by renaming needs write permission for the folder only, and the folder
    // grants it here. The writer therefore has to check the file's own permission as well.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(failure([&] { writeTextFile(file, "new\r\n"); }), file + ": Permission denied");
    EXPECT_EQ(readTextFile(file), "old\r\n");
}

TEST_F(TextFileTest, DevicesAreWrittenInPlaceAndAPipeNeverWaits)
{
    // A device must be opened and written, not replaced by a regular file. /dev/full refuses every
    // write for lack of space, which shows that errors are also reported on this path.
    EXPECT_EQ(failure([] { writeTextFile("/dev/null", "discarded"); }), "");
    EXPECT_EQ(failure([] { writeTextFile("/dev/full", "x"); }), "/dev/full: No space left on device");
    // A named pipe that nobody reads: refused at once instead of waiting for a reader.
    const std::string pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // This is the system's text for ENXIO, which a non-blocking open for writing gives when a pipe
    // has no reader.
    EXPECT_EQ(failure([&] { writeTextFile(pipe, "x"); }), pipe + ": No such device or address");
}

TEST_F(TextFileTest, ReadingRefusesPipesDevicesAndOversizeFiles)
{
    const std::string pipe = path("model.mod");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The limit is inclusive: a file of exactly MaxReadBytes is read, and one byte more is
    // refused.
    const std::string limitSize = sparseFile("limit.par", MaxReadBytes);
    const std::string oversize = sparseFile("oversize.par", MaxReadBytes + 1);

    // Opening a pipe without a writer would normally wait, and /dev/zero has no end, so both must
    // be refused for what they are, before any reading.
    EXPECT_EQ(failure([&] { readTextFile(pipe); }), pipe + ": Not a regular file");
    EXPECT_EQ(failure([] { readTextFile("/dev/zero"); }), "/dev/zero: Not a regular file");
    EXPECT_EQ(failure([&] { readTextFile(oversize); }), oversize + ": File too large to read (more than 64 MiB)");
    EXPECT_EQ(readTextFile(limitSize).size(), MaxReadBytes);
    // A folder opens, and then its reading fails.
    try {
        readTextFile(folder.path().toStdString());
        ADD_FAILURE() << "a folder was read";
    } catch (const FileReadError& error) {
        EXPECT_EQ(std::string(error.what()), folder.path().toStdString() + ": Is a directory");
        // The exception carries what was read before the error, and for a folder that is nothing.
        EXPECT_TRUE(error.partial.empty());
    }
}

TEST(TextAsUtf8, KeepsUtf8AndReadsOtherBytesAsWindows1252)
{
    struct Case {
        const char* label;
        std::string bytes;
        std::string text;
    };
    // Valid UTF-8 comes back unchanged, while anything else is converted byte by byte: the byte 80
    // becomes the euro sign, which takes three bytes in UTF-8. Strings with a zero byte are given
    // with their length, since the constructor from a plain literal would stop at the zero.
    const Case cases[] = {
        {"ASCII", "x=a*x*(1-x)\r\n", "x=a*x*(1-x)\r\n"},
        {"UTF-8", "-- H\xc3\xa9non, \xce\xb1, \xe2\x82\xac, \xf0\x9f\x98\x80", "-- H\xc3\xa9non, \xce\xb1, \xe2\x82\xac, \xf0\x9f\x98\x80"},
        {"NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"Windows-1252", "-- H\xe9non \x96 \x93map\x94 \x80", "-- H\xc3\xa9non \xe2\x80\x93 \xe2\x80\x9cmap\xe2\x80\x9d \xe2\x82\xac"},
        // One byte that is not UTF-8 decides for the whole file.
        {"mixed", "\xc3\xa9 \xe9", "\xc3\x83\xc2\xa9 \xc3\xa9"},
        {"an unused code", "\x81", "\xc2\x81"},
        {"overlong", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
        {"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"cut short", "x\xe2\x82", "x\xc3\xa2\xe2\x80\x9a"},
        {"UTF-16", std::string("\xff\xfex\0", 4), std::string("\xc3\xbf\xc3\xbex\0", 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textAsUtf8(c.bytes), c.text) << c.label;
}
