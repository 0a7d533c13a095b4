// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/consolewriter.h"

#include <string>

void ConsoleWriter::Line(std::string_view text) {
    std::string whole;
    whole.reserve(text.size() + 2);
    whole += ' ';
    whole += text;
    whole += '\n';
    out_.write(whole.data(), static_cast<std::streamsize>(whole.size()));
    out_.flush();
}

void ConsoleWriter::Lines(std::string_view text, int count) {
    for (int i = 0; i < count; ++i) Line(text);
}
