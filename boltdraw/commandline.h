// boltdraw's command line: the drawing and sheet commands, help and version.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class CommandKind { kDrawing, kSheet, kHelp, kVersion };

struct Command {
    CommandKind kind = CommandKind::kHelp;
    int size = 0;  // 1 to 12, for the drawing
    std::vector<std::string> outputs;
};

inline constexpr char kUsage[] =
    "usage: boltdraw [--drawing SIZE OUT... | --sheet OUT... | --help | --version]";

// The arguments after the program's name; nullopt, with what is wrong, on a usage error.
std::optional<Command> ParseCommandLine(const std::vector<std::string>& args, std::string& problem);

// M12 ... M48 in any case, or 1 ... 12; 0 for anything else.
int ParseSize(const std::string& text);
