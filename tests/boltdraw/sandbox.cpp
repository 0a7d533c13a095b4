// SPDX-License-Identifier: GPL-2.0-or-later
#include "sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/programrun.h"
#include "common/standin.h"

namespace fs = std::filesystem;

Sandbox::Sandbox() : dir_(scratch_.Path().string()) {
    if (dir_.empty()) throw std::runtime_error("cannot make the sandbox folder");
    InstallStandin(dir_);
    fs::create_directory(TmpDir());
    for (const auto& entry : fs::directory_iterator(BOLTDRAW_SOURCE_DIR "/data")) {
        fs::copy_file(entry.path(), dir_ + "/" + entry.path().filename().string());
    }
}

void Sandbox::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary | std::ios::trunc) << content;
}

RunResult Sandbox::Run(const std::string& input) const {
    constexpr int kBoundMs = 20000;  // a hanging program fails the test instead of stalling it
    const char* path = std::getenv("PATH");
    ProgramStart program;
    program.program = BoltdrawPath();
    program.argv = {"boltdraw"};
    program.env = {{"PATH", dir_ + "/bin:" + (path ? path : "/usr/bin:/bin")},
                   {"TMPDIR", TmpDir()},
                   {kStandinDirVariable, dir_},
                   {"BOLTDRAW_DATA", std::nullopt}};  // only the folder's own files are found
    program.withInputPipe = true;
    program.withOutputPipe = true;
    program.workDir = dir_;
    RunningProgram running = StartProgram(program);
    WriteInput(running, input);  // a program that stopped early reads no more; that is fine
    RunResult result = FinishProgram(running, kBoundMs);
    if (!result.ended) result.status = -1;
    return result;
}

std::vector<std::string> Sandbox::DisplayFiles() const {
    std::vector<std::string> files;
    for (int n = 1; n <= KeptCount(dir_); ++n) files.push_back(KeptStream(dir_, n));
    return files;
}

std::vector<std::string> Sandbox::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(TmpDir()))
        names.push_back("tmp/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
