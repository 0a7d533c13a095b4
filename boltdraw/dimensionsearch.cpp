// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/dimensionsearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder of the running program, from the kernel's link: argv[0] may be a bare name.
fs::path ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    return fs::path(std::string(path, static_cast<size_t>(n))).parent_path();
}

// A folder of that name is not a dimension file and hides none of the folders searched later;
// a name that cannot be looked at (a folder on the way that may not be searched) is taken as
// found, so that opening it names the reason.
bool IsFile(const fs::path& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno != ENOENT && errno != ENOTDIR;
    return !S_ISDIR(st.st_mode);
}

}  // namespace

DimensionFolders CurrentDimensionFolders() {
    DimensionFolders folders;
    if (const char* data = std::getenv("BOLTDRAW_DATA")) folders.fromEnvironment = data;
    const fs::path program = ProgramFolder();
    // BOLTDRAW_DATA_FROM_BIN is the installed data folder relative to the installed programs,
    // so an installed tree may be moved as a whole.
    if (!program.empty())
        folders.installed = (program / BOLTDRAW_DATA_FROM_BIN).lexically_normal().string();
    return folders;
}

std::string FindDimensionFile(const std::string& fileName, const DimensionFolders& folders) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || IsFile(fileName))
        return fileName;
    for (const std::string* folder : {&folders.fromEnvironment, &folders.installed}) {
        if (folder->empty()) continue;
        const fs::path candidate = fs::path(*folder) / fileName;
        if (IsFile(candidate)) return candidate.string();
    }
    return fileName;
}
