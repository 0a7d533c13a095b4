// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/replyreader.h"

#include <cmath>
#include <cstdlib>

#include "displayfile/truncate.h"

namespace {

// Carriage returns count as blanks so that files written with DOS line ends read the same.
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

bool EndsValue(int c) {
    return c == std::char_traits<char>::eof() || c == '\n' || c == ',' || IsBlank(c);
}

void SkipRestOfLine(std::istream& in) {
    int c = in.get();
    while (c != std::char_traits<char>::eof() && c != '\n') c = in.get();
}

// Collects the characters of one value into text (terminated); false when it is too long.
bool CollectValue(std::istream& in, char (&text)[kMaxValueChars + 1]) {
    int length = 0;
    while (!EndsValue(in.peek())) {
        if (length == kMaxValueChars) {
            text[length] = '\0';
            return false;
        }
        text[length++] = static_cast<char>(in.get());
    }
    text[length] = '\0';
    if (in.peek() == ',') in.get();  // a comma belongs to the value it ends
    return true;
}

// Finds the start of the next value: blanks, empty lines and lines that hold no value at all
// (only commas, or a slash that ends what the line says) are passed over.
ReadStatus FindValue(std::istream& in) {
    for (;;) {
        const int c = in.peek();
        if (c == std::char_traits<char>::eof()) return ReadStatus::kEndOfInput;
        if (c == '/') {
            SkipRestOfLine(in);
        } else if (IsBlank(c) || c == '\n' || c == ',') {
            in.get();
        } else {
            return ReadStatus::kOk;
        }
    }
}

bool SkipDigits(const char*& p) {
    const char* start = p;
    while (*p >= '0' && *p <= '9') ++p;
    return p != start;
}

// A decimal number: optional sign, digits with an optional decimal point (at least one digit),
// an optional exponent E, e, D or d with optional sign and digits. Nothing else may follow.
bool IsDecimalNumber(const char* p) {
    if (*p == '+' || *p == '-') ++p;
    bool digits = SkipDigits(p);
    if (*p == '.') {
        ++p;
        digits = SkipDigits(p) || digits;
    }
    if (!digits) return false;
    if (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!SkipDigits(p)) return false;
    }
    return *p == '\0';
}

// Reads the text of one value and checks that it is a number; the exponent letter D becomes E.
// written, when given, gets the value as it stands in the input.
ReadStatus ReadNumberText(std::istream& in, char (&text)[kMaxValueChars + 1],
                          std::string* written) {
    const ReadStatus found = FindValue(in);
    if (found != ReadStatus::kOk) return found;
    const bool whole = CollectValue(in, text);
    if (written) *written = text;
    if (!whole || !IsDecimalNumber(text)) return ReadStatus::kMalformed;
    for (char* c = text; *c; ++c) {
        if (*c == 'D' || *c == 'd') *c = 'E';
    }
    return ReadStatus::kOk;
}

}  // namespace

ReadStatus ReadReals(std::istream& in, float* values, int count, std::string* written) {
    for (int i = 0; i < count; ++i) {
        char text[kMaxValueChars + 1];
        const ReadStatus status = ReadNumberText(in, text, written);
        if (status != ReadStatus::kOk) return status;
        // Straight to single precision, so the value is the nearest float to what was typed.
        const float value = std::strtof(text, nullptr);
        if (!std::isfinite(value)) return ReadStatus::kOutOfRange;  // beyond single precision
        values[i] = value;
    }
    SkipRestOfLine(in);
    return ReadStatus::kOk;
}

ReadStatus ReadReal(std::istream& in, float& value, std::string* written) {
    return ReadReals(in, &value, 1, written);
}

ReadStatus ReadInteger(std::istream& in, int& value, std::string* written) {
    char text[kMaxValueChars + 1];
    const ReadStatus status = ReadNumberText(in, text, written);
    if (status != ReadStatus::kOk) return status;
    const double number = std::strtod(text, nullptr);
    if (!std::isfinite(number)) return ReadStatus::kOutOfRange;
    value = displayfile::TruncateToInt(number);
    SkipRestOfLine(in);
    return ReadStatus::kOk;
}

ReadStatus ReadTitleLine(std::istream& in, char* text, int size) {
    if (in.peek() == std::char_traits<char>::eof()) return ReadStatus::kEndOfInput;
    int length = 0;
    for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
        if (c == '\r' && in.peek() == '\n') continue;  // DOS line end
        if (length < size) text[length++] = static_cast<char>(c);
    }
    while (length < size) text[length++] = ' ';
    text[size] = '\0';
    return ReadStatus::kOk;
}
