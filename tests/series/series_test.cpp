// SPDX-License-Identifier: GPL-2.0-or-later
// The series' rows checked against the standards' own values, so that a size added to the
// table with a wrong pitch or nut fails here, and the lookups the commands make.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "series/series.h"

namespace {

// ISO 261's coarse pitch and ISO 4032's width across flats for every size ISO 4032 holds.
struct Standard {
    double diameter;
    double pitch;
    double acrossFlats;
};
constexpr Standard kStandards[] = {
    {1.6, 0.35, 3.2}, {2, 0.4, 4},   {2.5, 0.45, 5}, {3, 0.5, 5.5}, {3.5, 0.6, 6},  {4, 0.7, 7},
    {5, 0.8, 8},      {6, 1, 10},    {8, 1.25, 13},  {10, 1.5, 16}, {12, 1.75, 18}, {14, 2, 21},
    {16, 2, 24},      {18, 2.5, 27}, {20, 2.5, 30},  {22, 2.5, 34}, {24, 3, 36},    {27, 3, 41},
    {30, 3.5, 46},    {33, 3.5, 50}, {36, 4, 55},    {39, 4, 60},   {42, 4.5, 65},  {45, 4.5, 70},
    {48, 5, 75},      {52, 5, 80},   {56, 5.5, 85},  {60, 5.5, 90}, {64, 6, 95},
};

const Standard* StandardOf(double diameter) {
    for (const Standard& s : kStandards) {
        if (s.diameter == diameter) return &s;
    }
    return nullptr;
}

TEST(Series, EveryRowHasTheStandardsPitchAndNut) {
    for (const SeriesSize& size : kSeries) {
        SCOPED_TRACE(size.designation);
        const Standard* standard = StandardOf(size.diameter);
        ASSERT_NE(standard, nullptr) << "d = " << size.diameter << " is no size of ISO 4032";
        EXPECT_EQ(size.pitch, standard->pitch);
        EXPECT_EQ(size.acrossFlats, standard->acrossFlats);
    }
}

TEST(Series, RowsAreInOrderOfDiameterEachNamedForIt) {
    ASSERT_GT(kSeriesSizes, 0);
    for (int i = 0; i < kSeriesSizes; ++i) {
        const SeriesSize& size = kSeries[i];
        SCOPED_TRACE(size.designation);
        char expected[16];
        std::snprintf(expected, sizeof expected, "M%g", size.diameter);
        EXPECT_STREQ(size.designation, expected);
        EXPECT_EQ(std::string(size.fileName), std::string(size.designation) + ".dat");
        if (i > 0) {
            EXPECT_LT(kSeries[i - 1].diameter, size.diameter);
        }
    }
}

TEST(Series, FindsEachSizeByItsDesignationInAnyCaseAndByItsDiameter) {
    for (const SeriesSize& size : kSeries) {
        SCOPED_TRACE(size.designation);
        std::string lower = size.designation;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindSeriesSize(size.designation), &size);
        EXPECT_EQ(FindSeriesSizeNoCase(lower), &size);
        EXPECT_EQ(FindSeriesSize(lower), nullptr);  // the tables' own lookup is exact
        EXPECT_EQ(SeriesSizeOf(size.diameter), &size);
    }
    for (const char* name : {"", "M", "M2O", "M20 ", " M20", "M200", "20"}) {
        EXPECT_EQ(FindSeriesSizeNoCase(name), nullptr) << '"' << name << '"';
    }
    EXPECT_EQ(SeriesSizeOf(22), nullptr);
}

}  // namespace
