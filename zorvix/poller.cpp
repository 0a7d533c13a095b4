#include "zorvix/poller.h"

#include <unistd.h>

TFilePoller::Result TFilePoller::Drain(int fd, TViewerSurface& window) {
    for (;;) {
        const ssize_t got = read(fd, buf_.get(), kReadBytes);
        if (got <= 0) return Result::kDrained;  // nothing new, or a failed read: look next time
        if (!reader_.Read(buf_.get(), buf_.get() + got, window)) return Result::kClosed;
    }
}
