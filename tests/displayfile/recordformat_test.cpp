// SPDX-License-Identifier: GPL-2.0-or-later
// The writer's formatting of records, byte for byte.
#include "displayfile/recordformat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace displayfile;

std::string Format(int code, std::vector<int> args) {
    RecordHeader header;
    const int length = FormatRecord(header, code, args.data(), static_cast<int>(args.size()));
    return std::string(header, static_cast<std::size_t>(length));
}

struct FormatCase {
    const char* name;
    int code;
    std::vector<int> args;
    const char* bytes;
};

const FormatCase kCases[] = {
    {"open has no arguments", OPEN, {}, "0 0 "},
    {"line colour", LINE_COLOR, {255, 255, 0}, "4 3 255 255 0 "},
    {"negative coordinates", POLYVERTEX, {-6, -144}, "15 2 -6 -144 "},
    {"zero is one digit", POLYLINE, {0, 0}, "14 2 0 0 "},
    {"text counts its text", TEXT, {120, 80, 3}, "3 4 120 80 3 "},
    {"font counts its name", TEXT_FONT, {14}, "9 2 14 "},
    {"int limits", ARC, {INT_MIN, INT_MAX, 0, -1, 1}, "13 5 -2147483648 2147483647 0 -1 1 "},
    {"more than five arguments are cut", LINE, {1, 2, 3, 4, 5, 6}, "2 5 1 2 3 4 5 "},
    {"text with too many arguments keeps the count at five", TEXT, {1, 2, 3, 4, 5}, "3 5 1 2 3 4 "},
};

TEST(RecordFormat, FormatsEachCase) {
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format(c.code, c.args), c.bytes);
    }
}

TEST(RecordFormat, LongestHeaderFitsTheBuffer) {
    const std::string bytes = Format(ARC, {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    EXPECT_LE(static_cast<int>(bytes.size()), kRecordHeaderSize);
    EXPECT_EQ(bytes, "13 5 -2147483648 -2147483648 -2147483648 -2147483648 -2147483648 ");
}

// Records and their text bytes put end to end give the format's sample stream.
TEST(RecordFormat, BuildsTheSampleStream) {
    std::string stream = Format(OPEN, {}) + Format(TEXT_HEIGHT, {28}) +
                         Format(LINE_COLOR, {255, 255, 0}) + Format(POLYLINE, {100, 50}) +
                         Format(POLYVERTEX, {300, 50}) + Format(TEXT, {120, 80, 3}) + "M20" +
                         Format(CLEAR, {}) + Format(CLOSE, {});
    EXPECT_EQ(stream, "0 0 8 1 28 4 3 255 255 0 14 2 100 50 15 2 300 50 3 4 120 80 3 M2012 0 1 0 ");
}

}  // namespace
