// SPDX-License-Identifier: GPL-2.0-or-later
// The dimension record of one bolt size and its loading from the size's text file.
#pragma once

#include <istream>
#include <string>

#include "boltdraw/replyreader.h"

inline constexpr int kTitleLength = 80;
inline constexpr int kBoltSizes = 12;

struct DimensionRecord {
    char title[kTitleLength + 1];  // first line of the file, padded with blanks; not used
    int pointcount;                // leading point-table entries that sizing and transforming visit
    float runout;                  // r: where each thread runs out into the shank
    int shanklength;               // n: plain shank between the two threads
    float threadlength;            // b: each threaded end
    float diameter;                // d: thread diameter
    float blockwidth;              // w: end block, along the axis
    float blockheight;             // h: end block, and the outer circle of the end view
};

enum class LoadStatus { kOk, kCannotOpen, kMalformed, kEndOfInput };

// LoadDetail::error for a file that is not a regular file (a device, a pipe, a socket).
inline constexpr int kNotRegularFile = -1;

// What went wrong in a load, for a message.
struct LoadDetail {
    int error = 0;            // kCannotOpen: the system's error, or kNotRegularFile
    const char* field = "";   // kMalformed: the value's name in the file ("d")
    std::string text;         // and the value as written
    bool outOfRange = false;  // a number, but beyond what the value may hold
};

// The dialogue's sizes, M12 to M48 for choices 1 to 12, whatever else the series holds;
// nullptr for any other choice.
const char* DialogueSize(int choice);

// Their files, as the series names them: "M12.dat" ... "M48.dat"; nullptr for any other choice.
const char* DimensionFileName(int choice);

// L = (b + b) + n, the length of the bolt without its nut, in single precision.
float BoltLength(const DimensionRecord& record);

// Reads the title line and the seven values from an open stream; detail, when given, names the
// value that could not be read.
ReadStatus ReadDimensions(std::istream& in, DimensionRecord& record, LoadDetail* detail = nullptr);

// Opens the file (a bare name is looked for as FindDimensionFile says), reads the record and
// closes the file. Only a regular file is read: a device or a pipe is refused before any read,
// and never waited for at its opening.
LoadStatus LoadDimensions(const char* fileName, DimensionRecord& record,
                          LoadDetail* detail = nullptr);
