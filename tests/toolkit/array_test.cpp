// SPDX-License-Identifier: GPL-2.0-or-later
// The growable array that holds the display list.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/array.h"

namespace {

void Collect(int& item, void* out) { static_cast<std::vector<int>*>(out)->push_back(item); }

TEST(TArrayAsVector, StartsEmptyWithDefaultSlotsFromLowerToUpper) {
    TArrayAsVector<int> array(1000, 0, 100);
    EXPECT_EQ(array.GetItemsInContainer(), 0u);
    EXPECT_EQ(array[1000], 0);
}

TEST(TArrayAsVector, AddingPastTheRoomKeepsEveryItemInOrder) {
    TArrayAsVector<int> array(10, 0, 3);
    for (int i = 0; i < 5000; ++i) array.Add(i);
    ASSERT_EQ(array.GetItemsInContainer(), 5000u);
    std::vector<int> seen;
    array.ForEach(Collect, &seen);
    ASSERT_EQ(seen.size(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(seen[i], i);
}

TEST(TArrayAsVector, FlushKeepsTheSlotsAndLaterAddsOverwriteThem) {
    TArrayAsVector<int> array(1000, 0, 100);
    array.Add(7);
    array.Add(8);
    array.Flush();
    EXPECT_EQ(array.GetItemsInContainer(), 0u);
    EXPECT_EQ(array[1], 8);
    array.Add(9);
    std::vector<int> seen;
    array.ForEach(Collect, &seen);
    EXPECT_EQ(seen, std::vector<int>{9});
}

// A slot handed out is counted at once, holds what a flushed item left, and the array grows
// for it as for an add.
TEST(TArrayAsVector, AddSlotCountsTheNextSlotAndGrowsForIt) {
    TArrayAsVector<int> array(1, 0, 1);
    array.Add(7);
    array.Flush();
    int& reused = array.AddSlot();
    EXPECT_EQ(reused, 7);
    reused = 1;
    for (int i = 2; i <= 100; ++i) array.AddSlot() = i;
    std::vector<int> seen;
    array.ForEach(Collect, &seen);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(seen[i], i + 1);
}

TEST(TArrayAsVector, DegenerateBoundsStillGrow) {
    TArrayAsVector<int> array(-5, 0, 0);
    for (int i = 0; i < 10; ++i) array.Add(i);
    EXPECT_EQ(array.GetItemsInContainer(), 10u);
    EXPECT_EQ(array[9], 9);
}

}  // namespace
