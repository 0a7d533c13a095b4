// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a growing display file whenever the viewer looks at it.
#pragma once

#include <chrono>
#include <memory>
#include <sys/types.h>

#include "zorvix/parse.h"

class TFilePoller {
public:
    enum class Result { kDrained, kClosed, kPending };
    using Budget = std::chrono::steady_clock::duration;

    // Reads everything fd holds now, in reads of up to kReadBytes, and parses it into window;
    // a record that the last read cut short goes on with the next.
    Result Drain(int fd, TViewerSurface& window);
    // The same, but returns kPending once budget has passed with bytes still to read, so the
    // caller can serve its events before it drains on: no backlog holds it for longer.
    Result Drain(int fd, TViewerSurface& window, Budget budget);

    // True once since the last call when a regular file was found shorter than what had been
    // read of it (emptied or rewritten in place, as tail -F notices): the poller then emptied
    // the display list and the window and read the file again from its first byte as a new
    // stream. A file rewritten at once to a size beyond what was read goes unnoticed.
    bool TakeRestart();

    static constexpr int kReadBytes = 64 * 1024;
    // Parsed between looks at the clock: small, since one record may cost a font lookup.
    static constexpr int kPieceBytes = 1024;

private:
    void RestartWhenShrunk(int fd, TViewerSurface& window);

    std::unique_ptr<char[]> buf_ = std::make_unique_for_overwrite<char[]>(kReadBytes);
    ssize_t bufPos_ = 0;  // [bufPos_, bufEnd_) read but not yet parsed
    ssize_t bufEnd_ = 0;
    off_t offset_ = 0;  // bytes read from the file
    bool restarted_ = false;
    TRecordReader reader_;
};
