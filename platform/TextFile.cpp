/*
 * Writes and reads whole files as raw bytes through C streams, turning each reported failure into
 * an exception that carries the path and the system's message. The stream is closed before a read
 * or write failure is thrown.
 */
#include "platform/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string systemMessage(const std::string& path, int error) { return path + ": " + std::strerror(error); }

}

void writeTextFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps line ends as they are; an existing file is emptied at this point, before
    // the write.
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream)
        throw FileError(systemMessage(path, errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // Saved now because fclose may change errno.
    const int writeError = errno;
    // Buffered data reaches the disk at the close, so a full disk may show only there.
    const bool closed = std::fclose(stream) == 0;
    if (!written)
        throw FileError(systemMessage(path, writeError));
    if (!closed)
        throw FileError(systemMessage(path, errno));
}

std::string readTextFile(const std::string& path)
{
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream)
        throw FileError(systemMessage(path, errno));
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        bytes.append(buffer, got);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    const bool failed = std::ferror(stream) != 0;
    const int readError = errno;
    std::fclose(stream);
    if (failed)
        throw FileReadError(systemMessage(path, readError), std::move(bytes));
    return bytes;
}
