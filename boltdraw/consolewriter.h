// SPDX-License-Identifier: GPL-2.0-or-later
// The console's line discipline: every line is one blank, the text and a line end, written in
// one piece and flushed at once so that prompts show before the program waits for a reply.
#pragma once

#include <ostream>
#include <string_view>

class ConsoleWriter {
public:
    explicit ConsoleWriter(std::ostream& out) : out_(out) {}

    void Line(std::string_view text);              // one blank, text, line end; flushed
    void Lines(std::string_view text, int count);  // the same line count times

private:
    std::ostream& out_;
};
