#include "sheet/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string& reason, const std::string& temp) {
    reason = std::strerror(errno);
    if (!temp.empty()) unlink(temp.c_str());
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason) {
    std::string pattern = FolderOf(path) + "/.boltdraw-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return Fail(reason, "");
    const std::string temp(name.data());
    // mkstemp makes the file private; a drawing is readable like any file the user saves.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0 || !WriteAll(fd, bytes) || fsync(fd) != 0) {
        const int saved = errno;
        close(fd);
        errno = saved;
        return Fail(reason, temp);
    }
    if (close(fd) != 0) return Fail(reason, temp);
    if (rename(temp.c_str(), path.c_str()) != 0) return Fail(reason, temp);
    return true;
}
