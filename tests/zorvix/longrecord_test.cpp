// SPDX-License-Identifier: GPL-2.0-or-later
// Records longer than any read: each completes however its bytes arrive, and the line after
// it is drawn.
#include <gtest/gtest.h>

#include "delivery.h"

namespace {

using Result = TFilePoller::Result;

struct LongCase {
    const char* name;
    std::string bytes;               // between a red line colour and the closing line
    std::vector<std::string> items;  // what the long record leaves in the list
    int lineRow = -1;                // the row of a red line from x 100 to 300 it draws, if any
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

const std::string kHead = "0 0 4 3 255 0 0 ";
const std::string kTail = "2 4 10 300 200 300 1 0 ";  // a red line at y 300, then CLOSE

const LongCase kLongRecords[] = {
    {"TextLengthWith1100LeadingZeros",
     "3 4 100 450 " + std::string(1100, '0') + "5 HELLO",
     {"3(100,450,5)'HELLO'"}},
    // The vertex itself draws a red line at y 100.
    {"VertexFieldOf5000Digits",
     "14 2 100 100 15 2 " + std::string(4997, '0') + "300 100 ",
     {"14(100,100)", "15(300,100)"},
     100},
    {"TextOf100000Bytes",
     "3 4 10 20 100000 " + std::string(100000, 't'),
     {"3(10,20,100000)'" + std::string(255, 't') + "'"}},
};

class LongRecord : public testing::TestWithParam<std::tuple<LongCase, std::size_t>> {};

TEST_P(LongRecord, CompletesAndTheLineAfterItIsDrawn) {
    const auto& [c, piece] = GetParam();
    TImageSurface window;
    const Delivery got = Deliver(kHead + c.bytes + kTail, piece, window);
    EXPECT_EQ(got.last, Result::kClosed);
    EXPECT_EQ(got.items, Join(Join(DefaultAttributeItems(), {"4(255,0,0)"}),
                              Join(c.items, {"2(10,300,200,300)"})));
    const QImage& image = window.Image();
    EXPECT_EQ(image.pixel(100, 600 - 300), qRgb(255, 0, 0)) << "the line after the long record";
    EXPECT_EQ(image.pixel(100, 600 - 299), qRgb(0, 0, 0));
    if (c.lineRow >= 0) {
        EXPECT_EQ(image.pixel(200, 600 - c.lineRow), qRgb(255, 0, 0))
            << "the long record's own line";
    }
}

INSTANTIATE_TEST_SUITE_P(Records, LongRecord,
                         testing::Combine(testing::ValuesIn(kLongRecords),
                                          testing::Values(std::size_t{1}, std::size_t{1} << 20)),
                         [](const testing::TestParamInfo<LongRecord::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 1 ? "_ByteAtATime" : "_Whole");
                         });

// The quick reading of plain records and the byte by byte one agree on every field form,
// near the quick one's limits too: eight and nine digits, signs, other white space, NUL.
TEST(LongRecord, FieldFormsGiveTheSameItemsWholeAndByteAtATime) {
    const std::string stream = std::string("0 0 ") + "2 4 12345678 -12345678 123456789 -0 " +
                               "2 4 +5 - 7ab 8\t9 " + "2 4 1  2 3 4 " + "2 4 \n1 \t2 \r3 \f4 " +
                               "2 7 1 2 3 4 5 6 0 " + "2 -1 " + "2 0 " + "2 4 1" +
                               std::string(1, '\0') + "2 3 4 " + "6 1 0000000001 " +
                               "4 3 -2147483648 2147483647 4294967295 ";
    const std::vector<std::string> whole = Deliver(stream, stream.size()).items;
    EXPECT_EQ(Deliver(stream, 1).items, whole);
    EXPECT_EQ(
        std::vector<std::string>(whole.begin() + 7, whole.end()),
        (std::vector<std::string>{"2(12345678,-12345678,123456789,0)", "2(5,0,7,8)", "2(1,2,3,4)",
                                  "2(1,2,3,4)", "2(1,2,3,4,5)", "6()", "2()", "2()", "2(1,2,3,4)",
                                  "6(1)", "4(-2147483648,2147483647,-1)"}));
}

}  // namespace
