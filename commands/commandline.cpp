// SPDX-License-Identifier: GPL-2.0-or-later
#include "commands/commandline.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "series/series.h"
#include "sheet/output.h"
#include "sheet/paper.h"
#include "sheet/sheetlayout.h"

namespace {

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

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The options that take a value, with the field each one fills.
std::string* FieldOf(const std::string& option, DrawingDetails& d) {
    const struct {
        const char* name;
        std::string DrawingDetails::*field;
    } options[] = {
        {"--owner", &DrawingDetails::owner},
        {"--number", &DrawingDetails::number},
        {"--revision", &DrawingDetails::revision},
        {"--creator", &DrawingDetails::creator},
        {"--approved", &DrawingDetails::approver},
        {"--date", &DrawingDetails::date},
        {"--status", &DrawingDetails::status},
        {"--material", &DrawingDetails::material},
        {"--nut-class", &DrawingDetails::nutClass},
        {"--finish", &DrawingDetails::finish},
        {"--certificate", &DrawingDetails::certificate},
        {"--marking", &DrawingDetails::marking},
    };
    for (const auto& o : options) {
        if (option == o.name) return &(d.*o.field);
    }
    return nullptr;
}

// One option as given: its name, and its value from "--name=value" or the next argument.
struct Given {
    std::string name;
    std::string value;
};

bool IsCommand(const std::string& name) {
    return name == "--drawing" || name == "--sheet" || name == "--model";
}

// What --model takes besides its size: the nuts, their materials and the thread.
bool ModelTakes(const std::string& name) {
    return name == "--model" || name == "--nuts" || name == "--material" || name == "--nut-class" ||
           name == "--thread";
}

bool TakesValue(const std::string& name) {
    DrawingDetails any;
    return name == "--drawing" || name == "--model" || name == "--paper" || name == "--nuts" ||
           name == "--format" || name == "--scale" || name == "--thread" ||
           FieldOf(name, any) != nullptr;
}

Failure NeedsValue(const std::string& name) {
    if (name == "--drawing" || name == "--model") return Failure{name + " needs a size"};
    if (name == "--thread") return Failure{"--thread needs plain or modelled"};
    if (name == "--paper") return Failure{"--paper needs " + SheetPaperList()};
    return Failure{name + " needs a value"};
}

// The options and the outputs, in any order: an argument that begins with - is an option
// (save - alone, which is standard output), until -- ends the options.
Status Split(const std::vector<std::string>& args, std::vector<Given>& options,
             std::vector<std::string>& outputs) {
    bool endOfOptions = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (endOfOptions || arg == kStandardOutput || !arg.starts_with('-')) {
            outputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        const size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        Given given{arg.substr(0, equals), ""};
        if (given.name == "--help" || given.name == "-h" || given.name == "--version")
            return Failure{given.name + " takes no arguments"};
        if (!TakesValue(given.name) && given.name != "--sheet")
            return Failure{"unknown option " + given.name};
        if (equals != std::string::npos) {
            if (!TakesValue(given.name)) return Failure{given.name + " takes no value"};
            given.value = arg.substr(equals + 1);
        } else if (TakesValue(given.name)) {
            if (i + 1 >= args.size()) return NeedsValue(given.name);
            given.value = args[++i];
        }
        options.push_back(given);
    }
    return Done{};
}

Status Apply(const Given& option, Command& command) {
    const std::string& value = option.value;
    if (command.kind == CommandKind::kModel && !ModelTakes(option.name)) {
        return Failure{"unknown option " + option.name +
                       " (--model takes --nuts, --material, --nut-class and --thread)"};
    }
    if (option.name == "--drawing" || option.name == "--model") {
        std::string problem;
        if (!ParseSizeAndLength(value, command.size, command.length, problem))
            return Failure{problem};
    } else if (option.name == "--paper") {
        if (command.kind != CommandKind::kSheet)
            return Failure{"unknown option --paper (only --sheet takes it)"};
        command.paper = ParsePaper(value);
        if (command.paper.empty()) return NeedsValue(option.name);
    } else if (option.name == "--scale") {
        if (command.kind != CommandKind::kDrawing)
            return Failure{"unknown option --scale (only --drawing takes it)"};
        const SheetScale* scale = FindScale(value.c_str());
        if (!scale) return Failure{"--scale needs 1:1, 1:2, 1:5 or 1:10, not " + value};
        command.details.reduction = scale->reduction;
    } else if (option.name == "--thread") {
        if (command.kind != CommandKind::kModel)
            return Failure{"unknown option --thread (only --model takes it)"};
        const std::optional<ThreadKind> thread = ThreadKindOf(value);
        if (!thread) return Failure{"--thread needs plain or modelled, not " + value};
        command.thread = *thread;
    } else if (option.name == "--nuts") {
        if (value != "0" && value != "1" && value != "2")
            return Failure{"--nuts needs 0, 1 or 2, not " + value};
        command.nuts = value[0] - '0';
    } else if (option.name == "--format") {
        command.standardOutputFormat = FindFormatNamed<OutputFormat>(kOutputFormats, value);
        if (!command.standardOutputFormat) {
            return Failure{"--format needs " +
                           ExtensionList<OutputFormat>(kOutputFormats, ListStyle::kNames) +
                           ", not " + value};
        }
    } else if (option.name == "--date" && !IsIsoDate(value)) {
        return Failure{"--date needs a day as YYYY-MM-DD, not " + value};
    } else if (std::string* field = FieldOf(option.name, command.details)) {
        *field = value;
    }
    return Done{};
}

// Each output has a format: its extension's, or --format's for standard output.
Status OutputsValid(const Command& command) {
    if (command.outputs.empty()) return Failure{"no output file"};
    if (command.kind == CommandKind::kModel) {
        for (const std::string& out : command.outputs) {
            if (ModelFormatOf(out)) continue;
            return Failure{"unknown model format of " + out + " (" +
                           ExtensionList<ModelFormat>(kModelFormats) + ")"};
        }
        return Done{};
    }
    int standardOutputs = 0;
    for (const std::string& out : command.outputs) {
        if (out == kStandardOutput) {
            ++standardOutputs;
        } else if (!FormatOf(out)) {
            return Failure{"unknown output format of " + out + " (" +
                           ExtensionList<OutputFormat>(kOutputFormats) + ")"};
        }
    }
    const std::string names = ExtensionList<OutputFormat>(kOutputFormats, ListStyle::kNames);
    if (standardOutputs > 1) return Failure{"only one output may be - (standard output)"};
    if (standardOutputs == 1 && !command.standardOutputFormat)
        return Failure{"the output - (standard output) needs --format " + names};
    if (standardOutputs == 0 && command.standardOutputFormat)
        return Failure{"--format names the format of the output -, and no output is -"};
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

bool ParseSizeAndLength(const std::string& text, int& size, std::optional<int>& length,
                        std::string& problem) {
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
    length.reset();
    if (size == 0) {
        problem = "unknown size " + sizeText + " (" + SeriesSpan(" ... ") + " or 1 ... " +
                  std::to_string(kSeriesSizes) + ")";
        return false;
    }
    if (cut == std::string::npos) return true;
    const std::string lengthText = text.substr(cut + sign);
    if (!AllDigits(lengthText)) {
        problem = "the length in " + text + " must be a whole number of millimetres";
        return false;
    }
    // Any whole number is a length; one too long for an int is out of every size's range.
    int value = 0;
    const std::from_chars_result parsed =
        std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), value);
    length = parsed.ec == std::errc() ? value : std::numeric_limits<int>::max();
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
    if (args.empty()) return Failure{"no command"};
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        command.kind = CommandKind::kHelp;
        return command;
    }
    if (args.size() == 1 && args[0] == "--version") {
        command.kind = CommandKind::kVersion;
        return command;
    }
    std::vector<Given> options;
    if (const Status split = Split(args, options, command.outputs); !split)
        return Failure{split.Reason()};
    int commands = 0;
    for (const Given& option : options) {
        if (!IsCommand(option.name)) continue;
        ++commands;
        command.kind = option.name == "--drawing" ? CommandKind::kDrawing
                       : option.name == "--model" ? CommandKind::kModel
                                                  : CommandKind::kSheet;
    }
    if (commands == 0) return Failure{"no command: --drawing SIZE, --sheet or --model SIZE"};
    if (commands > 1)
        return Failure{"one command at a time: --drawing SIZE, --sheet or --model SIZE"};
    for (const Given& option : options) {
        if (const Status applied = Apply(option, command); !applied)
            return Failure{applied.Reason()};
    }
    if (const Status outputs = OutputsValid(command); !outputs) return Failure{outputs.Reason()};
    return command;
}
