// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading records as their bytes arrive, in pieces of any size: no record needs to fit a
// buffer, and the memory kept stays the same whatever a field's length.
#pragma once

#include <string>

#include "displayfile/fieldscanner.h"
#include "displayfile/plainrecord.h"
#include "displayfile/records.h"

namespace displayfile {

// One record as read. count is the number of integer arguments held, 0 to kMaxArgs; for TEXT
// and TEXT FONT the text is not counted and the last argument is its length. Slots past
// count keep what an earlier record left.
struct Record {
    int code = 0;
    int count = 0;
    int args[kMaxArgs] = {};
    std::string text;  // the first kMaxTextLength bytes of the text; empty without one
};

class RecordScanner {
public:
    // Reads on from p; returns where the first record to complete ends, or nullptr once
    // [p, end) is used up first. The blank after a last integer field is left unread.
    const char* Next(const char* p, const char* end) {
        // Between records, a plain record lying whole in [p, end) is read at once.
        if (fieldIndex_ == 0 && !inText_ && field_.Idle()) {
            if (const char* recordEnd =
                    ReadPlainRecord(p, end, record_.code, record_.count, record_.args)) {
                record_.text.clear();
                return recordEnd;
            }
        }
        return NextByBytes(p, end);
    }
    const Record& Current() const { return record_; }

private:
    const char* NextByBytes(const char* p, const char* end);
    const char* EndOfField(const char* at, int value);
    const char* ReadText(const char* p, const char* end);

    FieldScanner field_;
    int fieldIndex_ = 0;   // 0 the code, 1 the count, then the arguments
    bool inText_ = false;  // the text bytes are arriving
    long long textLeft_ = 0;
    Record record_;
};

}  // namespace displayfile
