// SPDX-License-Identifier: GPL-2.0-or-later
// boltdraw's command line: the drawing and sheet commands with their options, help and version.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "model/model.h"
#include "sheet/details.h"
#include "sheet/output.h"

enum class CommandKind { kDrawing, kSheet, kModel, kHelp, kVersion };

struct Command {
    CommandKind kind = CommandKind::kHelp;
    int size = 0;               // the size's number in the series, from 1, for the drawing
    std::optional<int> length;  // L in millimetres as written (INT_MAX at most); none: the file's
    int nuts = 1;               // 0, 1 or 2
    std::string paper = "A3";   // the sheet's paper: A3, A2, A1 or A0
    DrawingDetails details;     // the date empty for today's
    std::vector<std::string> outputs;                  // in the order given; "-" is standard output
    std::optional<OutputFormat> standardOutputFormat;  // --format, for the output "-"
    ThreadKind thread = ThreadKind::kPlain;            // the model's threads
};

inline constexpr char kUsage[] =
    "usage: boltdraw [--drawing SIZE[xLENGTH] [--scale 1:1|1:2|1:5|1:10] [OPTION VALUE]... OUT... "
    "| --sheet [--paper "
    "A3|A2|A1|A0] [OPTION VALUE]... OUT... | --model SIZE[xLENGTH] [--thread plain|modelled] "
    "[OPTION VALUE]... OUT... | --serve [--listen ADDRESS:PORT] | --help | --version]";

// What a usage error ends with, after what is wrong.
inline constexpr char kSeeHelp[] = "see boltdraw --help";

// The arguments after the program's name: a command (--drawing SIZE or --sheet), its options
// and its outputs in any order, an option's value as --name VALUE or --name=VALUE, and -- to
// end the options. On a usage error, what is wrong.
Result<Command> ParseCommandLine(const std::vector<std::string>& args);

// A paper of FindPaper in any case, as written upper case, from kSmallestSheetPaper (A3) up:
// A3, A2, A1 or A0; empty for anything else (A4 cannot hold the table beside the title block).
std::string ParsePaper(const std::string& text);

// A designation of the series in any case (M12 ... M48), or its number from 1 (1 ... 12); 0
// for anything else.
int ParseSize(const std::string& text);

// SIZE with an optional length: "M20", "M20x140", "m20X140", "M20×140", "3x140". False when
// the size is unknown or the length is not a whole number of millimetres (length stays empty
// when none is given). Whether the length suits the size is for the size's file to say.
bool ParseSizeAndLength(const std::string& text, int& size, std::optional<int>& length,
                        std::string& problem);

// YYYY-MM-DD, a real day of the Gregorian calendar.
bool IsIsoDate(const std::string& text);
