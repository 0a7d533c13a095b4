// SPDX-License-Identifier: LGPL-2.1-or-later
// The record codes of the display file and the limits that reader and writer share.
// A record is: code, argument count, the integer arguments, each in decimal and followed by
// one blank; TEXT and TEXT FONT end with a length field and exactly that many text bytes.
#pragma once

namespace displayfile {

enum RecordCode : int {
    OPEN = 0,
    CLOSE = 1,
    LINE = 2,
    TEXT = 3,
    LINE_COLOR = 4,
    TEXT_COLOR = 5,
    LINE_WIDTH = 6,
    LINE_TYPE = 7,
    TEXT_HEIGHT = 8,
    TEXT_FONT = 9,
    TEXT_ALIGNMENT = 10,
    CIRCLE = 11,
    CLEAR = 12,
    ARC = 13,
    POLYLINE = 14,
    POLYVERTEX = 15,
};

constexpr int kMaxArgs = 5;             // integer arguments a record holds at most
constexpr int kMaxTextLength = 255;     // bytes of a text
constexpr int kMaxRecordLength = 1023;  // the longest record a writer makes; readers take any

// White space before a field: blank, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDigit(char c) { return unsigned(c - '0') < 10u; }

// TEXT and TEXT FONT count their text as one argument and end with it.
constexpr bool HasText(int code) { return code == TEXT || code == TEXT_FONT; }

}  // namespace displayfile
