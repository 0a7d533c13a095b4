// SPDX-License-Identifier: GPL-2.0-or-later
#include "commands/commandline.h"

#include <cctype>
#include <charconv>

#include "boltdraw/dimensions.h"
#include "sheet/output.h"

namespace {

constexpr int kLongestLength = 99999;

bool OutputsValid(const std::vector<std::string>& outputs, bool model, std::string& problem) {
    if (outputs.empty()) {
        problem = "no output file";
        return false;
    }
    for (const std::string& out : outputs) {
        if (out.size() > 1 && out[0] == '-') {
            problem = "unknown option " + out;
            return false;
        }
        if (model && !ModelFormatOf(out)) {
            problem = "unknown model format of " + out + " (" + kModelExtensions + ")";
            return false;
        }
        if (!model && !FormatOf(out)) {
            problem = "unknown output format of " + out + " (.dxf, .pdf, .svg, .png or .csv)";
            return false;
        }
    }
    return true;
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

// The options from args[next] on, up to the first output; false on a usage error.
bool ParseOptions(const std::vector<std::string>& args, size_t& next, Command& command,
                  std::string& problem) {
    while (next < args.size()) {
        const std::string& option = args[next];
        const bool isSheet = command.kind == CommandKind::kSheet;
        const bool isModel = command.kind == CommandKind::kModel;
        std::string* field = FieldOf(option, command.details, isModel);
        if (!field && option != "--nuts" && !(isSheet && option == "--paper") &&
            !(isModel && option == "--thread"))
            return true;
        if (next + 1 >= args.size()) {
            problem = option + " needs a value";
            if (option == "--paper") problem = "--paper needs A3, A2, A1 or A0";
            if (option == "--thread") problem = "--thread needs plain or modelled";
            return false;
        }
        const std::string& value = args[next + 1];
        if (option == "--paper") {
            command.paper = ParsePaper(value);
            if (command.paper.empty()) {
                problem = "--paper needs A3, A2, A1 or A0";
                return false;
            }
        } else if (option == "--thread") {
            const std::optional<ThreadKind> thread = ThreadKindOf(value);
            if (!thread) {
                problem = "--thread needs plain or modelled, not " + value;
                return false;
            }
            command.thread = *thread;
        } else if (option == "--nuts") {
            if (value != "0" && value != "1" && value != "2") {
                problem = "--nuts needs 0, 1 or 2, not " + value;
                return false;
            }
            command.nuts = value[0] - '0';
        } else if (option == "--date" && !IsIsoDate(value)) {
            problem = "--date needs a day as YYYY-MM-DD, not " + value;
            return false;
        } else if (field) {
            *field = value;
        }
        next += 2;
    }
    return true;
}

}  // namespace

std::string ParsePaper(const std::string& text) {
    std::string name;
    for (char c : text) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* paper : {"A3", "A2", "A1", "A0"})
        if (name == paper) return name;
    return "";
}

int ParseSize(const std::string& text) {
    if (text.empty() || text.size() > 3) return 0;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        if (!AllDigits(text)) return 0;
        const int choice = std::stoi(text);
        return DimensionFileName(choice) ? choice : 0;
    }
    for (int choice = 1; choice <= kBoltSizes; ++choice) {
        const std::string name = DimensionFileName(choice);  // "M20.dat"
        const std::string designation = name.substr(0, name.find('.'));
        if (designation.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < text.size(); ++i) {
            same = same && std::toupper(static_cast<unsigned char>(text[i])) == designation[i];
        }
        if (same) return choice;
    }
    return 0;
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
        problem = "unknown size " + sizeText + " (M12 ... M48 or 1 ... 12)";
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

std::optional<Command> ParseCommandLine(const std::vector<std::string>& args,
                                        std::string& problem) {
    Command command;
    if (args.empty()) {
        problem = "no command";
        return std::nullopt;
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
            problem = first + " needs a size";
            return std::nullopt;
        }
        if (!ParseSizeAndLength(args[1], command.size, command.length, problem))
            return std::nullopt;
        next = 2;
    } else if (first == "--sheet") {
        command.kind = CommandKind::kSheet;
    } else if (first == "--help" || first == "-h" || first == "--version") {
        problem = first + " takes no arguments";
        return std::nullopt;
    } else {
        problem = "unknown option " + first;
        return std::nullopt;
    }
    if (!ParseOptions(args, next, command, problem)) return std::nullopt;
    command.outputs.assign(args.begin() + static_cast<long>(next), args.end());
    if (!OutputsValid(command.outputs, command.kind == CommandKind::kModel, problem))
        return std::nullopt;
    return command;
}
