// SPDX-License-Identifier: GPL-2.0-or-later
// A real display file on disk: the test appends to it as the library does and the viewer's
// poller reads it through its own descriptor.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class DisplayFileFixture {
public:
    DisplayFileFixture() {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir && *dir ? dir : "/tmp") + "/zorvix-drawing-XXXXXX";
        writeFd_ = mkstemp(path_.data());
        readFd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~DisplayFileFixture() {
        close(writeFd_);
        close(readFd_);
        unlink(path_.c_str());
    }
    DisplayFileFixture(const DisplayFileFixture&) = delete;
    DisplayFileFixture& operator=(const DisplayFileFixture&) = delete;

    bool Ok() const { return writeFd_ >= 0 && readFd_ >= 0; }
    bool Append(const std::string& bytes) const {
        return write(writeFd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    int ReadFd() const { return readFd_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int writeFd_ = -1;
    int readFd_ = -1;
};
