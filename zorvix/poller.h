// Reading a growing display file whenever the viewer looks at it.
#pragma once

#include <memory>

#include "zorvix/parse.h"

class TFilePoller {
public:
    enum class Result { kDrained, kClosed };

    // Reads everything fd holds now, in reads of up to kReadBytes, and parses it into window;
    // a record that the last read cut short goes on with the next.
    Result Drain(int fd, TViewerSurface& window);

    static constexpr int kReadBytes = 64 * 1024;

private:
    std::unique_ptr<char[]> buf_ = std::make_unique_for_overwrite<char[]>(kReadBytes);
    TRecordReader reader_;
};
