// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/dimensions.h"

#include <fstream>

#include "boltdraw/dimensionsearch.h"

namespace {

constexpr const char* kFileNames[kBoltSizes] = {
    "M12.dat", "M16.dat", "M20.dat", "M24.dat", "M27.dat", "M30.dat",
    "M33.dat", "M36.dat", "M39.dat", "M42.dat", "M45.dat", "M48.dat",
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

const char* DimensionFileName(int choice) {
    if (choice < 1 || choice > kBoltSizes) return nullptr;
    return kFileNames[choice - 1];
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
