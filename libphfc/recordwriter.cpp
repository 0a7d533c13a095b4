// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/recordwriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "displayfile/recordformat.h"
#include "libphfc/state.h"

namespace {

// The first failed write of a display file is said once on standard error, which the
// dialogue does not use; its workstation remembers it, to end the viewer at close.
void ReportFailedWrite(int fd, int error) {
    for (WsEntry& entry : wsData) {
        if (entry.fd != fd || !entry.open) continue;
        if (!entry.writeFailed)
            std::fprintf(stderr, "%s: cannot write the display file %s: %s\n",
                         program_invocation_short_name, entry.name.c_str(), std::strerror(error));
        entry.writeFailed = true;
        return;
    }
}

// One write as a rule; a write interrupted or cut short goes on with the rest, so the reader
// never sees a broken record. Other failures are reported once and the record dropped.
void WriteAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            ReportFailedWrite(fd, errno);
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

int Format(displayfile::RecordHeader& header, int code, std::initializer_list<int> args, int extra,
           bool withExtra) {
    int values[displayfile::kMaxArgs];
    int n = 0;
    for (int value : args) {
        if (n == displayfile::kMaxArgs) break;
        values[n++] = value;
    }
    if (withExtra && n < displayfile::kMaxArgs) values[n++] = extra;
    return displayfile::FormatRecord(header, code, values, n);
}

}  // namespace

int CurrentDescriptor() {
    const WsEntry* entry = CurrentEntry();
    return entry == nullptr ? -1 : entry->fd;
}

void WriteRecord(int fd, int code, std::initializer_list<int> args) {
    if (fd < 0) return;
    displayfile::RecordHeader header;
    const int length = Format(header, code, args, 0, false);
    WriteAll(fd, header, static_cast<std::size_t>(length));
}

void WriteTextRecord(int fd, int code, std::initializer_list<int> args, const char* text,
                     int length) {
    if (fd < 0) return;
    if (text == nullptr || length < 0) length = 0;
    if (length > displayfile::kMaxTextLength) length = displayfile::kMaxTextLength;
    // Header and text in one write, so nothing (the signal handler's CLOSE) comes between.
    displayfile::RecordHeader header;
    const auto headerLength = static_cast<std::size_t>(Format(header, code, args, length, true));
    char record[sizeof header + displayfile::kMaxTextLength];
    std::memcpy(record, header, headerLength);
    if (length > 0) std::memcpy(record + headerLength, text, static_cast<std::size_t>(length));
    WriteAll(fd, record, headerLength + static_cast<std::size_t>(length));
}
