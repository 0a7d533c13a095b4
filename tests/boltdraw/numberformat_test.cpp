// SPDX-License-Identifier: GPL-2.0-or-later
// The console form of view-mapping values, as the line writer shows it (one blank in front).
#include "boltdraw/numberformat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormatMappingValue, Forms) {
    const struct {
        float value;
        const char* line;
    } cases[] = {
        {0.5f, "  .5"},
        {1.0f, "  1."},
        {0.0f, "  0."},
        {-0.0f, "  0."},
        {-0.25f, " -.25"},
        {1.25f, "  1.25"},
        {-2.0f, " -2."},
        {0.04f, "  .0399999991"},  // nine significant digits of the single-precision value
        {1.52587890625e-4f, "  .000152587891"},   // 5 / 2^15: still positional at an exponent of -4
        {4.57763671875e-5f, "  4.57763672E-05"},  // 3 / 2^16: exponent form below -4
        {123456792.0f, "  123456792."},           // positional up to an exponent of 8
        {1e9f, "  1.E+09"},                       // exponent form from 9 on, point before the E
        {-34359738368.0f, " -3.43597384E+10"},    // -2^35
        {-30000001024.0f, " -3.0000001E+10"},     // trailing zeros dropped in exponent form too
        {std::numeric_limits<float>::infinity(), "  INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The line starts with one blank; compared without "..." + std::string, on which
        // g++ 12 warns falsely (-Wrestrict).
        ASSERT_EQ(c.line[0], ' ');
        EXPECT_EQ(FormatMappingValue(c.value), c.line + 1);
    }
}

}  // namespace
