// The program's private temporary folder and its clean-up.
#pragma once

#include <string>
#include <vector>

// Creates a folder "mervik-" plus a unique suffix, readable only by the user, in the
// first of the candidate parents where that succeeds, and returns it with a trailing
// "/". Throws CommandError with the system's text for the last failure.
std::string GetTempDirectory(const std::vector<std::string>& candidateParents);

// Removes the files in folder whose names begin with "mervik", then the folder itself
// when nothing else is left in it.
void removeTemporaryFiles(const std::string& folder);
