// SPDX-License-Identifier: GPL-2.0-or-later
// The parts list's mass column: three significant figures, trailing zeros kept, nothing for a
// mass not known.
#include <gtest/gtest.h>

#include "sheet/partslist.h"

namespace {

TEST(PartsList, MassesHaveThreeSignificantFigures) {
    const struct {
        double kg;
        const char* text;
    } cases[] = {
        {0.0574, "0.0574"}, {0.34449, "0.344"}, {0.34451, "0.345"},
        {1.2, "1.20"},      {0.99951, "1.00"},  {12.345, "12.3"},
        {100.4, "100"},     {0.0, ""},          {-1.0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MassText(c.kg), c.text) << c.kg;
}

}  // namespace
