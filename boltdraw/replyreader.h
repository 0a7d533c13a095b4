// SPDX-License-Identifier: GPL-2.0-or-later
// Free-format reading of replies and dimension-file values: blanks and empty lines before a
// value are skipped, a value ends at a blank, a comma or the line end, and the rest of the
// line is discarded once the read has all its values.
#pragma once

#include <istream>
#include <string>

enum class ReadStatus {
    kOk,          // every value of the read was found and is a number
    kMalformed,   // a value is not a number (or is too long)
    kOutOfRange,  // a value is a number beyond what single precision (or a double) holds
    kEndOfInput,  // the input ended before the read had all its values
};

// Longest value accepted; anything longer is reported as malformed.
inline constexpr int kMaxValueChars = 80;

// One read of count reals (count 1 or 2 in this program); a value may sit on a later line.
// text, when given, gets the value that could not be read, as written.
ReadStatus ReadReals(std::istream& in, float* values, int count, std::string* text = nullptr);

// One read of one real.
ReadStatus ReadReal(std::istream& in, float& value, std::string* text = nullptr);

// One read of one number, truncated toward zero and held within the int range.
ReadStatus ReadInteger(std::istream& in, int& value, std::string* text = nullptr);

// Reads one whole line, keeps its first size characters (padded with blanks) and a terminator
// in text[size]; the rest of the line is skipped.
ReadStatus ReadTitleLine(std::istream& in, char* text, int size);
