// SPDX-License-Identifier: GPL-2.0-or-later
#include "displayrecords.h"

#include <cstdlib>

#include "displayfile/records.h"

namespace {

// Reads one integer field ending in a blank; false at the end of the stream.
bool Field(const std::string& s, std::size_t& pos, int& value) {
    const std::size_t blank = s.find(' ', pos);
    if (blank == std::string::npos || blank == pos) return false;
    value = std::atoi(s.substr(pos, blank - pos).c_str());
    pos = blank + 1;
    return true;
}

}  // namespace

std::vector<DisplayRecord> ParseDisplayFile(const std::string& stream) {
    std::vector<DisplayRecord> records;
    std::size_t pos = 0;
    DisplayRecord r{};
    int count = 0;
    while (Field(stream, pos, r.code) && Field(stream, pos, count)) {
        const bool hasText = displayfile::HasText(r.code);
        r.args.assign(static_cast<std::size_t>(hasText ? count - 1 : count), 0);
        for (int& arg : r.args) {
            if (!Field(stream, pos, arg)) return records;
        }
        r.text.clear();
        if (hasText) {
            r.text = stream.substr(pos, static_cast<std::size_t>(r.args.back()));
            pos += r.text.size();
        }
        records.push_back(r);
    }
    return records;
}
