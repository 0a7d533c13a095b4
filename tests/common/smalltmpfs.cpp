// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/smalltmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

SmallTmpfs::SmallTmpfs(const std::string& size) : own_(std::in_place, "tmpfs-test") {
    path_ = own_->Path();
    Mount(size);
}

SmallTmpfs::SmallTmpfs(std::filesystem::path over, const std::string& size)
    : path_(std::move(over)) {
    Mount(size);
}

void SmallTmpfs::Mount(const std::string& size) {
    const std::string options = "size=" + size + ",mode=0777";
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        reason_ = std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
    }
}

SmallTmpfs::~SmallTmpfs() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

void SmallTmpfs::Fill() const {
    const int fd = open(File(".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {}
    // The last partial page, byte by byte.
    while (write(fd, "f", 1) > 0) {}
    close(fd);
}
