// SPDX-License-Identifier: GPL-2.0-or-later
// Writing JSON strings: quoted, escaped, and valid whatever bytes they are given.
#pragma once

#include <string>

// text as a JSON string with its quotes; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(const std::string& text);

// {"parameter":"...","error":"..."}, or {"error":"..."} without a parameter.
std::string JsonError(const std::string& message, const std::string& parameter = "");
