// SPDX-License-Identifier: GPL-2.0-or-later
// The stud of a dimension file: the values that cannot make a bolt refused with the value and
// the reason, and the range of lengths a size may have.
#include <gtest/gtest.h>

#include <cmath>

#include "sheet/stud.h"
#include "sizes.h"

namespace {

TEST(MakeStud, RefusesValuesThatCannotMakeABolt) {
    const std::string noThread = ": not a thread of " + SeriesSpan(" to ");  // M12 to M48
    const struct {
        const char* name;
        void (*change)(DimensionRecord&);
        std::string problem;
    } cases[] = {
        {"negative thread", [](DimensionRecord& r) { r.threadlength = -5; },
         "b = -5: the thread length must be more than 0"},
        {"no diameter", [](DimensionRecord& r) { r.diameter = 0; }, "d = 0" + noThread},
        {"a diameter of no table", [](DimensionRecord& r) { r.diameter = 22; },
         "d = 22" + noThread},
        {"all zeros", [](DimensionRecord& r) { r = DimensionRecord{}; }, "d = 0" + noThread},
        {"negative run-out", [](DimensionRecord& r) { r.runout = -1; },
         "r = -1: the run-out cannot be negative"},
        {"no nut height", [](DimensionRecord& r) { r.blockwidth = 0; },
         "w = 0: the nut's height must be more than 0"},
        {"thread shorter than the nut", [](DimensionRecord& r) { r.threadlength = 20; },
         "b = 20: the thread must carry the nut and 5 beyond it (23)"},
        {"shank without room for the run-outs", [](DimensionRecord& r) { r.shanklength = 12; },
         "n = 12: the shank must hold both run-outs (2r = 12.6)"},
        {"negative shank", [](DimensionRecord& r) { r.shanklength = -40; },
         "n = -40: the shank must hold both run-outs (2r = 12.6)"},
        {"too long", [](DimensionRecord& r) { r.shanklength = 5000; },
         "n = 5000: the stud would be longer than 15 d (300)"},
        {"not a number", [](DimensionRecord& r) { r.diameter = NAN; },
         "a dimension value is not a finite number"},
        {"infinite", [](DimensionRecord& r) { r.blockheight = INFINITY; },
         "a dimension value is not a finite number"},
        {"minus infinite", [](DimensionRecord& r) { r.runout = -INFINITY; },
         "a dimension value is not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoltSize size = ReadSize(3);
        c.change(size.record);
        std::string problem;
        EXPECT_FALSE(MakeStud(size, 0.0, 1, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(MakeStud, TakesTheLengthAskedForOrTheFilesOwn) {
    std::string problem;
    const std::optional<Stud> own = MakeStud(ReadSize(3), 0.0, 1, problem);
    ASSERT_TRUE(own) << problem;
    EXPECT_EQ(own->length, 110.0);
    EXPECT_EQ(FullDesignation(*own), "M20 \u00D7 110");
    const std::optional<Stud> longer = MakeStud(ReadSize(3), 140.0, 2, problem);
    ASSERT_TRUE(longer) << problem;
    EXPECT_EQ(longer->length, 140.0);
    EXPECT_EQ(longer->nuts, 2);
    EXPECT_EQ(FullDesignation(*longer), "M20 \u00D7 140");
}

TEST(LengthRange, RunsFromBothThreadsWithTheirRunOutsToFifteenDiameters) {
    const struct {
        int choice;
        int least;
        int most;
    } cases[] = {{1, 55, 180}, {3, 81, 300}, {8, 130, 540}, {12, 153, 720}};
    for (const auto& c : cases) {
        const BoltSize size = ReadSize(c.choice);
        SCOPED_TRACE(size.designation);
        const LengthRange range = LengthRangeOf(size.record);
        EXPECT_EQ(range.least, c.least);
        EXPECT_EQ(range.most, c.most);
        // Every file's own length lies in its range.
        const double own = 2.0 * size.record.threadlength + size.record.shanklength;
        EXPECT_GE(own, range.least);
        EXPECT_LE(own, range.most);
    }
}

TEST(Series, EverySizeHasItsDimensionFileOfItsDiameterAndMakesAStudOfEveryLength) {
    for (int number = 1; number <= kSeriesSizes; ++number) {
        const SeriesSize& row = kSeries[number - 1];
        SCOPED_TRACE(row.designation);
        const BoltSize size = ReadSize(number);
        ASSERT_EQ(size.designation, row.designation) << "data/" << row.fileName << " is unreadable";
        EXPECT_EQ(size.record.diameter, row.diameter);
        const LengthRange range = LengthRangeOf(size.record);
        for (const double length : {0.0, double(range.least), double(range.most)}) {
            std::string problem;
            const std::optional<Stud> stud = MakeStud(size, length, 2, problem);
            ASSERT_TRUE(stud) << length << ": " << problem;
            EXPECT_EQ(stud->pitch, row.pitch);
            EXPECT_EQ(stud->acrossFlats, row.acrossFlats);
        }
    }
}

}  // namespace
