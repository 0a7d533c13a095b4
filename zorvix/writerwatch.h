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

// Tells when the writer has been gone long enough: no process held the file open for
// writing and the file did not grow, for the whole grace period.
class TWriterWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kGrace{5};

    explicit TWriterWatch(int fd);
    // Looks once, at a moment the reading is up to date; true once the writer is gone.
    bool WriterGone();

private:
    int fd_;
    off_t size_ = -1;
    Clock::time_point lastSign_ = Clock::now();  // a writer seen, or the file grown
};
