#include "boltdraw/dimensions.h"

#include <fstream>

namespace {

constexpr const char* kFileNames[kBoltSizes] = {
    "M12.dat", "M16.dat", "M20.dat", "M24.dat", "M27.dat", "M30.dat",
    "M33.dat", "M36.dat", "M39.dat", "M42.dat", "M45.dat", "M48.dat",
};

LoadStatus fromRead(ReadStatus status) {
    switch (status) {
        case ReadStatus::ok: return LoadStatus::ok;
        case ReadStatus::malformed: return LoadStatus::malformed;
        case ReadStatus::endOfInput: break;
    }
    return LoadStatus::endOfInput;
}

}  // namespace

const char* dimensionFileName(int choice) {
    if (choice < 1 || choice > kBoltSizes) return nullptr;
    return kFileNames[choice - 1];
}

ReadStatus readDimensions(std::istream& in, DimensionRecord& record) {
    ReadStatus status = readTitleLine(in, record.title, kTitleLength);
    // Each value is its own read, in the order of the file's lines.
    if (status == ReadStatus::ok) status = readInteger(in, record.pointcount);
    if (status == ReadStatus::ok) status = readReal(in, record.runout);
    if (status == ReadStatus::ok) status = readInteger(in, record.shanklength);
    if (status == ReadStatus::ok) status = readReal(in, record.threadlength);
    if (status == ReadStatus::ok) status = readReal(in, record.diameter);
    if (status == ReadStatus::ok) status = readReal(in, record.blockwidth);
    if (status == ReadStatus::ok) status = readReal(in, record.blockheight);
    return status;
}

LoadStatus loadDimensions(const char* fileName, DimensionRecord& record) {
    std::ifstream file(fileName);
    if (!file.is_open()) return LoadStatus::cannotOpen;
    return fromRead(readDimensions(file, record));
}
