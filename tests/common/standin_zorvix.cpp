// SPDX-License-Identifier: GPL-2.0-or-later
// Stand-in for the display server in the library's tests. It is started as "zorvix -d FILE"
// and, in $ZORVIX_STANDIN_DIR, appends one line about its launch to "log" (its arguments, the
// file's size and mode, the descriptors it inherited) and keeps a hard link of FILE as
// "kept/N", so the test can read the whole stream after the library has deleted its name.
// The pipe that ZORVIX_PID_FD names, the launch's channel for the viewer's id, is listed
// apart (pidpipe=1) rather than among the inherited descriptors.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The descriptor ZORVIX_PID_FD names, when it is an open pipe; else -1.
int PidPipe() {
    const char* text = std::getenv("ZORVIX_PID_FD");
    if (text == nullptr) return -1;
    const int fd = std::atoi(text);
    struct stat st = {};
    return fd > 2 && fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) ? fd : -1;
}

std::string InheritedDescriptors(int skip) {
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return "?";
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const int fd = std::atoi(entry->d_name);
        if (fd == dirfd(dir) || fd == skip) continue;
        if (!list.empty()) list += ',';
        list += entry->d_name;
    }
    closedir(dir);
    return list;
}

int NextLaunchNumber(const std::string& keptDir) {
    int n = 1;
    while (access((keptDir + "/" + std::to_string(n)).c_str(), F_OK) == 0) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const char* base = std::getenv("ZORVIX_STANDIN_DIR");
    if (base == nullptr) return 2;
    const int pidPipe = PidPipe();
    const std::string fds = InheritedDescriptors(pidPipe);
    const std::string keptDir = std::string(base) + "/kept";
    const int n = NextLaunchNumber(keptDir);
    struct stat info = {};
    const bool exists = argc > 2 && stat(argv[2], &info) == 0;
    if (exists) link(argv[2], (keptDir + "/" + std::to_string(n)).c_str());

    std::string args;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "..." + std::string.
    for (int i = 0; i < argc; ++i) {
        if (i) args += '|';
        args += argv[i];
    }
    FILE* log = std::fopen((std::string(base) + "/log").c_str(), "a");
    if (log == nullptr) return 2;
    std::fprintf(log, "launch=%d args=%s size=%lld mode=%o fds=%s pidpipe=%d\n", n, args.c_str(),
                 exists ? static_cast<long long>(info.st_size) : -1LL,
                 exists ? info.st_mode & 07777 : 0, fds.c_str(), pidPipe >= 0 ? 1 : 0);
    std::fclose(log);
    return 0;
}
