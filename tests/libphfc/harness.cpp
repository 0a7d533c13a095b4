// SPDX-License-Identifier: GPL-2.0-or-later
#include "harness.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/standin.h"
#include "libphfc/phigs.h"

ChildResult RunInChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    FILE* errors = std::tmpfile();  // a file, so a long error stream never blocks the child
    if (errors == nullptr) return {-1, "", ""};
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::fclose(errors);
        return {-1, "", ""};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], 1);
        dup2(fileno(errors), 2);
        close(pipeFds[1]);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::string err;
    std::rewind(errors);
    while (std::fgets(buffer, sizeof buffer, errors) != nullptr) err += buffer;
    std::fclose(errors);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out, err};
}

std::set<int> OpenDescriptors() {
    std::set<int> fds;
    DIR* dir = opendir("/proc/self/fd");
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(dir))
            fds.insert(std::atoi(entry->d_name));
    }
    closedir(dir);
    return fds;
}

void DisplayFileTest::SetUp() {
    dir_ = scratch_.Path().string();
    ASSERT_FALSE(dir_.empty()) << "cannot make the test's folder";
    tmpDir_ = dir_ + "/tmp";
    std::filesystem::create_directory(tmpDir_);
    InstallStandin(dir_);
    setenv("TMPDIR", tmpDir_.c_str(), 1);
    setenv(kStandinDirVariable, dir_.c_str(), 1);
    const char* path = std::getenv("PATH");
    setenv("PATH", (dir_ + "/bin:" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
}

std::string DisplayFileTest::Stream(int launch) const { return KeptStream(dir_, launch); }

std::string DisplayFileTest::NewBytes(int launch) {
    const std::string all = Stream(launch);
    const std::size_t from = std::min(seen_[launch], all.size());
    seen_[launch] = all.size();
    return all.substr(from);
}

std::vector<LaunchRecord> DisplayFileTest::Launches() const {
    std::vector<LaunchRecord> launches;
    std::istringstream log(ReadFile(dir_ + "/log"));
    std::string line;
    while (std::getline(log, line)) {
        LaunchRecord record;
        // The arguments may hold blanks: they run from "args=" to the last " size=".
        const std::size_t argsAt = line.find(" args=") + 6, sizeAt = line.rfind(" size=");
        record.args = line.substr(argsAt, sizeAt - argsAt);
        std::istringstream fields(line.substr(sizeAt));
        std::string field;
        while (fields >> field) {
            const std::string key = field.substr(0, field.find('='));
            const std::string value = field.substr(field.find('=') + 1);
            if (key == "size") record.size = std::stoll(value);
            if (key == "mode") record.mode = value;
            if (key == "pidpipe") record.pidPipe = value == "1";
            if (key == "fds") {
                std::istringstream list(value);
                std::string fd;
                while (std::getline(list, fd, ',')) record.fds.insert(std::stoi(fd));
            }
        }
        launches.push_back(record);
    }
    return launches;
}

std::string DisplayFileTest::DisplayFileName(int launch) const {
    const std::vector<LaunchRecord> launches = Launches();
    if (launch < 1 || launch > static_cast<int>(launches.size())) return "";
    const std::string& args = launches[static_cast<std::size_t>(launch - 1)].args;
    return args.substr(args.rfind('|') + 1);
}

void OpenWorkstationTest::SetUp() {
    DisplayFileTest::SetUp();
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    ASSERT_EQ(NewBytes(), "0 0 8 1 28 ");
}
