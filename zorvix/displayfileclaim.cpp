// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/displayfileclaim.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "displayfile/recordformat.h"

namespace {

// The OPEN record as the library writes it first into every display file.
std::string OpenRecord() {
    displayfile::RecordHeader header;
    const int length = displayfile::FormatRecord(header, displayfile::OPEN, nullptr, 0);
    return std::string(header, static_cast<size_t>(length));
}

bool BeginsWith(int fd, const std::string& bytes) {
    std::string first(bytes.size(), '\0');
    ssize_t got;
    do {
        got = pread(fd, first.data(), first.size(), 0);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(bytes.size()) && first == bytes;
}

}  // namespace

TDisplayFileClaim::TDisplayFileClaim(const char* path, int fd) : path_(path ? path : ""), fd_(fd) {
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) return;
    regular_ = S_ISREG(st.st_mode);
    device_ = st.st_dev;
    inode_ = st.st_ino;
    // Opened through a symlink, the file opened is the one the link named: that is the file
    // to delete, and the link, which is not the viewer's, stays.
    if (char* resolved = realpath(path_.c_str(), nullptr)) {
        file_ = resolved;
        std::free(resolved);
    } else {
        file_ = path_;
    }
}

std::string TDisplayFileClaim::DeleteIfOurs() const {
    if (path_.empty() || fd_ < 0) return {};
    if (!regular_) return "it is not a regular file";
    struct stat now {};
    if (lstat(file_.c_str(), &now) != 0)
        return errno == ENOENT ? std::string() : std::string(std::strerror(errno));
    if (now.st_dev != device_ || now.st_ino != inode_)
        return "it is no longer the file the viewer opened";
    if (!BeginsWith(fd_, OpenRecord())) return "it does not begin with an OPEN record";
    unlink(file_.c_str());
    return {};
}

int OpenDisplayFile(const char* path, std::string& reason) {
    if (!path) {
        reason = "no display file named";
        return -1;
    }
    // Read only, never created; the writer keeps appending while we read. Opened without
    // waiting, so a pipe with no writer yet does not hold us here; reads wait as before.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        reason = "is a folder, not a display file";
        return -1;
    }
    return fd;
}
