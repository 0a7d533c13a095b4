#include "sandbox.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string readWholeFile(const std::string& path) {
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
    fs::create_directory(tmpDir());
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

void Sandbox::writeFile(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary | std::ios::trunc) << content;
}

ProgramRun Sandbox::run(const std::string& input) const {
    writeFile("input.txt", input);
    const std::string in = dir_ + "/input.txt";
    const std::string out = dir_ + "/bin/out.txt";
    const std::string err = dir_ + "/bin/err.txt";
    const std::string path = dir_ + "/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir_.c_str()) != 0) _exit(126);
        setenv("PATH", path.c_str(), 1);
        setenv("TMPDIR", tmpDir().c_str(), 1);
        dup2(open(in.c_str(), O_RDONLY), 0);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        execl(BOLTDRAW_BIN_DIR "/boltdraw", "boltdraw", static_cast<char*>(nullptr));
        _exit(127);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    fs::remove(in);
    ProgramRun run{readWholeFile(out), readWholeFile(err), WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1};
    fs::remove(out);
    fs::remove(err);
    return run;
}

std::vector<std::string> Sandbox::displayFiles() const {
    std::vector<std::string> files;
    for (int n = 1; fs::exists(tmpDir() + "/kept-" + std::to_string(n)); ++n) {
        files.push_back(readWholeFile(tmpDir() + "/kept-" + std::to_string(n)));
    }
    return files;
}

std::vector<std::string> Sandbox::listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(tmpDir())) names.push_back("tmp/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
