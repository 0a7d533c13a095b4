// SPDX-License-Identifier: GPL-2.0-or-later
// Whether anyone still writes the viewer's display file, asked of the kernel: a read lease
// is granted only while no process holds the file open for writing.
#pragma once

#include <chrono>
#include <sys/types.h>

enum class TWriters { kSome, kNone, kUnknown };

// kUnknown where the kernel gives no lease: not a regular file, a file of another user
// (without CAP_LEASE), or a file system without leases. The lease is let go at once.
TWriters WritersOf(int fd);

// The grace period: kDefaultGrace, or the milliseconds that ZORVIX_WRITER_GRACE_MS gives
// (a whole number from 1 to kMaxGrace; anything else leaves the default). Tests shorten it.
inline constexpr std::chrono::milliseconds kDefaultGrace{5000};
inline constexpr std::chrono::milliseconds kMaxGrace{3600000};
std::chrono::milliseconds GraceOf(const char* setting);

// Tells when the writer has been gone long enough: no process held the file open for
// writing and the file did not grow, for the whole grace period.
class TWriterWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit TWriterWatch(int fd);
    // Looks once, at a moment the reading is up to date; true once the writer is gone.
    bool WriterGone();

private:
    int fd_;
    std::chrono::milliseconds grace_;
    off_t size_ = -1;
    Clock::time_point lastSign_ = Clock::now();  // a writer seen, or the file grown
};
