// SPDX-License-Identifier: GPL-2.0-or-later
// JSON strings stay valid JSON and valid UTF-8 whatever bytes they carry.
#include <gtest/gtest.h>

#include "server/json.h"

namespace {

TEST(JsonString, EscapesAndReplaces) {
    const struct {
        const char* name;
        std::string text;
        std::string json;
    } cases[] = {
        {"plain", "M20", "\"M20\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"controls", std::string("a\x01\n\x7f", 4), "\"a\\u0001\\u000a\\u007f\""},
        {"NUL", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"multiplication sign", "M20 \xC3\x97 140", "\"M20 \xC3\x97 140\""},
        {"four bytes", "\xF0\x9F\x94\xA9", "\"\xF0\x9F\x94\xA9\""},
        {"a stray byte", "a\xFFz", "\"a\xEF\xBF\xBDz\""},
        {"overlong slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"a surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"cut short", "\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

TEST(JsonError, NamesTheParameterWhenThereIsOne) {
    EXPECT_EQ(JsonError("--nuts needs 0, 1 or 2, not 3", "nuts"),
              "{\"parameter\":\"nuts\",\"error\":\"--nuts needs 0, 1 or 2, not 3\"}\n");
    EXPECT_EQ(JsonError("no such path"), "{\"error\":\"no such path\"}\n");
}

}  // namespace
