// SPDX-License-Identifier: GPL-2.0-or-later
// Reading one field and one record into a display item.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "displayfile/records.h"
#include "streams.h"
#include "zorvix/phitem.h"

namespace {

struct ArgCase {
    const char* name;
    std::string input;
    int consumed;  // 0: the field is not complete
    int value;     // what arg holds afterwards; untouched fields keep -999
};

void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.name; }

class ReadArg : public testing::TestWithParam<ArgCase> {};

TEST_P(ReadArg, ConsumesUpToTheEndingBlank) {
    const ArgCase& c = GetParam();
    std::string buf = c.input;
    int arg = -999;
    EXPECT_EQ(phItem::readArg(buf.data(), &arg), c.consumed);
    EXPECT_EQ(arg, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ReadArg,
    testing::Values(ArgCase{"Plain", "12 ", 2, 12},
                    ArgCase{"LeadingWhiteSpace", " \t\n\v\f\r7 9 ", 7, 7},
                    ArgCase{"Negative", "-45 ", 3, -45}, ArgCase{"PlusSign", "+8 ", 2, 8},
                    ArgCase{"NoDigitsReadsZero", "abc ", 3, 0},
                    ArgCase{"SignAloneReadsZero", "- ", 1, 0},
                    ArgCase{"DigitsStopAtOtherCharacters", "12ab ", 4, 12},
                    ArgCase{"TabDoesNotEndAField", "5\t6 ", 3, 5},
                    ArgCase{"OverflowWrapsWithoutFault", "4294967297 ", 10, 1},
                    ArgCase{"NoBlankYet", "123", 0, -999},
                    ArgCase{"OnlyWhiteSpace", " \t ", 0, -999}, ArgCase{"Empty", "", 0, -999}),
    [](const testing::TestParamInfo<ArgCase>& info) { return std::string(info.param.name); });

struct RecordCase {
    const char* name;
    std::string input;
    int consumed;      // 0: the record is not complete
    std::string item;  // Describe() of the item when complete
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class SetRecord : public testing::TestWithParam<RecordCase> {};

TEST_P(SetRecord, ParsesOneRecord) {
    const RecordCase& c = GetParam();
    std::string buf = c.input;
    phItem item;
    ASSERT_EQ(item.Set(buf.data()), c.consumed);
    if (c.consumed > 0) {
        EXPECT_EQ(Describe(item), c.item);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, SetRecord,
    testing::Values(
        RecordCase{"Open", "0 0 8 1 28 ", 3, "0()"},
        RecordCase{"Line", "2 4 5 10 50 100 ", 15, "2(5,10,50,100)"},
        RecordCase{"CountAboveFiveReadsFive", "2 7 1 2 3 4 5 6 7 ", 13, "2(1,2,3,4,5)"},
        RecordCase{"TextEndsAfterLengthBytes", "3 4 120 80 3 M2012 0 ", 16, "3(120,80,3)'M20'"},
        RecordCase{"EmptyText", "3 4 7 8 0 14 2 1 1 ", 10, "3(7,8,0)"},
        RecordCase{"TextOfBlanksAndDigits", "3 4 1 2 5   1 214 2 0 0 ", 15, "3(1,2,5)'  1 2'"},
        RecordCase{"FontName", "9 2 5 Arial", 11, "9(5)'Arial'"},
        RecordCase{"IncompleteLastField", "15 2 300 5", 0, ""},
        RecordCase{"IncompleteText", "3 4 1 2 5 ab", 0, ""},
        RecordCase{"IncompleteCount", "4", 0, ""},
        RecordCase{"NegativeCountIsZero", "2 -3 5 ", 4, "2()"},
        RecordCase{"NegativeTextLengthIsZero", "3 4 1 2 -5 ab", 11, "3(1,2,-5)"},
        RecordCase{"TextRecordWithCountOneHasNoText", "3 1 14 2 0 0 ", 3, "3()"},
        RecordCase{"FontRecordWithCountZeroHasNoText", "9 0 Arial", 3, "9()"}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(SetRecord, TextLongerThan255BytesKeeps255AndConsumesAll) {
    std::string buf = "3 4 1 2 300 " + std::string(300, 'a') + "6 1 2 ";
    phItem item;
    EXPECT_EQ(item.Set(buf.data()), 12 + 300);
    EXPECT_EQ(item.Text(), std::string(255, 'a'));
}

TEST(SetRecord, RecordWithoutTextDropsTheTextOfAnEarlierOne) {
    std::string text = "3 4 1 2 3 M20";
    std::string line = "14 2 5 6 ";
    phItem item;
    ASSERT_GT(item.Set(text.data()), 0);
    ASSERT_GT(item.Set(line.data()), 0);
    EXPECT_EQ(Describe(item), "14(5,6)");
}

// The item keeps slots the record does not carry; a copy takes only the counted ones,
// an assignment all five.
TEST(PhItemValue, CopyTakesCountedArgumentsAssignmentTakesAll) {
    std::string line = "2 4 1 2 3 4 ";
    std::string width = "6 1 9 ";
    phItem item;
    ASSERT_GT(item.Set(line.data()), 0);
    ASSERT_GT(item.Set(width.data()), 0);
    const phItem copy(item);
    phItem assigned;
    assigned = item;
    EXPECT_EQ(copy.Arg(1), 0);
    EXPECT_EQ(assigned.Arg(1), 2);
    EXPECT_EQ(copy, item);
    EXPECT_EQ(assigned, item);
}

// Set keeps the slots a record does not carry; SetAll takes all five from the record, and
// replaces a text the slot held before, as a reused list slot needs.
TEST(PhItemValue, SetAllTakesEverySlotOfTheRecord) {
    displayfile::Record record;
    record.code = displayfile::LINE_WIDTH;
    record.count = 1;
    const int values[] = {9, 8, 7, 6, 5};
    std::copy(std::begin(values), std::end(values), record.args);
    const int old[] = {1, 2, 3, 4, 5};
    phItem kept(displayfile::TEXT, 5, old, "old text");
    phItem taken = kept;
    kept.Set(record);
    taken.SetAll(record);
    EXPECT_EQ(kept, taken);
    EXPECT_EQ(taken, kept);
    EXPECT_EQ(kept.Arg(1), 2);
    for (int i = 0; i < displayfile::kMaxArgs; ++i) EXPECT_EQ(taken.Arg(i), values[i]) << i;
    EXPECT_EQ(taken.Text(), "");
    record.code = displayfile::TEXT;
    record.text = "M20";
    taken.SetAll(record);
    EXPECT_EQ(taken.Text(), "M20");
}

TEST(PhItemValue, EqualityCountsTheLeftItemsArguments) {
    const int fewer[] = {1};
    const int more[] = {1, 2, 3};
    const phItem one(displayfile::LINE, 1, fewer, "");
    const phItem three(displayfile::LINE, 3, more, "");
    EXPECT_TRUE(one == three);
    EXPECT_FALSE(three == one);
    EXPECT_FALSE(phItem(displayfile::TEXT, 1, fewer, "a") ==
                 phItem(displayfile::TEXT, 1, fewer, "b"));
}

TEST(PhItemValue, ConstructionCutsTheCountToFive) {
    const int values[] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(phItem(displayfile::LINE, 7, values, "").ArgCount(), 5);
    EXPECT_EQ(phItem(displayfile::LINE, -1, values, "").ArgCount(), 0);
}

}  // namespace
