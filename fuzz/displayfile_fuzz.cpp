// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the viewer's display-file reader and item drawing on arbitrary streams.
// The first input byte says how many of the following bytes are piece sizes (low three bits)
// and whether the window repaints between pieces (top bit); the rest is the stream, appended
// to a real file piece by piece with a drain after each, as the viewer's timer sees a file
// that the library is still writing.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "displayfile/records.h"
#include "zorvix/displaylist.h"
#include "zorvix/imagesurface.h"
#include "zorvix/parse.h"
#include "zorvix/poller.h"

namespace {

constexpr int kMaxPieceSizes = 7;
constexpr int kMinBytesPerRecord = 4;  // two fields of one character and a blank each
constexpr int kDefaultItems = 7;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "displayfile_fuzz: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// The display file: a memory file appended through one descriptor and read through another
// opened on its own, so the read position is independent of the writes.
class MemoryDisplayFile {
public:
    MemoryDisplayFile() {
        writeFd_ = memfd_create("displayfile", MFD_CLOEXEC);
        Check(writeFd_ >= 0, "memfd_create failed");
        const std::string path = "/proc/self/fd/" + std::to_string(writeFd_);
        readFd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        Check(readFd_ >= 0, "cannot open the memory file for reading");
    }
    ~MemoryDisplayFile() {
        close(readFd_);
        close(writeFd_);
    }
    MemoryDisplayFile(const MemoryDisplayFile&) = delete;
    MemoryDisplayFile& operator=(const MemoryDisplayFile&) = delete;

    void Append(const uint8_t* data, size_t size) {
        Check(write(writeFd_, data, size) == static_cast<ssize_t>(size), "append failed");
        written_ += static_cast<off_t>(size);
    }
    off_t Written() const { return written_; }
    off_t ReadOffset() const { return lseek(readFd_, 0, SEEK_CUR); }
    int ReadFd() const { return readFd_; }

private:
    int writeFd_ = -1;
    int readFd_ = -1;
    off_t written_ = 0;
};

// The attribute state as at program start, so that every input starts like a new viewer.
void ResetViewer() {
    displayList.Flush();
    clearDisplayList = 1;
    attributeState.Reset();
}

struct Pieces {
    std::vector<size_t> sizes;  // cycled; empty: the whole stream at once
    bool paintBetween = false;  // repaint after each drain, not only after the last
    const uint8_t* stream = nullptr;
    size_t size = 0;
};

Pieces SplitInput(const uint8_t* data, size_t size) {
    Pieces p;
    if (size == 0) return p;
    const size_t count = std::min<size_t>(data[0] & kMaxPieceSizes, size - 1);
    p.paintBetween = (data[0] & 0x80) != 0;
    for (size_t i = 0; i < count; ++i) p.sizes.push_back(size_t{data[1 + i]} + 1);
    p.stream = data + 1 + count;
    p.size = size - 1 - count;
    return p;
}

struct Outcome {
    TFilePoller::Result last = TFilePoller::Result::kDrained;
    std::vector<phItem> items;
};

void CheckItems(const TImageSurface& window, off_t consumedAtMost) {
    const std::size_t count = displayList.GetItemsInContainer();
    // Every item came from this input: the seven of an OPEN or CLEAR, or a stored record.
    Check(count <= kDefaultItems + static_cast<std::size_t>(window.contextCalls),
          "the list holds items that no record of this input made");
    Check(count <= kDefaultItems + static_cast<std::size_t>(consumedAtMost / kMinBytesPerRecord),
          "more items than the bytes read can hold");
    for (std::size_t i = 0; i < count; ++i) {
        const phItem& item = displayList[i];
        Check(item.ArgCount() >= 0 && item.ArgCount() <= displayfile::kMaxArgs, "bad count");
        Check(item.Text().size() <= displayfile::kMaxTextLength, "text longer than kept");
        Check(item.Text().empty() || displayfile::HasText(item.GetFunc()),
              "text on an item without one");
    }
}

// Appends the stream in the given pieces (all at once when there are none), draining after
// each; stops appending once the reader has met CLOSE, as the viewer stops polling.
Outcome Deliver(const uint8_t* stream, size_t size, const std::vector<size_t>& sizes,
                bool paintBetween) {
    ResetViewer();
    MemoryDisplayFile file;
    TImageSurface window(48, 32, true);
    TFilePoller poller;
    Outcome out;
    size_t at = 0;
    for (size_t piece = 0; at < size && out.last == TFilePoller::Result::kDrained; ++piece) {
        const size_t n = sizes.empty() ? size : std::min(sizes[piece % sizes.size()], size - at);
        file.Append(stream + at, n);
        at += n;
        out.last = poller.Drain(file.ReadFd(), window);
        const off_t offset = file.ReadOffset();
        Check(offset <= file.Written(), "read past what was written");
        if (out.last == TFilePoller::Result::kDrained)
            Check(offset == file.Written(), "a drain left bytes unread");
        CheckItems(window, offset);
        if (paintBetween) window.PaintIfAsked();
    }
    for (std::size_t i = 0; i < displayList.GetItemsInContainer(); ++i)
        out.items.push_back(displayList[i]);
    window.PaintIfAsked();
    return out;
}

bool SameItems(const std::vector<phItem>& a, const std::vector<phItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i]) || a[i].ArgCount() != b[i].ArgCount()) return false;
    return true;
}

// ParseBuffer straight on the whole stream, a NUL byte taken as a blank as the reader takes
// it: it consumes no more than the buffer holds, and the items are those that the stream
// gave however it arrived, since no record needs to fit a read.
std::vector<phItem> ParseWhole(const uint8_t* stream, size_t size) {
    ResetViewer();
    std::vector<char> buf(stream, stream + size);
    std::replace(buf.begin(), buf.end(), '\0', ' ');
    buf.push_back('\0');
    TImageSurface window(48, 32, true);
    const int used = ParseBuffer(buf.data(), window);
    Check(used == -1 || (used >= 0 && static_cast<size_t>(used) <= size),
          "ParseBuffer consumed more than the buffer held");
    std::vector<phItem> items;
    for (std::size_t i = 0; i < displayList.GetItemsInContainer(); ++i)
        items.push_back(displayList[i]);
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // One application for the whole run; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Pieces p = SplitInput(data, size);
    const Outcome pieces = Deliver(p.stream, p.size, p.sizes, p.paintBetween);
    // The same stream in one piece gives the same items: a record counts only once complete.
    // (A repaint between pieces may change what a CLEAR re-seeds, so items are compared only
    // without one.) After a CLOSE more bytes must change nothing: that run gets a record more.
    std::vector<uint8_t> whole(p.stream, p.stream + p.size);
    if (pieces.last == TFilePoller::Result::kClosed) {
        const std::string tail = "2 4 1 2 3 4 ";
        whole.insert(whole.end(), tail.begin(), tail.end());
    }
    const Outcome once = Deliver(whole.data(), whole.size(), {}, false);
    Check(once.last == pieces.last, "the pieces changed whether CLOSE was met");
    if (!p.paintBetween) Check(SameItems(once.items, pieces.items), "the pieces changed the items");
    Check(SameItems(ParseWhole(p.stream, p.size), once.items),
          "reading in pieces and parsing the whole stream differ");
    ResetViewer();
    return 0;
}
