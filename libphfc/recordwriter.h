// SPDX-License-Identifier: LGPL-2.1-or-later
// Appending records to a display file: one write per record, a text's bytes included.
#pragma once

#include <initializer_list>

// Descriptor of the current workstation's display file, or -1 when output goes nowhere.
int CurrentDescriptor();

// Writes code, count and the integer arguments to fd; a negative fd writes nothing.
void WriteRecord(int fd, int code, std::initializer_list<int> args = {});

// Writes TEXT or TEXT FONT: the integer arguments, the length, then the text bytes.
// A text longer than a record may hold is cut to its first 255 bytes.
void WriteTextRecord(int fd, int code, std::initializer_list<int> args, const char* text,
                     int length);
