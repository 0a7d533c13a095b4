// SPDX-License-Identifier: GPL-2.0-or-later
// The drawings' format table against what the man page and the help say of the formats.
#include <gtest/gtest.h>

#include <fstream>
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

// The format that a line ".B .png", ".BR .pdf ," or ".BR csv ." sets in bold; empty for
// another line. With dotted, only a name written with its dot counts.
std::string BoldFormat(const std::string& line, bool dotted) {
    std::string rest;
    if (line.starts_with(".B ")) rest = line.substr(3);
    if (line.starts_with(".BR ")) rest = line.substr(4);
    if (dotted != rest.starts_with('.')) return "";
    if (dotted) rest = rest.substr(1);
    const size_t end = rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789");
    return rest.substr(0, end);
}

// The formats that boltdraw(1) names in bold from the line that holds marker to the end of
// its paragraph, in order.
std::vector<std::string> ManPageFormats(const std::string& marker, bool dotted) {
    std::ifstream page(std::string(BOLTDRAW_SOURCE_DIR) + "/packaging/man/boltdraw.1");
    std::vector<std::string> formats;
    bool inList = false;
    for (std::string line; std::getline(page, line);) {
        if (inList && (line.starts_with(".TP") || line.starts_with(".PP"))) break;
        if (line.find(marker) != std::string::npos) inList = true;
        const std::string format = inList ? BoldFormat(line, dotted) : "";
        if (!format.empty()) formats.push_back(format);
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
