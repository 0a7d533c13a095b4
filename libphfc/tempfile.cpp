// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/tempfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char* kPattern = "/phigs-XXXXXX";
constexpr int kDeleteTries = 5;

void SleepOneSecond() { sleep(1); }

}  // namespace

int CreateDisplayFile(std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    if (dir == nullptr || dir[0] == '\0') dir = "/tmp";
    name = dir;
    name += kPattern;
    // mkostemp chooses the name and creates the file in one step, so nobody can slip in between.
    return mkostemp(name.data(), O_APPEND | O_CLOEXEC);
}

void RemoveDisplayFile(const char* name, void (*pause)()) {
    if (pause == nullptr) pause = SleepOneSecond;
    for (int attempt = 0; attempt < kDeleteTries; ++attempt) {
        if (unlink(name) == 0 || errno == ENOENT) return;
        pause();
    }
}
