// SPDX-License-Identifier: GPL-2.0-or-later
// A query's parameters read as a drawing command, by the command line's own parser, so that the
// page, the URL and the command line share their names, rules and words.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/commandline.h"

// What the form asks for: the drawing command (size, length, nuts, details) and the thread of
// the model.
struct Configuration {
    Command command;
    std::string thread = "plain";
    // The same for the same drawing, and for the same model, whatever the query's order.
    std::string key;
    std::string modelKey;
};

// A parameter the query got wrong, and the rule, in the command line's words where it has them.
struct ParameterError {
    std::string parameter;
    std::string message;
};

// The parameters in the order they came, decoded.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// No value is longer; a title block has no field this wide.
inline constexpr size_t kLongestValue = 200;

// The parameter names, in the order the form shows them.
const std::vector<std::string>& ParameterNames();

// Reads the query into configuration; the first error in the order of ParameterNames, after
// unknown and repeated names. An empty value counts as not given.
std::optional<ParameterError> ParseConfiguration(const QueryParameters& query,
                                                 Configuration& configuration);
