// SPDX-License-Identifier: GPL-2.0-or-later
#include "server/configuration.h"

#include <algorithm>
#include <map>

#include "sheet/text.h"

namespace {

// The parameters that are options of --drawing, under their names without the dashes.
constexpr const char* kOptionParameters[] = {
    "nuts",  "scale",  "material", "nut-class", "finish",   "certificate", "marking",
    "owner", "number", "revision", "creator",   "approved", "date",        "status",
};

bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// C0 controls, DEL, and the C1 controls as UTF-8 writes them.
bool HasControl(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

// An option with its value in one argument, --name=value, so that no value is taken for an
// option of its own ("--owner=--nuts").
std::string Option(const std::string& name, const std::string& value) {
    return "--" + name + "=" + value;
}

// The problem the command line finds in these arguments followed by one output; empty if none.
std::string CommandLineProblem(std::vector<std::string> args, Command* command = nullptr,
                               const char* output = "drawing.svg") {
    args.emplace_back(output);
    Result<Command> parsed = ParseCommandLine(args);
    if (!parsed) return parsed.Reason();
    if (command) *command = *std::move(parsed);
    return "";
}

std::optional<ParameterError> CheckBytes(const std::string& name, const std::string& value) {
    if (value.size() > kLongestValue)
        return ParameterError{name,
                              name + " is longer than " + std::to_string(kLongestValue) + " bytes"};
    if (!IsUtf8(value)) return ParameterError{name, name + " is not valid UTF-8"};
    if (HasControl(value)) return ParameterError{name, name + " holds a control character"};
    return std::nullopt;
}

// Each parameter alone through the command line's parser, so the error names the parameter
// it comes from.
std::optional<ParameterError> CheckEach(const std::map<std::string, std::string>& given) {
    const auto size = given.find("size");
    if (size == given.end()) return ParameterError{"size", "--drawing needs a size"};
    std::string problem = CommandLineProblem({Option("drawing", size->second)});
    if (!problem.empty()) return ParameterError{"size", problem};
    const auto length = given.find("length");
    if (length != given.end()) {
        problem = CommandLineProblem({Option("drawing", size->second + "x" + length->second)});
        if (!problem.empty()) return ParameterError{"length", problem};
    }
    for (const char* name : kOptionParameters) {
        const auto value = given.find(name);
        if (value == given.end()) continue;
        problem =
            CommandLineProblem({Option("drawing", size->second), Option(name, value->second)});
        if (!problem.empty()) return ParameterError{name, problem};
    }
    // The thread is the model's alone: the command line's --model reads it.
    const auto thread = given.find("thread");
    if (thread != given.end()) {
        problem =
            CommandLineProblem({Option("model", size->second), Option("thread", thread->second)},
                               nullptr, "model.glb");
        if (!problem.empty()) return ParameterError{"thread", problem};
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& ParameterNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"size", "length", "thread"};
        all.insert(all.end(), std::begin(kOptionParameters), std::end(kOptionParameters));
        return all;
    }();
    return names;
}

std::optional<ParameterError> ParseConfiguration(const QueryParameters& query,
                                                 Configuration& configuration) {
    const std::vector<std::string>& names = ParameterNames();
    std::map<std::string, std::string> given;
    std::map<std::string, int> seen;
    for (const auto& [name, value] : query) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            std::optional<ParameterError> bad = CheckBytes("parameter", name);
            if (bad) return bad;
            return ParameterError{name, "unknown parameter " + name};
        }
        if (++seen[name] > 1) return ParameterError{name, name + " is given more than once"};
        if (std::optional<ParameterError> bad = CheckBytes(name, value)) return bad;
        if (!value.empty()) given[name] = value;
    }
    if (std::optional<ParameterError> bad = CheckEach(given)) return bad;
    const std::string length = given.count("length") ? "x" + given["length"] : "";
    std::vector<std::string> args = {Option("drawing", given["size"] + length)};
    for (const char* name : kOptionParameters) {
        if (given.count(name)) args.push_back(Option(name, given[name]));
    }
    const std::string problem = CommandLineProblem(args, &configuration.command);
    if (!problem.empty()) return ParameterError{"size", problem};
    configuration.command.outputs.clear();
    configuration.thread = given.count("thread") ? given["thread"] : "plain";
    // Values hold no control characters, so the unit separator cannot occur in them.
    const Command& command = configuration.command;
    const std::string stud = std::to_string(command.size) + '\x1f' +
                             (command.length ? std::to_string(*command.length) : std::string());
    // The drawing takes every option but the thread; the model only the nuts, the thread and
    // the materials, so that typing in the title block does not build the model again.
    configuration.key = stud;
    configuration.modelKey = stud + '\x1f' + configuration.thread;
    for (const char* name : kOptionParameters) {
        if (!given.count(name)) continue;
        const std::string option = '\x1f' + std::string(name) + '=' + given[name];
        configuration.key += option;
        if (std::string(name) == "nuts" || std::string(name) == "material" ||
            std::string(name) == "nut-class")
            configuration.modelKey += option;
    }
    return std::nullopt;
}
