#include "commands/commandline.h"

#include <cctype>

#include "boltdraw/dimensions.h"
#include "sheet/output.h"

namespace {

bool OutputsValid(const std::vector<std::string>& outputs, std::string& problem) {
    if (outputs.empty()) {
        problem = "no output file";
        return false;
    }
    for (const std::string& out : outputs) {
        if (out.size() > 1 && out[0] == '-') {
            problem = "unknown option " + out;
            return false;
        }
        if (!FormatOf(out)) {
            problem = "unknown output format of " + out + " (.dxf, .pdf, .svg or .png)";
            return false;
        }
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
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        }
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
    if (first == "--drawing") {
        command.kind = CommandKind::kDrawing;
        if (args.size() < 2) {
            problem = "--drawing needs a size";
            return std::nullopt;
        }
        command.size = ParseSize(args[1]);
        if (command.size == 0) {
            problem = "unknown size " + args[1] + " (M12 ... M48 or 1 ... 12)";
            return std::nullopt;
        }
        command.outputs.assign(args.begin() + 2, args.end());
    } else if (first == "--sheet") {
        command.kind = CommandKind::kSheet;
        size_t next = 1;
        if (args.size() > 1 && args[1] == "--paper") {
            command.paper = args.size() > 2 ? ParsePaper(args[2]) : "";
            if (command.paper.empty()) {
                problem = "--paper needs A3, A2, A1 or A0";
                return std::nullopt;
            }
            next = 3;
        }
        command.outputs.assign(args.begin() + next, args.end());
    } else if (first == "--help" || first == "-h" || first == "--version") {
        problem = first + " takes no arguments";
        return std::nullopt;
    } else {
        problem = "unknown option " + first;
        return std::nullopt;
    }
    if (!OutputsValid(command.outputs, problem)) return std::nullopt;
    return command;
}
