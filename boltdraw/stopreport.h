// SPDX-License-Identifier: GPL-2.0-or-later
// The two ways the program ends on its own: a stop report (status 0) and an input error
// report (status 2), both on the error stream.
#pragma once

#include "boltdraw/replyreader.h"

// Exit status of an input error report.
inline constexpr int kInputErrorStatus = 2;

// Writes "STOP ", the text, " statement executed" and ends the program with status 0.
[[noreturn]] void StopProgram(const char* text);

// Reports a value that is not a number, or the end of the input, and ends with status 2.
[[noreturn]] void InputError(ReadStatus status);
