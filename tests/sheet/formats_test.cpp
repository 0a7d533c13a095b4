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
        extensions.push_back(entry.extension);
    }
    return extensions;
}

// The extensions that boltdraw(1)'s sentence "The extension of each OUT picks its format:"
// names, in order, up to the end of that paragraph.
std::vector<std::string> ManPageExtensions() {
    std::ifstream page(std::string(BOLTDRAW_SOURCE_DIR) + "/packaging/man/boltdraw.1");
    const std::regex extension(R"(^\.BR? \.([a-z0-9]+)\b.*)");
    std::vector<std::string> extensions;
    bool inList = false;
    for (std::string line; std::getline(page, line);) {
        if (line.find("picks its format:") != std::string::npos) inList = true;
        if (inList && (line.starts_with(".TP") || line.starts_with(".PP"))) break;
        std::smatch match;
        if (inList && std::regex_match(line, match, extension)) extensions.push_back(match[1]);
    }
    return extensions;
}

TEST(OutputFormats, TheManPageNamesEveryFormatOfTheTableInItsOrder) {
    EXPECT_EQ(ManPageExtensions(), TableExtensions());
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
