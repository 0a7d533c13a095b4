// SPDX-License-Identifier: GPL-2.0-or-later
// A whole file as bytes, for tests that check what a program wrote.
#pragma once

#include <string>

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
