// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/dxftext.h"

#include <cctype>
#include <cstdio>

namespace {

struct Substitute {
    unsigned code;
    const char* dxf;
};

// LibreCAD's fonts and the SHX fonts have no en or em dash and no ellipsis; every CAD program
// reads DXF's own codes for the diameter (also for the empty-set sign drawn as one), degree and
// plus-minus signs.
constexpr Substitute kSubstitutes[] = {
    {0x2013, "-"},   {0x2014, "-"},   {0x2026, "..."}, {0x2300, "%%c"},
    {0x2205, "%%c"}, {0x00B0, "%%d"}, {0x00B1, "%%p"},
};

// The code point at i and the length of its UTF-8 sequence.
unsigned Decode(const std::string& utf8, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    unsigned code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
        code = (code << 6) | (utf8[i + k] & 0x3F);
    return code;
}

// The measured value as the CAD program shows it.
std::string Shown(double measured) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", kDimensionDecimals, measured);
    std::string s(text);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) s.pop_back();
    return s;
}

bool PartOfNumber(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }

// What the DXF writes for one code point.
std::string DxfCharacter(unsigned code) {
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    for (const Substitute& s : kSubstitutes) {
        if (s.code == code) return s.dxf;
    }
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\U+%04X", code);
    return escape;
}

}  // namespace

std::string DxfText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 1;
        const std::string written = DxfCharacter(Decode(utf8, i, length));
        i += length;
        // A value longer than a DXF line holds is cut before the character that would not fit.
        if (out.size() + written.size() > kDxfValueBytes) break;
        out += written;
    }
    return out;
}

std::string DimensionText(const std::string& written, double measured) {
    // An empty text is DXF's measured value; a blank one shows none.
    if (written.empty()) return " ";
    const std::string value = Shown(measured);
    for (size_t at = written.find(value); at != std::string::npos;
         at = written.find(value, at + 1)) {
        const size_t end = at + value.size();
        const bool alone = (at == 0 || !PartOfNumber(written[at - 1])) &&
                           (end == written.size() || !PartOfNumber(written[end]));
        if (alone) return DxfText(written.substr(0, at)) + "<>" + DxfText(written.substr(end));
    }
    return DxfText(written);
}
