// SPDX-License-Identifier: GPL-2.0-or-later
#include "server/json.h"

#include <cstdio>

#include "sheet/text.h"

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            out += length ? text.substr(i, length) : "\uFFFD";
            i += length ? length : 1;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out + "\"";
}

std::string JsonError(const std::string& message, const std::string& parameter) {
    std::string out = "{";
    if (!parameter.empty()) out += "\"parameter\":" + JsonString(parameter) + ",";
    return out + "\"error\":" + JsonString(message) + "}\n";
}
