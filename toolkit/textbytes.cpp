// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/textbytes.h"

namespace {

bool Continuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 sequence at p (fewer than left bytes remain after p),
// and its code point; 0 when the bytes there are none (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
int Sequence(const unsigned char* p, int left, char32_t& code) {
    const unsigned char c = p[0];
    int length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
        length = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        length = 3;
        if (c == 0xe0) low = 0xa0;
        if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        length = 4;
        if (c == 0xf0) low = 0x90;
        if (c == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high) return 0;
    for (int i = 2; i < length; ++i)
        if (!Continuation(p[i])) return 0;
    code = c & (0x7f >> length);
    for (int i = 1; i < length; ++i) code = (code << 6) | (p[i] & 0x3f);
    return length;
}

}  // namespace

QString TextFromBytes(const char* bytes, int length) {
    QString text;
    text.reserve(length);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    for (int i = 0; i < length;) {
        char32_t code = p[i];
        const int n = p[i] < 0x80 ? 1 : Sequence(p + i, length - i, code);
        if (n == 0) {
            text += QChar(p[i]);  // not UTF-8: the byte as its Latin-1 character
            ++i;
            continue;
        }
        if (code > 0xffff)
            text += QString::fromUcs4(&code, 1);
        else
            text += QChar(static_cast<char16_t>(code));
        i += n;
    }
    return text;
}
