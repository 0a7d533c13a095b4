// SPDX-License-Identifier: GPL-2.0-or-later
// Loading dimension records: small fixture files, each showing one layout or one defect, and
// the twelve dimension files the program ships with.
#include "boltdraw/dimensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "series/series.h"

namespace {

std::string Fixture(const char* name) { return std::string(BOLTDRAW_TEST_DIR "/fixtures/") + name; }

std::string Padded(const std::string& text) {
    return text + std::string(kTitleLength - text.size(), ' ');
}

void ExpectReferenceValues(const DimensionRecord& r) {
    EXPECT_EQ(r.pointcount, 130);
    EXPECT_EQ(r.runout, 5.0f);
    EXPECT_EQ(r.shanklength, 100);
    EXPECT_EQ(r.threadlength, 30.0f);
    EXPECT_EQ(r.diameter, 12.0f);
    EXPECT_EQ(r.blockwidth, 10.0f);
    EXPECT_EQ(r.blockheight, 20.0f);
}

struct LoadCase {
    const char* file;
    LoadStatus status;
};

const LoadCase kSameRecord[] = {
    {"reference.dat", LoadStatus::kOk},        {"comments.dat", LoadStatus::kOk},
    {"empty_lines.dat", LoadStatus::kOk},      {"dos_line_ends.dat", LoadStatus::kOk},
    {"fractional_shank.dat", LoadStatus::kOk},
};

const LoadCase kDefects[] = {
    {"seven_lines.dat", LoadStatus::kEndOfInput},
    {"title_only.dat", LoadStatus::kEndOfInput},
    {"empty.dat", LoadStatus::kEndOfInput},
    {"value_runs_into_unit.dat", LoadStatus::kMalformed},
    {"no_such_file.dat", LoadStatus::kCannotOpen},
};

TEST(LoadDimensions, LayoutsThatLoadTheReferenceRecord) {
    for (const LoadCase& c : kSameRecord) {
        SCOPED_TRACE(c.file);
        DimensionRecord record{};
        ASSERT_EQ(LoadDimensions(Fixture(c.file).c_str(), record), c.status);
        EXPECT_EQ(std::string(record.title), Padded("Reference bolt"));
        ExpectReferenceValues(record);
    }
}

TEST(LoadDimensions, LongTitleKeepsEightyCharactersAndTheValuesFollow) {
    DimensionRecord record{};
    ASSERT_EQ(LoadDimensions(Fixture("long_title.dat").c_str(), record), LoadStatus::kOk);
    EXPECT_EQ(std::string(record.title), "Reference bolt" + std::string(66, '-'));
    ExpectReferenceValues(record);
}

TEST(LoadDimensions, DefectsFailCleanly) {
    for (const LoadCase& c : kDefects) {
        SCOPED_TRACE(c.file);
        DimensionRecord record{};
        EXPECT_EQ(LoadDimensions(Fixture(c.file).c_str(), record), c.status);
    }
}

TEST(DimensionFileName, TwelveSevenCharacterNamesAndNothingElse) {
    EXPECT_EQ(DimensionFileName(0), nullptr);
    EXPECT_EQ(DimensionFileName(13), nullptr);
    EXPECT_STREQ(DimensionFileName(1), "M12.dat");
    EXPECT_STREQ(DimensionFileName(12), "M48.dat");
    for (int choice = 1; choice <= kBoltSizes; ++choice)
        EXPECT_EQ(std::string(DimensionFileName(choice)).size(), 7u);
}

// The dialogue keeps its twelve sizes however the series grows, and each is a size of it.
TEST(DialogueSize, EachOfTheTwelveIsASizeOfTheSeries) {
    for (int choice = 1; choice <= kBoltSizes; ++choice) {
        SCOPED_TRACE(choice);
        ASSERT_NE(DialogueSize(choice), nullptr);
        EXPECT_NE(FindSeriesSize(DialogueSize(choice)), nullptr);
    }
    EXPECT_EQ(DialogueSize(0), nullptr);
    EXPECT_EQ(DialogueSize(kBoltSizes + 1), nullptr);
}

// Every shipped file loads, holds 130 points, and its title names its size and the length
// 2b + n rounded to 5.
TEST(ShippedDimensionFiles, LoadAndNameTheirSizeAndLength) {
    for (int choice = 1; choice <= kBoltSizes; ++choice) {
        const std::string name = DimensionFileName(choice);
        SCOPED_TRACE(name);
        DimensionRecord r{};
        ASSERT_EQ(LoadDimensions((BOLTDRAW_SOURCE_DIR "/data/" + name).c_str(), r),
                  LoadStatus::kOk);
        EXPECT_EQ(r.pointcount, 130);
        const int length =
            5 * static_cast<int>(std::lround((2.0 * r.threadlength + r.shanklength) / 5.0));
        const std::string size = name.substr(0, 3);
        const std::string expected =
            "DIN 2509 stud bolt " + size + " x " + std::to_string(length) + ",";
        EXPECT_EQ(std::string(r.title).rfind(expected, 0), 0u) << r.title;
        EXPECT_EQ(r.diameter, std::stof(size.substr(1)));
        EXPECT_GT(r.blockheight, r.diameter);
    }
}

}  // namespace
