// SPDX-License-Identifier: GPL-2.0-or-later
// The cache of answers keeps to its budget and drops the least recently used first.
#include <gtest/gtest.h>

#include <string>

#include "server/resultcache.h"

namespace {

std::shared_ptr<const std::string> Value(const char* text) {
    return std::make_shared<const std::string>(text);
}

TEST(ResultCache, DropsTheLeastRecentlyUsedToKeepItsBudget) {
    ResultCache<std::string> cache(30);
    cache.Insert("a", Value("a"), 10);
    cache.Insert("b", Value("b"), 10);
    cache.Insert("c", Value("c"), 10);
    ASSERT_TRUE(cache.Find("a"));  // a is now the most recent
    cache.Insert("d", Value("d"), 10);
    EXPECT_TRUE(cache.Find("a"));
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_TRUE(cache.Find("c"));
    EXPECT_EQ(*cache.Find("d"), "d");
    EXPECT_EQ(cache.Used(), 30u);
}

TEST(ResultCache, KeepsNothingLargerThanItsBudget) {
    ResultCache<std::string> cache(30);
    cache.Insert("a", Value("a"), 10);
    cache.Insert("huge", Value("huge"), 31);
    EXPECT_FALSE(cache.Find("huge"));
    EXPECT_TRUE(cache.Find("a"));
    cache.Insert("a", Value("again"), 10);  // the first answer stays
    EXPECT_EQ(*cache.Find("a"), "a");
    EXPECT_EQ(cache.Used(), 10u);
}

}  // namespace
