#include "sandbox.h"

#include "common/programrun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Sandbox::Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "boltdraw-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    fs::create_directory(dir_ + "/bin");
    fs::create_directory(TmpDir());
    fs::copy_file(BOLTDRAW_TEST_DIR "/standin_zorvix.sh", dir_ + "/bin/zorvix");
    fs::permissions(dir_ + "/bin/zorvix", fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(BOLTDRAW_SOURCE_DIR "/data")) {
        fs::copy_file(entry.path(), dir_ + "/" + entry.path().filename().string());
    }
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void Sandbox::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary | std::ios::trunc) << content;
}

ProgramRun Sandbox::Run(const std::string& input) const {
    constexpr int kBoundMs = 20000;  // a hanging program fails the test instead of stalling it
    const char* path = std::getenv("PATH");
    ProgramStart program;
    program.program = BoltdrawPath();
    program.argv = {"boltdraw"};
    program.env = {{"PATH", dir_ + "/bin:" + (path ? path : "/usr/bin:/bin")}, {"TMPDIR", TmpDir()},
                   {"BOLTDRAW_DATA", std::nullopt}};  // only the folder's own files are found
    program.withInputPipe = true;
    program.withOutputPipe = true;
    program.workDir = dir_;
    RunningProgram running = StartProgram(program);
    WriteInput(running, input);  // a program that stopped early reads no more; that is fine
    const RunResult result = FinishProgram(running, kBoundMs);
    return {result.out, result.err, result.ended ? result.status : -1};
}

std::vector<std::string> Sandbox::DisplayFiles() const {
    std::vector<std::string> files;
    for (int n = 1; fs::exists(TmpDir() + "/kept-" + std::to_string(n)); ++n) {
        files.push_back(ReadWholeFile(TmpDir() + "/kept-" + std::to_string(n)));
    }
    return files;
}

std::vector<std::string> Sandbox::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(TmpDir())) names.push_back("tmp/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
