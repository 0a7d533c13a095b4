// Stand-in for the display server in the library's tests. It is started as "zorvix -d FILE"
// and, in $ZORVIX_STANDIN_DIR, appends one line about its launch to "log" (its arguments, the
// file's size and mode, the descriptors it inherited) and keeps a hard link of FILE as
// "kept/N", so the test can read the whole stream after the library has deleted its name.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string InheritedDescriptors() {
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return "?";
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        if (std::atoi(entry->d_name) == dirfd(dir)) continue;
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
    const std::string fds = InheritedDescriptors();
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
    std::fprintf(log, "launch=%d args=%s size=%lld mode=%o fds=%s\n", n, args.c_str(),
                 exists ? static_cast<long long>(info.st_size) : -1LL,
                 exists ? info.st_mode & 07777 : 0, fds.c_str());
    std::fclose(log);
    return 0;
}
