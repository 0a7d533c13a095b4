// boltdraw's command line: the drawing and sheet commands, help and version.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class CommandKind { kDrawing, kSheet, kHelp, kVersion };

struct Command {
    CommandKind kind = CommandKind::kHelp;
    int size = 0;              // 1 to 12, for the drawing
    std::string paper = "A3";  // the sheet's paper: A3, A2, A1 or A0
    std::vector<std::string> outputs;
};

inline constexpr char kUsage[] =
    "usage: boltdraw [--drawing SIZE OUT... | --sheet [--paper A3|A2|A1|A0] OUT... | --help | "
    "--version]";

// The arguments after the program's name; nullopt, with what is wrong, on a usage error.
std::optional<Command> ParseCommandLine(const std::vector<std::string>& args, std::string& problem);

// A3, A2, A1 or A0 in any case, as written upper case; empty for anything else (A4 cannot
// hold the table beside the title block).
std::string ParsePaper(const std::string& text);

// M12 ... M48 in any case, or 1 ... 12; 0 for anything else.
int ParseSize(const std::string& text);
