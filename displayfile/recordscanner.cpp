// SPDX-License-Identifier: LGPL-2.1-or-later
#include "displayfile/recordscanner.h"

#include <algorithm>

namespace displayfile {

const char* RecordScanner::NextByBytes(const char* p, const char* end) {
    for (;;) {
        if (inText_) return ReadText(p, end);
        const char* blank = field_.Next(p, end);
        if (!blank) return nullptr;
        if (const char* recordEnd = EndOfField(blank, field_.Take())) return recordEnd;
        p = inText_ ? blank + 1 : blank;
    }
}

// Where the record ends when this field completes it, else nullptr and on to the next field.
const char* RecordScanner::EndOfField(const char* at, int value) {
    const int index = fieldIndex_++;
    if (index == 0) {
        record_.code = value;
        return nullptr;
    }
    if (index == 1) {
        record_.count = std::clamp(value, 0, kMaxArgs);
        // The text counts as one argument; a text record without room for its length has none.
        if (HasText(record_.code) && record_.count > 0) --record_.count;
        record_.text.clear();
    } else {
        record_.args[index - 2] = value;
    }
    if (index - 1 < record_.count) return nullptr;
    fieldIndex_ = 0;
    if (!HasText(record_.code) || record_.count == 0) return at;
    // The text starts right after the blank that ends its length; a negative length is none.
    textLeft_ = std::max(record_.args[record_.count - 1], 0);
    inText_ = textLeft_ > 0;
    return inText_ ? nullptr : at + 1;
}

// Every text byte must arrive; beyond the first kMaxTextLength they are read and dropped.
const char* RecordScanner::ReadText(const char* p, const char* end) {
    const long long n = std::min<long long>(textLeft_, end - p);
    const std::size_t room = kMaxTextLength - record_.text.size();
    const std::size_t kept = std::min<std::size_t>(room, static_cast<std::size_t>(n));
    if (kept > 0) {
        const std::size_t from = record_.text.size();
        record_.text.append(p, kept);
        // A NUL byte would cut the text short wherever it is passed on: a blank instead.
        std::replace(record_.text.begin() + from, record_.text.end(), '\0', ' ');
    }
    textLeft_ -= n;
    p += n;
    if (textLeft_ > 0) return nullptr;
    inText_ = false;
    return p;
}

}  // namespace displayfile
