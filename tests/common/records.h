// SPDX-License-Identifier: GPL-2.0-or-later
// Display-file records as the library writes them, for tests that make display files or feed a
// viewer or an export.
#pragma once

#include <string>
#include <vector>

#include "displayfile/recordformat.h"

// One record; a text goes last, after its length.
inline std::string FileRecord(int code, std::vector<int> args, const std::string& text = "") {
    const bool withText = displayfile::HasText(code);
    if (withText) args.push_back(static_cast<int>(text.size()));
    displayfile::RecordHeader header;
    const int length =
        displayfile::FormatRecord(header, code, args.data(), static_cast<int>(args.size()));
    return std::string(header, static_cast<size_t>(length)) + (withText ? text : "");
}

inline std::string Text(int x, int y, const std::string& text) {
    return FileRecord(displayfile::TEXT, {x, y}, text);
}
inline std::string Line(int x1, int y1, int x2, int y2) {
    return FileRecord(displayfile::LINE, {x1, y1, x2, y2});
}
