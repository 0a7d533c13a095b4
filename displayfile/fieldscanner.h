// SPDX-License-Identifier: LGPL-2.1-or-later
// One integer field of a record as its bytes arrive: white space before it skipped, an
// optional sign and the digits read, and on to the blank that ends it.
#pragma once

#include "displayfile/records.h"

namespace displayfile {

class FieldScanner {
public:
    // Reads on from p; returns the blank that ends the field (not consumed), or nullptr once
    // [p, end) is used up first. A NUL byte counts as a blank.
    const char* Next(const char* p, const char* end) {
        // The value is kept in a local: stores through a char pointer would otherwise force
        // the member out to memory after every digit.
        unsigned value = value_;
        switch (step_) {
        case Step::kWhite:
            while (p != end && IsWhiteOrNul(*p)) ++p;
            if (p == end) return nullptr;
            negative_ = *p == '-';
            if (*p == '-' || *p == '+') ++p;
            [[fallthrough]];
        case Step::kDigits:
            // Any count of digits: the value wraps around within 32 bits, as it always has.
            for (; p != end && IsDigit(*p); ++p) value = value * 10u + unsigned(*p - '0');
            if (p == end) return Suspend(Step::kDigits, value);
            [[fallthrough]];
        case Step::kTail:
            while (p != end && *p != ' ' && *p != '\0') ++p;
            if (p == end) return Suspend(Step::kTail, value);
            value_ = value;
            return p;
        }
        return nullptr;
    }

    bool Idle() const { return step_ == Step::kWhite; }  // no byte of a field read yet

    // The field just ended; the scanner is ready for the next one.
    int Take() {
        const unsigned v = negative_ ? 0u - value_ : value_;
        step_ = Step::kWhite;
        value_ = 0;
        return static_cast<int>(v);
    }

private:
    enum class Step { kWhite, kDigits, kTail };

    static bool IsWhiteOrNul(char c) { return IsWhite(c) || c == '\0'; }
    const char* Suspend(Step step, unsigned value) {
        step_ = step;
        value_ = value;
        return nullptr;
    }

    Step step_ = Step::kWhite;
    bool negative_ = false;
    unsigned value_ = 0;
};

}  // namespace displayfile
