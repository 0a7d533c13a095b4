// SPDX-License-Identifier: GPL-2.0-or-later
// SOURCE_DATE_EPOCH as the outputs read it, and a PDF's creation date set to it in as many
// bytes as the writer's own date took, whatever zone that was written in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "outputfile/sourcedate.h"

namespace {

TEST(SourceDateEpoch, OnlyWholeSecondsUpToTheYear9999) {
    const struct {
        const char* value;  // nullptr: unset
        std::optional<std::time_t> seconds;
        bool refused;
    } cases[] = {
        {nullptr, std::nullopt, false},
        {"", std::nullopt, false},
        {"0", 0, false},
        {"1700000000", 1700000000, false},
        {"253402300799", 253402300799, false},  // 9999-12-31 23:59:59
        {"253402300800", std::nullopt, true},
        {"1700000000.5", std::nullopt, true},
        {"-1", std::nullopt, true},
        {" 1", std::nullopt, true},
        {"soon", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value) {
            setenv("SOURCE_DATE_EPOCH", c.value, 1);
        } else {
            unsetenv("SOURCE_DATE_EPOCH");
        }
        std::string problem;
        EXPECT_EQ(SourceDateEpoch(&problem), c.seconds);
        EXPECT_EQ(!problem.empty(), c.refused) << problem;
    }
}

TEST(SetPdfCreationDate, KeepsTheLengthAndMakesTheZoneUtc) {
    const struct {
        const char* name;
        std::string written;
        std::string set;  // empty: left as it was
    } cases[] = {
        {"UTC", "/CreationDate (D:20270103060417Z)", "/CreationDate (D:20231114221320Z)"},
        {"ahead, Qt", "/CreationDate (D:20270103113430+05'30')",
         "/CreationDate (D:20231114221320+00'00')"},
        {"behind, Qt", "/CreationDate (D:20270103010430-05'00')",
         "/CreationDate (D:20231114221320+00'00')"},
        {"ahead, cairo", "/CreationDate (D:20270103114412+05'30)",
         "/CreationDate (D:20231114221320+00'00)"},
        {"no date", "/Producer (x)", ""},
        {"too short", "/CreationDate (D:2027)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pdf = "%PDF-1.4\n" + c.written + "\nstartxref";
        EXPECT_EQ(SetPdfCreationDate(pdf, 1700000000), !c.set.empty());
        EXPECT_EQ(pdf, "%PDF-1.4\n" + (c.set.empty() ? c.written : c.set) + "\nstartxref");
    }
}

}  // namespace
