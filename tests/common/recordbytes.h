// Display-file records as the library writes them, for tests that feed a viewer or an export.
#pragma once

#include <string>
#include <vector>

#include "displayfile/recordformat.h"

// One record; a text goes last, after its length.
inline std::string Record(int code, std::vector<int> args, const std::string& text = "") {
    using namespace displayfile;
    const bool withText = HasText(code);
    if (withText) args.push_back(static_cast<int>(text.size()));
    RecordHeader header;
    const int length = FormatRecord(header, code, args.data(), static_cast<int>(args.size()));
    return std::string(header, static_cast<size_t>(length)) + (withText ? text : "");
}

inline std::string Text(int x, int y, const std::string& text) {
    return Record(displayfile::TEXT, {x, y}, text);
}
inline std::string Line(int x1, int y1, int x2, int y2) {
    return Record(displayfile::LINE, {x1, y1, x2, y2});
}
