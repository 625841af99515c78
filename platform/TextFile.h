// Whole text files written and read in one go, with the file system's message on failure.
#pragma once

#include <string>

// Creates or replaces the file with exactly these bytes; throws FileError with the
// system's message ("No such file or directory", "Permission denied", "No space left
// on device") when the file cannot be created or written.
void writeTextFile(const std::string& path, const std::string& bytes);

// The file's bytes; throws FileError when it cannot be read.
std::string readTextFile(const std::string& path);
