// SPDX-License-Identifier: GPL-2.0-or-later
// Splits a display file into its records, for checking what one drawing wrote.
#pragma once

#include <string>
#include <vector>

struct DisplayRecord {
    int code;
    std::vector<int> args;  // the integer arguments after the count
    std::string text;       // the text of TEXT and TEXT FONT records
};

// Parses a complete stream written by the library; stops at anything it cannot read.
std::vector<DisplayRecord> ParseDisplayFile(const std::string& stream);
