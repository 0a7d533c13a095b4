// SPDX-License-Identifier: GPL-2.0-or-later
// SOURCE_DATE_EPOCH: the time that reproducible outputs carry instead of the present, so that
// the same command gives the same bytes (reproducible-builds.org's convention).
#pragma once

#include <ctime>
#include <optional>
#include <string>

// The variable's seconds since 1970; nullopt when it is unset or empty, and also when it is
// not whole seconds (digits only, up to the end of the year 9999), with problem saying so.
std::optional<std::time_t> SourceDateEpoch(std::string* problem = nullptr);

// The time in UTC as strftime's format writes it.
std::string FormatUtc(std::time_t seconds, const char* format);

// Rewrites the first "/CreationDate (D:...)" in a PDF's bytes to date in UTC, in as many bytes
// (its zone as written, made zero), so that the file's offsets stay true; false without one.
bool SetPdfCreationDate(std::string& pdf, std::time_t date);
