// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/dimensionsearch.h"

#include <unistd.h>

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

// A folder of that name is not a dimension file and hides none of the folders searched later.
bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored) && !fs::is_directory(path, ignored);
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
