// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/dimensions.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <string_view>
#include <type_traits>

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
    case ReadStatus::kMalformed:
    case ReadStatus::kOutOfRange: return LoadStatus::kMalformed;
    case ReadStatus::kEndOfInput: break;
    }
    return LoadStatus::kEndOfInput;
}

// One value of the file, in its order; on failure, detail names it.
template <typename Value>
ReadStatus ReadField(std::istream& in, const char* name, Value& value, LoadDetail* detail) {
    std::string text;
    ReadStatus status;
    if constexpr (std::is_same_v<Value, int>) {
        status = ReadInteger(in, value, &text);
    } else {
        status = ReadReal(in, value, &text);
    }
    if (detail && (status == ReadStatus::kMalformed || status == ReadStatus::kOutOfRange)) {
        detail->field = name;
        detail->text = text;
        detail->outOfRange = status == ReadStatus::kOutOfRange;
    }
    return status;
}

// The file opened for reading when it is a regular file; -1 with detail's error otherwise. A
// pipe is opened without waiting for a writer, and a device is not opened at all.
int OpenRegular(const std::string& path, LoadDetail& detail) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        detail.error = errno;
        return -1;
    }
    const int fd = S_ISREG(st.st_mode) ? open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (fd < 0 && S_ISREG(st.st_mode)) {
        detail.error = errno;
        return -1;
    }
    // Checked again on what was opened, should the name have changed meanwhile.
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        detail.error = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
        return -1;
    }
    return fd;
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

ReadStatus ReadDimensions(std::istream& in, DimensionRecord& record, LoadDetail* detail) {
    ReadStatus status = ReadTitleLine(in, record.title, kTitleLength);
    // Each value is its own read, in the order of the file's lines.
    if (status == ReadStatus::kOk)
        status = ReadField(in, "the point count", record.pointcount, detail);
    if (status == ReadStatus::kOk) status = ReadField(in, "r", record.runout, detail);
    if (status == ReadStatus::kOk) status = ReadField(in, "n", record.shanklength, detail);
    if (status == ReadStatus::kOk) status = ReadField(in, "b", record.threadlength, detail);
    if (status == ReadStatus::kOk) status = ReadField(in, "d", record.diameter, detail);
    if (status == ReadStatus::kOk) status = ReadField(in, "w", record.blockwidth, detail);
    if (status == ReadStatus::kOk) status = ReadField(in, "h", record.blockheight, detail);
    return status;
}

LoadStatus LoadDimensions(const char* fileName, DimensionRecord& record, LoadDetail* detail) {
    LoadDetail ignored;
    LoadDetail& d = detail ? *detail : ignored;
    const int fd = OpenRegular(FindDimensionFile(fileName, CurrentDimensionFolders()), d);
    if (fd < 0) return LoadStatus::kCannotOpen;
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in);  // closes fd when done
    std::istream file(&buffer);
    return FromRead(ReadDimensions(file, record, &d));
}
