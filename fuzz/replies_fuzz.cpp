// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the free-format reply reader on arbitrary console input.
#include <cstdint>
#include <sstream>
#include <string>

#include "boltdraw/replyreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // The dialogue's reads in turn: a choice, an operation, a pair, a title line; until the end.
    for (int round = 0; round < 1000; ++round) {
        int choice = 0;
        float one = 0.0f;
        float two[2] = {};
        char title[81];
        if (ReadInteger(in, choice) == ReadStatus::kEndOfInput) break;
        if (ReadReal(in, one) == ReadStatus::kEndOfInput) break;
        if (ReadReals(in, two, 2) == ReadStatus::kEndOfInput) break;
        if (ReadTitleLine(in, title, 80) == ReadStatus::kEndOfInput) break;
        if (title[80] != '\0') __builtin_trap();
    }
    return 0;
}
