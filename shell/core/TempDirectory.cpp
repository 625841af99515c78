// The program's private temporary folder and its clean-up.
#include "shell/core/TempDirectory.h"

#include <cerrno>
#include <cstdlib>   // mkdtemp
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Errors.h"

namespace fs = std::filesystem;

std::string GetTempDirectory(const std::vector<std::string>& candidateParents)
{
    std::string lastError = "No temporary folder";
    for (const std::string& parent : candidateParents) {
        if (parent.empty())
            continue;
        std::string pattern = parent;
        if (pattern.back() != '/')
            pattern += '/';
        pattern += "mervik-XXXXXX";
        // mkdtemp makes the folder with mode 0700 under a name nobody could predict.
        if (::mkdtemp(pattern.data()) != nullptr)
            return pattern + "/";
        lastError = std::strerror(errno);
    }
    throw CommandError(lastError);
}

void removeTemporaryFiles(const std::string& folder)
{
    if (folder.empty())
        return;
    std::error_code ignored;
    for (fs::directory_iterator it(folder, ignored), end; it != end; it.increment(ignored)) {
        if (it->path().filename().string().rfind("mervik", 0) == 0)
            fs::remove(it->path(), ignored);
    }
    fs::remove(folder, ignored);   // fails harmlessly when other files are left
}
