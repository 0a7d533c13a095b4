// SPDX-License-Identifier: LGPL-2.1-or-later
// The quick reading of a plain record: integer fields only, each of one to eight digits after
// at most a minus and ended by one blank, as the library writes nearly every record, lying
// whole in memory. Inline, since it runs once a record.
#pragma once

#include <algorithm>

#include "displayfile/records.h"

namespace displayfile {

// The bytes a plain record spans at most: a leading blank and seven fields of a sign, eight
// digits and a blank.
constexpr long kPlainRecordReach = 1 + 7 * 10;
constexpr int kMaxShortDigits = 8;

// A short field at p; p moves to the blank that ends it. False for any other field. No end
// test: the caller has made sure that the bytes are there.
[[gnu::always_inline]] inline bool ReadShortField(const char*& p, int& value) {
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    if (!IsDigit(*p)) return false;
    unsigned v = unsigned(*p++ - '0');
    for (int digits = 1; IsDigit(*p); ++digits, ++p) {
        if (digits == kMaxShortDigits) return false;
        v = v * 10 + unsigned(*p - '0');
    }
    if (*p != ' ') return false;
    value = static_cast<int>(negative ? 0u - v : v);
    return true;
}

// Reads the plain record at p, after the blank that ended the record before, into code,
// count and args (count cut to 0..kMaxArgs); returns the blank after its last field, or
// nullptr when fewer than kPlainRecordReach bytes lie before end or the record is not plain.
// On nullptr the three hold parts of the record; a full reading from p writes them again.
inline const char* ReadPlainRecord(const char* p, const char* end, int& code, int& count,
                                   int (&args)[kMaxArgs]) {
    if (end - p < kPlainRecordReach) return nullptr;
    if (*p == ' ') ++p;
    if (!ReadShortField(p, code) || HasText(code) || !ReadShortField(++p, count)) return nullptr;
    count = std::clamp(count, 0, kMaxArgs);
    for (int i = 0; i < count; ++i)
        if (!ReadShortField(++p, args[i])) return nullptr;
    return p;
}

}  // namespace displayfile
