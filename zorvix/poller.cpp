#include "zorvix/poller.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "displayfile/records.h"

TFilePoller::Result TFilePoller::Drain(int fd, TViewerSurface& window) {
    constexpr int kRoom = displayfile::kMaxRecordLength;
    for (;;) {
        const ssize_t got = read(fd, buf_ + begin_, static_cast<size_t>(kRoom - begin_));
        if (got <= 0) return Result::kDrained;  // nothing new, or a failed read: look next tick
        const int total = begin_ + Admit(buf_ + begin_, static_cast<int>(got));
        buf_[total] = '\0';
        int used = ParseBuffer(buf_, window);
        if (used < 0) return Result::kClosed;
        if (used == 0 && total == kRoom) {
            // The record in front can never complete here: drop it instead of waiting for ever.
            skip_.Plan(buf_, total);
            used = total;
        }
        begin_ = total - used;
        std::memmove(buf_, buf_ + used, static_cast<size_t>(begin_));
    }
}

// A NUL byte would end the parse early, so it counts as a blank.
int TFilePoller::Admit(char* fresh, int n) {
    if (std::memchr(fresh, '\0', static_cast<size_t>(n))) std::replace(fresh, fresh + n, '\0', ' ');
    const int dropped = skip_.Apply(fresh, n);
    if (dropped == 0) return n;
    std::memmove(fresh, fresh + dropped, static_cast<size_t>(n - dropped));
    return n - dropped;
}
