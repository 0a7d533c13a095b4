// SPDX-License-Identifier: GPL-2.0-or-later
// Free-format reads: what one read takes from the input and what it leaves for the next.
#include "boltdraw/replyreader.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace {

struct RealsCase {
    const char* name;
    const char* input;
    int count;
    ReadStatus status;
    float first;
    float second;
    const char* left;  // what the next read starts from
};

const RealsCase kRealsCases[] = {
    {"plain", "2\n", 1, ReadStatus::kOk, 2.0f, 0, ""},
    {"leading_blanks_and_empty_lines", "\n   \n\t  2.5\nnext", 1, ReadStatus::kOk, 2.5f, 0, "next"},
    {"rest_of_line_discarded", "7 8 9\nnext", 1, ReadStatus::kOk, 7.0f, 0, "next"},
    {"comment_after_blank", "4.3   r: thread run-out\nnext", 1, ReadStatus::kOk, 4.3f, 0, "next"},
    {"value_ends_at_comma", "7,xyz\nnext", 1, ReadStatus::kOk, 7.0f, 0, "next"},
    {"sign_point_exponent", "-1.5e1\n", 1, ReadStatus::kOk, -15.0f, 0, ""},
    {"fortran_exponent", "+2.5D-1\n", 1, ReadStatus::kOk, 0.25f, 0, ""},
    {"point_only_fraction", ".5\n", 1, ReadStatus::kOk, 0.5f, 0, ""},
    {"trailing_point", "3.\n", 1, ReadStatus::kOk, 3.0f, 0, ""},
    {"dos_line_end", "6.3\r\nnext", 1, ReadStatus::kOk, 6.3f, 0, "next"},
    {"last_line_without_line_end", "5", 1, ReadStatus::kOk, 5.0f, 0, ""},
    {"two_with_comma", "10,-5\nnext", 2, ReadStatus::kOk, 10.0f, -5.0f, "next"},
    {"two_with_blanks", "10 -5\nnext", 2, ReadStatus::kOk, 10.0f, -5.0f, "next"},
    {"two_on_two_lines", "10\n-5 rest\nnext", 2, ReadStatus::kOk, 10.0f, -5.0f, "next"},
    {"two_comma_then_line_end", "10,\n-5\nnext", 2, ReadStatus::kOk, 10.0f, -5.0f, "next"},
    {"lone_comma_line_is_skipped", ",\n2\nnext", 1, ReadStatus::kOk, 2.0f, 0, "next"},
    {"empty_field_is_skipped", "10,,-5\n", 2, ReadStatus::kOk, 10.0f, -5.0f, ""},
    {"slash_line_is_skipped", "/ 9\n2\nnext", 1, ReadStatus::kOk, 2.0f, 0, "next"},
    {"slash_after_first_value", "10 / 9\n-5\nnext", 2, ReadStatus::kOk, 10.0f, -5.0f, "next"},
    {"letters", "abc\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"number_runs_into_letters", "4.3r\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"number_runs_into_slash", "4.3/\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"sign_alone", "-\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"point_alone", ".\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"exponent_without_digits", "1e\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"infinity_word", "inf\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"hexadecimal", "0x10\n", 1, ReadStatus::kMalformed, 0, 0, nullptr},
    {"beyond_single_precision", "1e39\n", 1, ReadStatus::kOutOfRange, 0, 0, nullptr},
    {"second_value_malformed", "10 x\n", 2, ReadStatus::kMalformed, 0, 0, nullptr},
    {"empty_input", "", 1, ReadStatus::kEndOfInput, 0, 0, nullptr},
    {"only_blank_lines", "  \n\n , \n", 1, ReadStatus::kEndOfInput, 0, 0, nullptr},
    {"second_value_missing", "10\n", 2, ReadStatus::kEndOfInput, 0, 0, nullptr},
};

void PrintTo(const RealsCase& c, std::ostream* os) { *os << c.name; }

class RealsRead : public testing::TestWithParam<RealsCase> {};

TEST_P(RealsRead, TakesItsValuesAndTheRestOfTheLine) {
    const RealsCase& c = GetParam();
    std::istringstream in(c.input);
    float values[2] = {-99.0f, -99.0f};
    ASSERT_EQ(ReadReals(in, values, c.count), c.status);
    if (c.status != ReadStatus::kOk) return;
    EXPECT_EQ(values[0], c.first);
    if (c.count == 2) {
        EXPECT_EQ(values[1], c.second);
    }
    std::string rest;
    std::getline(in, rest, '\0');
    EXPECT_EQ(rest, c.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealsRead, testing::ValuesIn(kRealsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntegerRead, TruncatesTowardZeroAndStaysInRange) {
    const struct {
        const char* input;
        int value;
    } cases[] = {{"3.7", 3},        {"12.9", 12},       {"-3.7", -3},
                 {"1.0", 1},        {"130", 130},       {"100.6", 100},
                 {"1e30", INT_MAX}, {"-1e30", INT_MIN}, {"0.99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        std::istringstream in(c.input);
        int value = -1;
        ASSERT_EQ(ReadInteger(in, value), ReadStatus::kOk);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ValueLength, LongestValueReadsAndOneMoreIsMalformed) {
    std::istringstream fits(std::string(kMaxValueChars - 1, '0') + "1\n");
    float value = 0;
    ASSERT_EQ(ReadReal(fits, value), ReadStatus::kOk);
    EXPECT_EQ(value, 1.0f);

    std::istringstream tooLong(std::string(kMaxValueChars + 1, '0') + "\n");
    EXPECT_EQ(ReadReal(tooLong, value), ReadStatus::kMalformed);
}

TEST(TitleLine, KeepsEightyCharactersPaddedAndSkipsTheRest) {
    const std::string longLine = std::string(79, 'a') + "bcdefgh";
    std::istringstream in(longLine + "\nshort\n130\n");
    char title[81];
    ASSERT_EQ(ReadTitleLine(in, title, 80), ReadStatus::kOk);
    EXPECT_EQ(std::string(title), longLine.substr(0, 80));
    ASSERT_EQ(ReadTitleLine(in, title, 80), ReadStatus::kOk);
    EXPECT_EQ(std::string(title), "short" + std::string(75, ' '));
    int next = 0;
    ASSERT_EQ(ReadInteger(in, next), ReadStatus::kOk);
    EXPECT_EQ(next, 130);
    EXPECT_EQ(ReadTitleLine(in, title, 80), ReadStatus::kEndOfInput);
}

}  // namespace
