// Whole text files written and read in one go, with the file system's message on failure.
#pragma once

#include <string>

#include "platform/Errors.h"

// A file that opened but could not be read to its end, with what was read.
class FileReadError : public FileError {
public:
    FileReadError(const std::string& message, std::string partialBytes)
        : FileError(message), partial(std::move(partialBytes)) {}
    std::string partial;
};

// Creates or replaces the file with exactly these bytes; throws FileError with the
// file's name and the system's message ("/a/b.dat: No such file or directory",
// "Permission denied", "No space left on device") when it cannot be created or written.
void writeTextFile(const std::string& path, const std::string& bytes);

// The file's bytes; throws FileError when it cannot be opened, FileReadError when a
// read fails after that.
std::string readTextFile(const std::string& path);
