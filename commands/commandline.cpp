// SPDX-License-Identifier: GPL-2.0-or-later
#include "commands/commandline.h"

#include <cctype>
#include <charconv>

#include "series/series.h"
#include "sheet/output.h"
#include "sheet/paper.h"
#include "sheet/sheetlayout.h"

namespace {

constexpr int kLongestLength = 99999;

// The papers of the sheet, A3 and larger, as a list: "A3, A2, A1 or A0".
std::string SheetPaperList() {
    int count = 0;
    const Paper* papers = PaperSizes(count);
    const double least = FindPaper(kSmallestSheetPaper)->width;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        if (papers[i].width >= least) names.emplace_back(papers[i].name);
    }
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 < names.size() ? ", " : " or ";
        list += names[i];
    }
    return list;
}

Status OutputsValid(const std::vector<std::string>& outputs, bool model) {
    if (outputs.empty()) return Failure{"no output file"};
    for (const std::string& out : outputs) {
        if (out.size() > 1 && out[0] == '-') return Failure{"unknown option " + out};
        if (model) {
            if (ModelFormatOf(out)) continue;
            return Failure{"unknown model format of " + out + " (" +
                           ExtensionList<ModelFormat>(kModelFormats) + ")"};
        }
        if (!FormatOf(out)) {
            return Failure{"unknown output format of " + out + " (" +
                           ExtensionList<OutputFormat>(kOutputFormats) + ")"};
        }
    }
    return Done{};
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The options that take a value, with the field each one fills; a model takes only the
// materials.
std::string* FieldOf(const std::string& option, DrawingDetails& d, bool model) {
    if (model && option != "--material" && option != "--nut-class") return nullptr;
    const struct {
        const char* name;
        std::string DrawingDetails::*field;
    } options[] = {
        {"--owner", &DrawingDetails::owner},        {"--number", &DrawingDetails::number},
        {"--revision", &DrawingDetails::revision},  {"--creator", &DrawingDetails::creator},
        {"--approved", &DrawingDetails::approver},  {"--date", &DrawingDetails::date},
        {"--status", &DrawingDetails::status},      {"--material", &DrawingDetails::material},
        {"--nut-class", &DrawingDetails::nutClass},
    };
    for (const auto& o : options) {
        if (option == o.name) return &(d.*o.field);
    }
    return nullptr;
}

// The options from args[next] on, up to the first output.
Status ParseOptions(const std::vector<std::string>& args, size_t& next, Command& command) {
    while (next < args.size()) {
        const std::string& option = args[next];
        const bool isSheet = command.kind == CommandKind::kSheet;
        const bool isModel = command.kind == CommandKind::kModel;
        std::string* field = FieldOf(option, command.details, isModel);
        if (!field && option != "--nuts" && !(isSheet && option == "--paper") &&
            !(isModel && option == "--thread"))
            return Done{};
        if (next + 1 >= args.size()) {
            if (option == "--paper") return Failure{"--paper needs " + SheetPaperList()};
            if (option == "--thread") return Failure{"--thread needs plain or modelled"};
            return Failure{option + " needs a value"};
        }
        const std::string& value = args[next + 1];
        if (option == "--paper") {
            command.paper = ParsePaper(value);
            if (command.paper.empty()) {
                return Failure{"--paper needs " + SheetPaperList()};
            }
        } else if (option == "--thread") {
            const std::optional<ThreadKind> thread = ThreadKindOf(value);
            if (!thread) return Failure{"--thread needs plain or modelled, not " + value};
            command.thread = *thread;
        } else if (option == "--nuts") {
            if (value != "0" && value != "1" && value != "2") {
                return Failure{"--nuts needs 0, 1 or 2, not " + value};
            }
            command.nuts = value[0] - '0';
        } else if (option == "--date" && !IsIsoDate(value)) {
            return Failure{"--date needs a day as YYYY-MM-DD, not " + value};
        } else if (field) {
            *field = value;
        }
        next += 2;
    }
    return Done{};
}

}  // namespace

std::string ParsePaper(const std::string& text) {
    std::string name;
    for (char c : text) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Paper* paper = FindPaper(name.c_str());
    if (!paper || paper->width < FindPaper(kSmallestSheetPaper)->width) return "";
    return paper->name;
}

int ParseSize(const std::string& text) {
    if (text.empty()) return 0;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        if (!AllDigits(text) || text.size() > 3) return 0;
        const int choice = std::stoi(text);
        return choice >= 1 && choice <= kSeriesSizes ? choice : 0;
    }
    const SeriesSize* size = FindSeriesSizeNoCase(text);
    return size ? static_cast<int>(size - kSeries) + 1 : 0;
}

bool ParseSizeAndLength(const std::string& text, int& size, int& length, std::string& problem) {
    // The size ends at an x, an X or a multiplication sign (U+00D7).
    size_t cut = text.find_first_of("xX");
    size_t sign = 1;
    const size_t times = text.find("\u00D7");
    if (times != std::string::npos && (cut == std::string::npos || times < cut)) {
        cut = times;
        sign = 2;
    }
    const std::string sizeText = text.substr(0, cut);
    size = ParseSize(sizeText);
    length = 0;
    if (size == 0) {
        problem = "unknown size " + sizeText + " (" + SeriesSpan(" ... ") + " or 1 ... " +
                  std::to_string(kSeriesSizes) + ")";
        return false;
    }
    if (cut == std::string::npos) return true;
    const std::string lengthText = text.substr(cut + sign);
    const char* first = lengthText.data();
    const char* last = first + lengthText.size();
    const auto [end, error] = std::from_chars(first, last, length);
    if (!AllDigits(lengthText) || error != std::errc() || end != last || length == 0 ||
        length > kLongestLength) {
        problem = "the length in " + text + " must be a whole number of millimetres";
        length = 0;
        return false;
    }
    return true;
}

bool IsIsoDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const std::string y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return false;
    const int year = std::stoi(y), month = std::stoi(m), day = std::stoi(d);
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= days[month - 1];
}

Result<Command> ParseCommandLine(const std::vector<std::string>& args) {
    Command command;
    std::string problem;
    if (args.empty()) {
        return Failure{"no command"};
    }
    const std::string& first = args[0];
    if ((first == "--help" || first == "-h") && args.size() == 1) {
        command.kind = CommandKind::kHelp;
        return command;
    }
    if (first == "--version" && args.size() == 1) {
        command.kind = CommandKind::kVersion;
        return command;
    }
    size_t next = 1;
    if (first == "--drawing" || first == "--model") {
        command.kind = first == "--drawing" ? CommandKind::kDrawing : CommandKind::kModel;
        if (args.size() < 2) {
            return Failure{first + " needs a size"};
        }
        if (!ParseSizeAndLength(args[1], command.size, command.length, problem))
            return Failure{problem};
        next = 2;
    } else if (first == "--sheet") {
        command.kind = CommandKind::kSheet;
    } else if (first == "--help" || first == "-h" || first == "--version") {
        return Failure{first + " takes no arguments"};
    } else {
        return Failure{"unknown option " + first};
    }
    if (const Status options = ParseOptions(args, next, command); !options)
        return Failure{options.Reason()};
    command.outputs.assign(args.begin() + static_cast<long>(next), args.end());
    if (const Status outputs = OutputsValid(command.outputs, command.kind == CommandKind::kModel);
        !outputs)
        return Failure{outputs.Reason()};
    return command;
}
