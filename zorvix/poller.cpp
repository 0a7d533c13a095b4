// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/poller.h"

#include <algorithm>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "zorvix/displaylist.h"

TFilePoller::Result TFilePoller::Drain(int fd, TViewerSurface& window) {
    return Drain(fd, window, Budget::max());
}

TFilePoller::Result TFilePoller::Drain(int fd, TViewerSurface& window, Budget budget) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Without a budget the whole buffer goes to the reader at once, which reads fastest.
    const bool bounded = budget != Budget::max();
    RestartWhenShrunk(fd, window);
    for (;;) {
        if (bufPos_ == bufEnd_) {
            const ssize_t got = read(fd, buf_.get(), kReadBytes);
            if (got <= 0) return Result::kDrained;  // nothing new, or a failed read: look next time
            offset_ += got;
            bufPos_ = 0;
            bufEnd_ = got;
        }
        const ssize_t piece =
            bounded ? std::min<ssize_t>(kPieceBytes, bufEnd_ - bufPos_) : bufEnd_ - bufPos_;
        const char* p = buf_.get() + bufPos_;
        bufPos_ += piece;
        if (!reader_.Read(p, p + piece, window)) return Result::kClosed;
        if (bounded && Clock::now() - start >= budget) return Result::kPending;
    }
}

bool TFilePoller::TakeRestart() { return std::exchange(restarted_, false); }

void TFilePoller::RestartWhenShrunk(int fd, TViewerSurface& window) {
    struct stat st {};
    if (offset_ == 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size >= offset_)
        return;
    if (lseek(fd, 0, SEEK_SET) != 0) return;
    offset_ = 0;
    bufPos_ = bufEnd_ = 0;
    reader_ = TRecordReader();
    restarted_ = true;
    displayList.Flush();  // a new stream: nothing of the old one stays on the screen
    window.InvalidateAndErase();
}
