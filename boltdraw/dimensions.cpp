// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/dimensions.h"

#include <fstream>

#include "boltdraw/dimensionsearch.h"
#include "series/series.h"

namespace {

// The dialogue keeps its twelve sizes and their numbers however the series grows.
constexpr const char* kDialogueSizes[kBoltSizes] = {
    "M12", "M16", "M20", "M24", "M27", "M30", "M33", "M36", "M39", "M42", "M45", "M48",
};

LoadStatus FromRead(ReadStatus status) {
    switch (status) {
    case ReadStatus::kOk: return LoadStatus::kOk;
    case ReadStatus::kMalformed: return LoadStatus::kMalformed;
    case ReadStatus::kEndOfInput: break;
    }
    return LoadStatus::kEndOfInput;
}

}  // namespace

const char* DialogueSize(int choice) {
    if (choice < 1 || choice > kBoltSizes) return nullptr;
    return kDialogueSizes[choice - 1];
}

const char* DimensionFileName(int choice) {
    const char* designation = DialogueSize(choice);
    return designation ? FindSeriesSize(designation)->fileName : nullptr;
}

float BoltLength(const DimensionRecord& record) {
    return (record.threadlength + record.threadlength) + static_cast<float>(record.shanklength);
}

ReadStatus ReadDimensions(std::istream& in, DimensionRecord& record) {
    ReadStatus status = ReadTitleLine(in, record.title, kTitleLength);
    // Each value is its own read, in the order of the file's lines.
    if (status == ReadStatus::kOk) status = ReadInteger(in, record.pointcount);
    if (status == ReadStatus::kOk) status = ReadReal(in, record.runout);
    if (status == ReadStatus::kOk) status = ReadInteger(in, record.shanklength);
    if (status == ReadStatus::kOk) status = ReadReal(in, record.threadlength);
    if (status == ReadStatus::kOk) status = ReadReal(in, record.diameter);
    if (status == ReadStatus::kOk) status = ReadReal(in, record.blockwidth);
    if (status == ReadStatus::kOk) status = ReadReal(in, record.blockheight);
    return status;
}

LoadStatus LoadDimensions(const char* fileName, DimensionRecord& record) {
    std::ifstream file(FindDimensionFile(fileName, CurrentDimensionFolders()));
    if (!file.is_open()) return LoadStatus::kCannotOpen;
    return FromRead(ReadDimensions(file, record));
}
