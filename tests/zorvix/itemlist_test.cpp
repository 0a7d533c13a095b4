// SPDX-License-Identifier: GPL-2.0-or-later
// The display list's packed storage: every item comes back as it went in, across chunks,
// and the storage neither moves nor grows beyond its packed size.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "zorvix/itemlist.h"

namespace {

struct ItemCase {
    const char* name;
    int code, count;
    std::vector<int> args;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

// Pads the arguments with zeros to five, so the pointer handed over has five readable integers
// even when the case lists none.
phItem Make(const ItemCase& c) {
    std::vector<int> args = c.args;
    args.resize(5);
    return phItem(c.code, c.count, args.data(), c.text.c_str());
}

// Arguments past the count must read as 0, so leftovers from a neighbouring item show up. Equality
// is checked in both directions because the operator could treat its two sides differently.
void ExpectSame(const phItem& got, const phItem& want) {
    EXPECT_EQ(got.GetFunc(), want.GetFunc());
    EXPECT_EQ(got.ArgCount(), want.ArgCount());
    for (int i = 0; i < want.ArgCount(); ++i) EXPECT_EQ(got.Arg(i), want.Arg(i)) << i;
    for (int i = want.ArgCount(); i < 5; ++i) EXPECT_EQ(got.Arg(i), 0) << i;
    EXPECT_EQ(got.Text(), want.Text());
    EXPECT_TRUE(got == want);
    EXPECT_TRUE(want == got);
}

// The codes include both ends of int and of the signed 16-bit range. In the three-argument text
// cases the third argument is the text's length in bytes: the last one has three two-byte
// characters, hence 6.
const ItemCase kItems[] = {
    {"Line", 2, 4, {1, -2, INT_MAX, INT_MIN}, ""},
    {"NoArguments", 16, 0, {}, ""},
    {"FiveArguments", 13, 5, {1, 2, 3, 4, 5}, ""},
    {"Text", 3, 3, {100, 50, 3}, "M20"},
    {"TextOf255Bytes", 3, 3, {0, 0, 255}, std::string(255, 'x')},
    {"TextWithFourIntegers", 3, 4, {1, 2, 3, 2}, "ab"},
    {"Font", 9, 1, {5}, "Arial"},
    {"TextOnAnotherCode", 77, 1, {1}, "odd"},
    {"LargestInlineCode", 32767, 1, {7}, ""},
    {"SmallestCode", INT_MIN, 2, {1, 2}, ""},
    {"LargestCode", INT_MAX, 1, {3}, "t"},
    {"CodeJustOutOfLine", -32768, 0, {}, ""},
    {"Utf8Text", 3, 3, {0, 0, 6}, "\xc4\x8c\xc5\xa1\xc5\xbe"},
};

class ItemList : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemList, GivesBackEachItemAsItWasAdded) {
    TArrayAsVector<phItem> list(1000, 0, 100);
    const phItem want = Make(GetParam());
    // The tested item sits between two others, so a wrong offset or length would also disturb what
    // is read after it.
    list.Add(phItem(2, 4, std::vector<int>{1, 2, 3, 4}.data(), ""));
    list.Add(want);
    list.Add(phItem(3, 3, std::vector<int>{1, 2, 1}.data(), "z"));
    ASSERT_EQ(list.GetItemsInContainer(), 3u);
    ExpectSame(list[1], want);
    std::vector<phItem> visited;
    list.ForEach(
        [](phItem& item, void* to) { static_cast<std::vector<phItem>*>(to)->push_back(item); },
        &visited);
    ASSERT_EQ(visited.size(), 3u);
    ExpectSame(visited[1], want);
    EXPECT_EQ(visited[2].Text(), "z");
}

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemList, testing::ValuesIn(kItems),
                         [](const testing::TestParamInfo<ItemCase>& info) {
                             return std::string(info.param.name);
                         });

// The i-th item of a long list of every kind in turn.
phItem Nth(int i) {
    // Cycles through the 13 cases: i = 16 picks index 3, giving the text "M2016" and a first
    // argument of 16.
    const ItemCase& c = kItems[static_cast<std::size_t>(i) % std::size(kItems)];
    std::vector<int> args = c.args;
    args.resize(5);
    args[0] = i;
    // A count of 0 is raised to 1 so that the index in args[0] belongs to the item. The temporary
    // string lives until the full return expression ends, so its pointer stays valid during
    // construction.
    return phItem(c.code, c.count == 0 ? 1 : c.count, args.data(),
                  c.text.empty() ? "" : (c.text + std::to_string(i)).c_str());
}

TEST(ItemListStorage, KeepsOrderAcrossChunksWhateverIsReadFrom) {
    TArrayAsVector<phItem> list(1000, 0, 100);
    constexpr int kCount = 100000;  // several chunks of items, texts and codes
    for (int i = 0; i < kCount; ++i) list.Add(Nth(i));
    ASSERT_EQ(list.GetItemsInContainer(), std::size_t{kCount});
    for (int i : {0, 1, 16383, 16384, 16385, 50000, kCount - 1}) {
        SCOPED_TRACE(i);
        ExpectSame(list[static_cast<std::size_t>(i)], Nth(i));
    }
    // Starts at the first visited index and ends at kCount only if the callback ran exactly 80000
    // times, the end being exclusive.
    int seen = 20000;
    list.Visit(20000, kCount, [&](phItem& item, const TPackedItem& packed) {
        EXPECT_TRUE(item == Nth(seen)) << seen;
        EXPECT_EQ(packed.args[0], seen);
        ++seen;
    });
    EXPECT_EQ(seen, kCount);
}

TEST(ItemListStorage, ItemsNeverMoveAndFlushKeepsTheStorage) {
    TArrayAsVector<phItem> list(1000, 0, 100);
    list.Add(Nth(0));
    const TPackedItem* first = &list.Packed(0);
    for (int i = 1; i < 200000; ++i) list.Add(Nth(i));
    EXPECT_EQ(&list.Packed(0), first) << "an item moved as the list grew";
    // Measured when full, so refilling with the same 200000 items must reuse the storage to match.
    const std::size_t held = list.StorageBytes();
    list.Flush();
    EXPECT_EQ(list.GetItemsInContainer(), 0u);
    for (int i = 0; i < 200000; ++i) list.Add(Nth(i));
    EXPECT_EQ(list.StorageBytes(), held);
    EXPECT_EQ(&list.Packed(0), first);
    ExpectSame(list[199999], Nth(199999));
}

TEST(ItemListStorage, ALineTakesTwentyFourBytes) {
    TArrayAsVector<phItem> list(1000, 0, 100);
    constexpr int kLines = 1000000;
    const int args[] = {1, 2, 3, 4};
    for (int i = 0; i < kLines; ++i) list.Add(phItem(2, 4, args, ""));
    // For a million lines the limit is 24,500,000 bytes, which leaves half a byte per line for
    // overhead beyond 24.
    EXPECT_LE(double(list.StorageBytes()) / kLines, 24.5);
}

}  // namespace
