// Safe whole-file writing (new file, then rename) and bounded whole-file reading.
#include "platform/core/TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferBytes = 65536;
constexpr std::size_t WritebackBytes = std::size_t(1) << 20;
constexpr int NameAttempts = 100;

std::string systemMessage(const std::string& path, int error) { return path + ": " + std::strerror(error); }

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string randomSuffix()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix)
        c = Letters[pick(source)];
    return suffix;
}

// The file a path ends at: symbolic links followed, so the link itself stays.
std::string resolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Opening without O_NONBLOCK would wait for the other end of a named pipe, or for a
// device's line, without end; once open, the descriptor blocks again as usual.
int openWithoutWaiting(const std::string& path, int flags)
{
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor >= 0)
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool isReadable(const struct stat& status) { return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode); }

[[noreturn]] void refuseType(const std::string& path) { throw FileError(path + ": Not a regular file"); }
[[noreturn]] void refuseSize(const std::string& path)
{
    throw FileError(path + ": File too large to read (more than " + std::to_string(MaxReadBytes >> 20) + " MiB)");
}

// A file's folder reaches the disk with the rename only once the folder is synced;
// where that is not possible the rename stands all the same.
void syncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}

SafeFileWriter::SafeFileWriter(const std::string& path) : m_path(path)
{
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        m_descriptor = openWithoutWaiting(path, O_WRONLY | O_TRUNC);
        if (m_descriptor < 0)
            fail(errno);
        return;
    }

    // Renaming over a file needs only the folder's permission: a file the user may not
    // write stays protected, as it was when it was written in place.
    if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        fail(errno);
    m_target = exists ? resolvedTarget(path) : path;
    const std::string folder = folderOf(m_target);
    for (int attempt = 0; attempt < NameAttempts && m_descriptor < 0; ++attempt) {
        m_temporary = folder + ".mervik-save-" + randomSuffix();
        // 0666 leaves a new file's permissions to the umask, as for any other new file.
        m_descriptor = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor < 0 && errno != EEXIST)
            break;
    }
    if (m_descriptor < 0) {
        m_temporary.clear();
        fail(errno);
    }
    if (exists) {
        // Owner first: a change of owner may clear permission bits. Where the user may
        // not give the file away, the new file stays the user's.
        [[maybe_unused]] const int owned = ::fchown(m_descriptor, existing.st_uid, existing.st_gid);
        ::fchmod(m_descriptor, existing.st_mode & 07777);
    }
    m_buffer.reserve(BufferBytes);
}

SafeFileWriter::~SafeFileWriter()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_committed && !m_temporary.empty())
        ::unlink(m_temporary.c_str());
}

void SafeFileWriter::write(std::string_view bytes)
{
    if (m_buffer.size() + bytes.size() > BufferBytes)
        flush();
    if (bytes.size() >= BufferBytes)
        writeAll(bytes);
    else
        m_buffer.append(bytes);
}

void SafeFileWriter::commit()
{
    flush();
    // Written data may reach the disk only now, so a full disk can show here too.
    if (!m_temporary.empty() && ::fsync(m_descriptor) != 0)
        fail(errno);
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0)
        fail(errno);
    if (m_temporary.empty()) {
        m_committed = true;
        return;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail(errno);
    m_committed = true;
    syncFolder(folderOf(m_target));
}

void SafeFileWriter::flush()
{
    writeAll(m_buffer);
    m_buffer.clear();
}

void SafeFileWriter::writeAll(std::string_view bytes)
{
    m_written += bytes.size();  // or the write fails and throws
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
#ifdef __linux__
    // A new file goes to the disk while the rest is still being computed, a megabyte at
    // a time, so that commit() waits only for its last part. Only a start: whether it
    // reaches the disk is still commit()'s to make sure.
    if (!m_temporary.empty() && m_written - m_startedToDisk >= WritebackBytes) {
        ::sync_file_range(m_descriptor, static_cast<off_t>(m_startedToDisk),
                          static_cast<off_t>(m_written - m_startedToDisk), SYNC_FILE_RANGE_WRITE);
        m_startedToDisk = m_written;
    }
#endif
}

void SafeFileWriter::fail(int error) const { throw FileError(systemMessage(m_path, error)); }

void writeTextFile(const std::string& path, const std::string& bytes)
{
    SafeFileWriter file(path);
    file.write(bytes);
    file.commit();
}

std::string readTextFile(const std::string& path)
{
    // Looked at before opening: opening some devices already does something.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw FileError(systemMessage(path, errno));
    if (!isReadable(status))
        refuseType(path);
    if (static_cast<std::size_t>(status.st_size) > MaxReadBytes)
        refuseSize(path);

    const int descriptor = openWithoutWaiting(path, O_RDONLY);
    if (descriptor < 0)
        throw FileError(systemMessage(path, errno));
    // The path may name another file by now.
    if (::fstat(descriptor, &status) != 0 || !isReadable(status)) {
        ::close(descriptor);
        refuseType(path);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[BufferBytes];
    int readError = 0;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            readError = errno;
        if (got <= 0)
            break;
        // A file that grows while it is read is still held to the limit.
        if (bytes.size() + static_cast<std::size_t>(got) > MaxReadBytes) {
            ::close(descriptor);
            refuseSize(path);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    if (readError != 0)
        throw FileReadError(systemMessage(path, readError), std::move(bytes));
    return bytes;
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t utf8SequenceAt(const std::string& text, std::size_t i)
{
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;   // the range of the second byte
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        low = first == 0xe0 ? 0xa0 : 0x80;
        high = first == 0xed ? 0x9f : 0xbf;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        low = first == 0xf0 ? 0x90 : 0x80;
        high = first == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
    return length;
}

bool isUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The characters of Windows-1252 from 0x80 to 0x9F; its five unused codes stand for the
// control characters of the same numbers, as in Latin-1.
constexpr char32_t Windows1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

void appendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xc0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        text += static_cast<char>(0xe0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    }
}

}

std::string textAsUtf8(const std::string& bytes)
{
    if (isUtf8(bytes))
        return bytes;
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        appendUtf8(text, c >= 0x80 && c < 0xa0 ? Windows1252High[c - 0x80] : char32_t{c});
    }
    return text;
}
