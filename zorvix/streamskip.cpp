#include "zorvix/streamskip.h"

#include <algorithm>

#include "zorvix/phitem.h"

namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// A text record whose header has arrived is dropped by its declared length, which keeps the
// stream in step. Otherwise a run without end overflowed the buffer: white space is dropped
// up to the next other byte, anything else up to the next blank, where the next field starts.
void TStreamSkip::Plan(char* buf, int total) {
    const long long length = phItem::RecordLength(buf);
    if (length > total) {
        mode_ = Mode::kBytes;
        bytes_ = length - total;
        return;
    }
    mode_ = total > 0 && IsWhite(buf[total - 1]) ? Mode::kWhiteSpace : Mode::kField;
}

int TStreamSkip::Apply(const char* data, int n) {
    int dropped = 0;
    switch (mode_) {
    case Mode::kNone: return 0;
    case Mode::kBytes:
        dropped = static_cast<int>(std::min<long long>(bytes_, n));
        bytes_ -= dropped;
        if (bytes_ == 0) mode_ = Mode::kNone;
        return dropped;
    case Mode::kWhiteSpace:
        while (dropped < n && IsWhite(data[dropped])) ++dropped;
        break;
    case Mode::kField:
        while (dropped < n && data[dropped] != ' ') ++dropped;
        break;
    }
    if (dropped < n) mode_ = Mode::kNone;
    return dropped;
}
