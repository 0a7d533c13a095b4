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
        mode_ = Mode::Bytes;
        bytes_ = length - total;
        return;
    }
    mode_ = total > 0 && IsWhite(buf[total - 1]) ? Mode::WhiteSpace : Mode::Field;
}

int TStreamSkip::Apply(const char* data, int n) {
    int dropped = 0;
    switch (mode_) {
    case Mode::None: return 0;
    case Mode::Bytes:
        dropped = static_cast<int>(std::min<long long>(bytes_, n));
        bytes_ -= dropped;
        if (bytes_ == 0) mode_ = Mode::None;
        return dropped;
    case Mode::WhiteSpace:
        while (dropped < n && IsWhite(data[dropped])) ++dropped;
        break;
    case Mode::Field:
        while (dropped < n && data[dropped] != ' ') ++dropped;
        break;
    }
    if (dropped < n) mode_ = Mode::None;
    return dropped;
}
