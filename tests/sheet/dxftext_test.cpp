// SPDX-License-Identifier: GPL-2.0-or-later
// Texts for CAD fonts: DXF's codes, plain stand-ins for what the fonts lack, escapes for the rest;
// and a dimension's text, which names the measured value wherever it writes it.
#include <gtest/gtest.h>

#include <string>

#include "sheet/dxftext.h"

namespace {

struct TextCase {
    const char* name;
    const char* utf8;
    const char* dxf;
};

constexpr TextCase kTexts[] = {
    {"ascii", "Dimensions in mm", "Dimensions in mm"},
    {"ellipsis", "Stud bolt DIN 2509 M48 \u2026", "Stud bolt DIN 2509 M48 ..."},
    {"en dash", "M20 \u00D7 2.5 \u2013 6g", "M20 \\U+00D7 2.5 - 6g"},
    {"em dash", "a \u2014 b", "a - b"},
    {"diameter", "\u230020", "%%c20"},
    {"empty set as diameter", "\u220520", "%%c20"},
    {"degree", "30\u00B0", "30%%d"},
    {"plus minus", "\u00B10.1", "%%p0.1"},
    {"multiplication", "M20 \u00D7 110", "M20 \\U+00D7 110"},
    {"latin letter", "Vija\u010Dni", "Vija\\U+010Dni"},
    {"beyond the plane", "\U0001F529", "\\U+1F529"},
};

TEST(DxfText, GivesWhatCadFontsDraw) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DxfText(c.utf8), c.dxf);
    }
}

TEST(DxfText, IsCutBetweenWholeCharactersToWhatALineHolds) {
    const std::string a(kDxfValueBytes - 7, 'a');  // room left for one escape exactly
    const struct {
        const char* name;
        std::string utf8;
        std::string dxf;
    } cases[] = {
        {"as long as a line holds", std::string(kDxfValueBytes, 'x'),
         std::string(kDxfValueBytes, 'x')},
        {"one byte longer", std::string(kDxfValueBytes + 1, 'x'), std::string(kDxfValueBytes, 'x')},
        {"an escape that just fits", a + "\u010D", a + "\\U+010D"},
        {"an escape one byte too long", a + "b\u010D", a + "b"},
        {"a code that would pass the end", a + "bcdef\u00B0", a + "bcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DxfText(c.utf8), c.dxf);
    }
}

struct DimensionCase {
    const char* name;
    const char* written;
    double measured;
    const char* dxf;
};

constexpr DimensionCase kDimensions[] = {
    {"whole value", "34", 34.0, "<>"},
    {"decimal value", "27.7", 27.7, "<>"},
    {"value of a float", "27.7", 27.700000762939453, "<>"},
    {"prefixed", "M20", 20.0, "M<>"},
    {"diameter sign", "\u230020", 20.0, "%%c<>"},
    {"suffixed", "34 h", 34.0, "<> h"},
    {"another value", "34", 34.5, "34"},
    {"value within a longer number", "120", 20.0, "120"},
    {"value as decimals of a number", "M1.20", 20.0, "M1.20"},
    {"more decimals than shown", "18.333", 18.333, "18.333"},
    {"no value", "", 5.0, " "},
};

TEST(DimensionText, NamesTheMeasuredValueOnlyWhereItIsWritten) {
    for (const DimensionCase& c : kDimensions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DimensionText(c.written, c.measured), c.dxf);
    }
}

}  // namespace
