// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/standin.h"

#include <filesystem>

#include "common/readfile.h"

namespace fs = std::filesystem;

namespace {

std::string KeptPath(const std::string& folder, int launch) {
    return folder + "/kept/" + std::to_string(launch);
}

}  // namespace

void InstallStandin(const std::string& folder) {
    fs::create_directories(folder + "/bin");
    fs::create_directories(folder + "/kept");
    fs::create_symlink(STANDIN_ZORVIX, folder + "/bin/zorvix");
}

std::string KeptStream(const std::string& folder, int launch) {
    return ReadFile(KeptPath(folder, launch));
}

int KeptCount(const std::string& folder) {
    int n = 0;
    while (fs::exists(KeptPath(folder, n + 1))) ++n;
    return n;
}
