// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/processscan.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <iterator>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The arguments of a process joined by blanks; empty for kernel threads, zombies and
// processes that ended while we looked.
std::string CommandLine(const std::filesystem::path& processDir) {
    std::string text;
    const int fd = open((processDir / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char chunk[4096];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(got));
    close(fd);
    for (char& c : text)
        if (c == '\0') c = ' ';
    return text;
}

// The pid a /proc entry stands for; 0 for entries that are not processes.
pid_t PidOf(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::strtol(name.c_str(), nullptr, 10));
}

}  // namespace

int CountDescriptors(pid_t pid) {
    std::error_code error;
    std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error);
    if (error) return -1;
    return static_cast<int>(std::distance(it, std::filesystem::directory_iterator()));
}

std::vector<std::string> DescriptorTargets(pid_t pid) {
    std::vector<std::string> targets;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error) targets.push_back(target.string());
    }
    return targets;
}

std::vector<pid_t> ProcessesMentioning(const std::string& text) {
    std::vector<pid_t> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const pid_t pid = PidOf(entry);
        if (pid <= 0 || pid == getpid()) continue;
        if (CommandLine(entry.path()).find(text) != std::string::npos) found.push_back(pid);
    }
    return found;
}

bool WaitForNoProcessMentioning(const std::string& text, int boundMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!ProcessesMentioning(text).empty()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
