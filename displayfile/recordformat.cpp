// SPDX-License-Identifier: LGPL-2.1-or-later
#include "displayfile/recordformat.h"

namespace displayfile {

char* AppendField(char* out, int value) {
    // Negate in unsigned arithmetic so that INT_MIN has a magnitude too.
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) *out++ = '-';
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) *out++ = digits[--n];
    *out++ = ' ';
    return out;
}

int FormatRecord(RecordHeader& out, int code, const int* args, int argCount) {
    const int textArgs = HasText(code) ? 1 : 0;
    // A record never holds more than five arguments, the text included.
    if (argCount > kMaxArgs - textArgs) argCount = kMaxArgs - textArgs;
    if (argCount < 0) argCount = 0;
    char* p = AppendField(out, code);
    p = AppendField(p, argCount + textArgs);
    for (int i = 0; i < argCount; ++i) p = AppendField(p, args[i]);
    return static_cast<int>(p - out);
}

}  // namespace displayfile
