// SPDX-License-Identifier: GPL-2.0-or-later
// Result: a value or the reason there is none, returned as either from one function.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/result.h"

namespace {

Result<int> Half(int n) {
    if (n % 2 != 0) return Failure{std::to_string(n) + " is odd"};
    return n / 2;
}

TEST(Result, HoldsTheValueOrTheReason) {
    const Result<int> even = Half(8);
    ASSERT_TRUE(even);
    EXPECT_EQ(*even, 4);
    EXPECT_EQ(even.Reason(), "");
    const Result<int> odd = Half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Reason(), "7 is odd");
}

TEST(Result, MovesAValueThatCannotBeCopied) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    ASSERT_TRUE(made);
    const std::unique_ptr<int> taken = *std::move(made);
    EXPECT_EQ(*taken, 3);
    const Status done = Done{};
    EXPECT_TRUE(done);
    const Status failed = Failure{"no room"};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Reason(), "no room");
}

}  // namespace
