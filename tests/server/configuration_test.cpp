// SPDX-License-Identifier: GPL-2.0-or-later
// A query read as a drawing command: the values reach the command as the command line's options
// would, and equal configurations share one cache key whatever the query's spelling.
#include <gtest/gtest.h>

#include "server/configuration.h"

namespace {

Configuration Parse(const QueryParameters& query) {
    Configuration configuration;
    const std::optional<ParameterError> error = ParseConfiguration(query, configuration);
    EXPECT_FALSE(error) << error->parameter << ": " << error->message;
    return configuration;
}

TEST(ParseConfiguration, ValuesReachTheCommand) {
    const Configuration c = Parse({{"size", "m24"},
                                   {"length", "200"},
                                   {"nuts", "2"},
                                   {"thread", "modelled"},
                                   {"material", "8.8"},
                                   {"nut-class", "8"},
                                   {"owner", "--nuts"},  // a value, never an option
                                   {"number", "A=1 -"},
                                   {"date", "2026-12-25"},
                                   {"status", ""}});
    EXPECT_EQ(c.command.kind, CommandKind::kDrawing);
    EXPECT_EQ(c.command.size, 4);
    EXPECT_EQ(c.command.length, 200);
    EXPECT_EQ(c.command.nuts, 2);
    EXPECT_EQ(c.thread, "modelled");
    EXPECT_EQ(c.command.details.material, "8.8");
    EXPECT_EQ(c.command.details.nutClass, "8");
    EXPECT_EQ(c.command.details.owner, "--nuts");
    EXPECT_EQ(c.command.details.number, "A=1 -");
    EXPECT_EQ(c.command.details.date, "2026-12-25");
    EXPECT_EQ(c.command.details.status, "Draft");  // empty is not given
    EXPECT_TRUE(c.command.outputs.empty());
}

TEST(ParseConfiguration, OneKeyForOneConfiguration) {
    const std::string key = Parse({{"size", "M20"}, {"length", "140"}}).key;
    const struct {
        const char* name;
        QueryParameters query;
        bool same;
    } cases[] = {
        {"another order", {{"length", "140"}, {"size", "M20"}}, true},
        {"lower case", {{"size", "m20"}, {"length", "140"}}, true},
        {"by number", {{"size", "3"}, {"length", "140"}}, true},
        {"empty values", {{"size", "M20"}, {"length", "140"}, {"owner", ""}}, true},
        {"another length", {{"size", "M20"}, {"length", "141"}}, false},
        {"the file's length", {{"size", "M20"}}, false},
        {"a field", {{"size", "M20"}, {"length", "140"}, {"revision", "A"}}, false},
        {"a field's value in another",
         {{"size", "M20"}, {"length", "140"}, {"creator", "A"}},
         false},
        {"the thread, which is the model's alone",
         {{"size", "M20"}, {"length", "140"}, {"thread", "modelled"}},
         true},
    };
    std::string revision = Parse({{"size", "M20"}, {"length", "140"}, {"revision", "A"}}).key;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string other = Parse(c.query).key;
        EXPECT_EQ(other == key, c.same);
        if (std::string(c.name) == "a field's value in another") {
            EXPECT_NE(other, revision);
        }
    }
}

TEST(ParseConfiguration, TheModelsKeyHoldsOnlyWhatMakesTheModel) {
    const std::string key = Parse({{"size", "M20"}, {"length", "140"}}).modelKey;
    const struct {
        const char* name;
        QueryParameters query;
        bool same;
    } cases[] = {
        {"a title-block field", {{"size", "M20"}, {"length", "140"}, {"owner", "A"}}, true},
        {"the finish", {{"size", "M20"}, {"length", "140"}, {"finish", "zinc"}}, true},
        {"the thread", {{"size", "M20"}, {"length", "140"}, {"thread", "modelled"}}, false},
        {"the nuts", {{"size", "M20"}, {"length", "140"}, {"nuts", "2"}}, false},
        {"the material", {{"size", "M20"}, {"length", "140"}, {"material", "A4-80"}}, false},
        {"the nut class", {{"size", "M20"}, {"length", "140"}, {"nut-class", "8"}}, false},
        {"another length", {{"size", "M20"}, {"length", "141"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.query).modelKey == key, c.same);
    }
}

TEST(ParseConfiguration, ValueAtTheLimitIsTaken) {
    const std::string longest(kLongestValue, 'x');
    EXPECT_EQ(Parse({{"size", "M20"}, {"owner", longest}}).command.details.owner, longest);
    Configuration c;
    const std::optional<ParameterError> error =
        ParseConfiguration({{"size", "M20"}, {"owner", longest + "x"}}, c);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->parameter, "owner");
    // UTF-8 of four bytes, and the multiplication sign, pass.
    EXPECT_EQ(
        Parse({{"size", "M20"}, {"owner", "\xF0\x9F\x94\xA9 \xC3\x97"}}).command.details.owner,
        "\xF0\x9F\x94\xA9 \xC3\x97");
}

}  // namespace
