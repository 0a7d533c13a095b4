// Reading a growing display file on each timer tick.
#pragma once

#include "zorvix/parse.h"
#include "zorvix/streamskip.h"

class TFilePoller {
public:
    enum class Result { kDrained, kClosed };

    // Reads everything fd holds now, at most 1023 bytes at a time with the incomplete
    // record of the last read carried in front, and parses it into window.
    Result Drain(int fd, TViewerSurface& window);

private:
    int Admit(char* fresh, int n);  // the new bytes that take part in parsing, moved to fresh

    char buf_[1024] = {};
    int begin_ = 0;  // bytes at the front of buf_ that the last parse left (an incomplete record)
    TStreamSkip skip_;  // a record too long for buf_, being dropped as it arrives
};
