// Whole files written safely and read in one go, with the file system's message on failure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Errors.h"

// A file that opened but could not be read to its end, with what was read.
class FileReadError : public FileError {
public:
    FileReadError(const std::string& message, std::string partialBytes)
        : FileError(message), partial(std::move(partialBytes)) {}
    std::string partial;
};

// The largest file readTextFile reads. Model and parameter files are a few kilobytes:
// anything this large was chosen by mistake and would only fill the memory.
constexpr std::size_t MaxReadBytes = std::size_t(64) << 20;

// Writes a file that either gets all of its new bytes or keeps its old ones. The bytes
// go into a new hidden file in the same folder, which replaces the file in one rename
// once commit() has them all on the disk; the replacement keeps the old file's
// permissions (a file the user may not write is refused as before), and a path through
// a symbolic link replaces the link's target. Until
// then, and whenever writing fails, the old file stays byte for byte as it was, and a
// writer destroyed without commit() removes its new file.
//
// A path that names something else than a regular file (a device such as /dev/null) is
// written in place, and opening it never waits for a reader.
//
// Every failure throws FileError with the file's name and the system's message
// ("/a/b.dat: No such file or directory", "Permission denied", "No space left on
// device", "File too large").
class SafeFileWriter {
public:
    explicit SafeFileWriter(const std::string& path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    void flush();
    void writeAll(std::string_view bytes);
    [[noreturn]] void fail(int error) const;

    std::string m_path;        // as the caller named it, for the messages
    std::string m_target;      // the file the rename replaces
    std::string m_temporary;   // empty when writing in place
    std::string m_buffer;
    std::size_t m_written = 0;         // bytes handed to the file so far
    std::size_t m_startedToDisk = 0;   // of these, the ones whose writing to the disk began
    int m_descriptor = -1;
    bool m_committed = false;
};

// Creates or replaces the file with exactly these bytes, through SafeFileWriter.
void writeTextFile(const std::string& path, const std::string& bytes);

// The file's bytes. Throws FileError when it cannot be opened, is neither a regular file
// nor a folder ("<path>: Not a regular file": a named pipe would wait for a writer
// forever, a device may never end) or holds more than MaxReadBytes ("<path>: File too
// large to read (more than 64 MiB)"); FileReadError when a read fails after that, as it
// does for a folder ("<path>: Is a directory").
std::string readTextFile(const std::string& path);

// A text file's bytes as UTF-8 text: bytes that are UTF-8 throughout stay as they are;
// others are read as Windows-1252, each byte one character, as the text files of
// Windows programs are written. Shown and saved again as UTF-8, such a file keeps every
// character (read as UTF-8, each of its accented letters would become a replacement
// character, and be saved as one).
std::string textAsUtf8(const std::string& bytes);
