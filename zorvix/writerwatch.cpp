// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/writerwatch.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

TWriters WritersOf(int fd) {
    // A writer opening the file in the instant we hold the lease breaks it with SIGIO, whose
    // default would end us; it only has to wait for the unlock that follows.
    static const bool ignoring = [] { return std::signal(SIGIO, SIG_IGN) != SIG_ERR; }();
    if (!ignoring) return TWriters::kUnknown;
    if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        fcntl(fd, F_SETLEASE, F_UNLCK);
        return TWriters::kNone;
    }
    return errno == EAGAIN ? TWriters::kSome : TWriters::kUnknown;
}

std::chrono::milliseconds GraceOf(const char* setting) {
    if (setting == nullptr) return kDefaultGrace;
    long long ms = 0;
    const char* end = setting + std::strlen(setting);
    const auto [last, error] = std::from_chars(setting, end, ms);
    if (error != std::errc() || last != end || ms < 1 || ms > kMaxGrace.count())
        return kDefaultGrace;
    return std::chrono::milliseconds(ms);
}

TWriterWatch::TWriterWatch(int fd)
    : fd_(fd), grace_(GraceOf(std::getenv("ZORVIX_WRITER_GRACE_MS"))) {}

bool TWriterWatch::WriterGone() {
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const TWriters writers = WritersOf(fd_);
    if (writers == TWriters::kUnknown) return false;
    const Clock::time_point now = Clock::now();
    if (writers == TWriters::kSome || st.st_size != size_) lastSign_ = now;
    size_ = st.st_size;
    return now - lastSign_ >= grace_;
}
