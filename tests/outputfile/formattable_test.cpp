// SPDX-License-Identifier: GPL-2.0-or-later
// The one rule by which a file name's extension picks its format, and the lists a family of
// formats gives its help and its errors.
#include <gtest/gtest.h>

#include "outputfile/formattable.h"

namespace {

TEST(ExtensionOf, IsTheLastNamesOwnExtensionInLowerCase) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"a.pdf", "pdf"},
        {"A.PDF", "pdf"},
        {"out/M20.Svg", "svg"},
        {"./x.png", "png"},
        {"../x.png", "png"},
        {"a.tar.gz", "gz"},
        {"\xff\xfe.PNG", "png"},       // bytes that are no text of the locale
        {"\xc3\x89.PDF", "pdf"},       // only ASCII letters are lowered
        {"a.P\xc3\x89", "p\xc3\x89"},  // the same inside the extension
        {".pdf", ""},                  // only an extension: no file of its own
        {"out/.pdf", ""},
        {"out.d/file", ""},  // the dot is the folder's
        {"file", ""},
        {"file.", ""},
        {"", ""},
        {"out/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtensionOf(c.path), c.extension);
    }
}

enum class Fruit { kApple, kPear, kPlum };
constexpr FormatEntry<Fruit> kFruits[] = {
    {Fruit::kApple, "apple", "red"},
    {Fruit::kPear, "pear", ""},
    {Fruit::kPlum, "plum", "blue, ripe"},
};

TEST(FormatTable, FindsTheFormatOfTheExtensionAndListsTheFamily) {
    EXPECT_EQ(FindFormat<Fruit>(kFruits, "x.PEAR"), Fruit::kPear);
    EXPECT_EQ(FindFormat<Fruit>(kFruits, "dir/x.plum"), Fruit::kPlum);
    EXPECT_EQ(FindFormat<Fruit>(kFruits, ".apple"), std::nullopt);
    EXPECT_EQ(FindFormat<Fruit>(kFruits, "x.fig"), std::nullopt);
    for (const char* name : {"plum", "PLUM", ".plum"}) {
        EXPECT_EQ(FindFormatNamed<Fruit>(kFruits, name), Fruit::kPlum) << name;
    }
    for (const char* name : {"", ".", "x.plum", "a/plum", "..plum", "plu"}) {
        EXPECT_EQ(FindFormatNamed<Fruit>(kFruits, name), std::nullopt) << name;
    }
    EXPECT_EQ(ExtensionList<Fruit>(kFruits), ".apple, .pear or .plum");
    EXPECT_EQ(ExtensionList<Fruit>(kFruits, ListStyle::kWithNotes),
              ".apple (red), .pear, or .plum (blue, ripe)");
    EXPECT_EQ(ExtensionList<Fruit>(kFruits, ListStyle::kNames), "apple, pear or plum");
    EXPECT_EQ(ExtensionList<Fruit>(std::span(kFruits, 1)), ".apple");
    EXPECT_EQ(ExtensionList<Fruit>(std::span(kFruits, 2)), ".apple or .pear");
}

}  // namespace
