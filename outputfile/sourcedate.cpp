// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputfile/sourcedate.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// 9999-12-31T23:59:59Z: a date of four digits, as every format's date field has it.
constexpr std::time_t kLatest = 253402300799;

}  // namespace

std::optional<std::time_t> SourceDateEpoch(std::string* problem) {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (!value || !*value) return std::nullopt;
    std::time_t seconds = 0;
    bool whole = std::strlen(value) <= 12;
    for (const char* c = value; whole && *c; ++c) {
        whole = *c >= '0' && *c <= '9';
        seconds = seconds * 10 + (*c - '0');
    }
    if (whole && seconds <= kLatest) return seconds;
    if (problem)
        *problem = std::string("SOURCE_DATE_EPOCH=") + value +
                   ": not a whole number of seconds since 1970 (up to the year 9999)";
    return std::nullopt;
}

std::string FormatUtc(std::time_t seconds, const char* format) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format, &utc);
    return std::string(text, length);
}

bool SetPdfCreationDate(std::string& pdf, std::time_t date) {
    static constexpr std::string_view kKey = "/CreationDate (D:";
    const size_t key = pdf.find(kKey);
    if (key == std::string::npos) return false;
    const size_t from = key + kKey.size();
    const size_t to = pdf.find(')', from);
    if (to == std::string::npos) return false;
    const std::string digits = FormatUtc(date, "%Y%m%d%H%M%S");
    if (to - from < digits.size()) return false;
    // The zone as written, made UTC: "Z" stays, an offset ("+05'30'", "-05'00") becomes zero.
    std::string text = digits + pdf.substr(from + digits.size(), to - from - digits.size());
    for (size_t i = digits.size(); i < text.size(); ++i) {
        if (text[i] == '-') text[i] = '+';
        if (text[i] >= '1' && text[i] <= '9') text[i] = '0';
    }
    pdf.replace(from, text.size(), text);
    return true;
}
