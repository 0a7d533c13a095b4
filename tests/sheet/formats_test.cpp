// SPDX-License-Identifier: GPL-2.0-or-later
// The drawings' format table against what the man page and the help say of the formats.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "sheet/output.h"

namespace {

std::vector<std::string> TableExtensions() {
    std::vector<std::string> extensions;
    for (const FormatEntry<OutputFormat>& entry : kOutputFormats) {
        extensions.emplace_back(entry.extension);
    }
    return extensions;
}

// The formats that boltdraw(1) names in bold from the line that holds marker to the end of
// its paragraph, in order: ".B .png" as "png" with a dot, ".BR pdf ," as "pdf" without.
std::vector<std::string> ManPageFormats(const std::string& marker, bool dotted) {
    std::ifstream page(std::string(BOLTDRAW_SOURCE_DIR) + "/packaging/man/boltdraw.1");
    const std::regex format(dotted ? R"(^\.BR? \.([a-z0-9]+)\b.*)" : R"(^\.BR? ([a-z0-9]+)\b.*)");
    std::vector<std::string> formats;
    bool inList = false;
    for (std::string line; std::getline(page, line);) {
        if (inList && (line.starts_with(".TP") || line.starts_with(".PP"))) break;
        if (line.find(marker) != std::string::npos) inList = true;
        std::smatch match;
        if (inList && std::regex_match(line, match, format)) formats.push_back(match[1]);
    }
    return formats;
}

TEST(OutputFormats, TheManPageNamesEveryFormatOfTheTableInItsOrder) {
    EXPECT_EQ(ManPageFormats("picks its format:", true), TableExtensions());
    EXPECT_EQ(ManPageFormats(R"(\-\-format " FORMAT")", false), TableExtensions());
}

TEST(OutputFormats, EveryExtensionPicksItsFormatInAnyCase) {
    for (const FormatEntry<OutputFormat>& entry : kOutputFormats) {
        std::string upper = entry.extension;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        SCOPED_TRACE(upper);
        EXPECT_EQ(FormatOf(std::string("dir/M20.") + entry.extension), entry.format);
        EXPECT_EQ(FormatOf("M20." + upper), entry.format);
        EXPECT_EQ(FormatOf(std::string(".") + entry.extension), std::nullopt);
        EXPECT_EQ(FormatOf(std::string("dir/.") + entry.extension), std::nullopt);
    }
}

}  // namespace
