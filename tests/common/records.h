// Display-file records as the library writes them, for tests that make display files.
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
