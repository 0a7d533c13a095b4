// SPDX-License-Identifier: LGPL-2.1-or-later
// The writer's formatting of one display-file record into a small fixed buffer.
#pragma once

#include "displayfile/records.h"

namespace displayfile {

// Longest header: code, count and five arguments, each at most 11 characters and a blank.
constexpr int kRecordHeaderSize = (2 + kMaxArgs) * 12;

using RecordHeader = char[kRecordHeaderSize];

// Formats code, count and the integer arguments ("%d" and one blank each) and returns the
// number of bytes. For TEXT and TEXT FONT the last argument is the text length L and the
// count includes the text; the caller appends the L text bytes itself.
int FormatRecord(RecordHeader& out, int code, const int* args, int argCount);

// Appends one integer field ("%d" and a blank) at out and returns the end of it.
char* AppendField(char* out, int value);

}  // namespace displayfile
