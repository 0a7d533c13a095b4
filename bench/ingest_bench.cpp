// SPDX-License-Identifier: GPL-2.0-or-later
// Ingest: a display file of a million records drained into the display list, no drawing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "zorvix/displaylist.h"
#include "zorvix/imagesurface.h"
#include "zorvix/poller.h"

namespace {

constexpr int kRecords = 1'000'000;

// What the bolt program writes: colour and polyline pairs, now and then a text.
std::string MakeStream(int records) {
    std::string s = "0 0 8 1 12 ";
    for (int i = 1; i < records; ++i) {
        const int x = i % 800, y = (i / 800) % 600;
        if (i % 100 == 0) {
            s += "3 4 " + std::to_string(x) + " " + std::to_string(y) + " 3 M20";
        } else if (i % 3 == 0) {
            s += "4 3 255 255 0 ";
        } else if (i % 3 == 1) {
            s += "14 2 " + std::to_string(x) + " " + std::to_string(y) + " ";
        } else {
            s += "15 2 " + std::to_string(x + 50) + " " + std::to_string(y) + " ";
        }
    }
    return s;
}

class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir && *dir ? dir : "/tmp") + "/zorvix-bench-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd >= 0) {
            ok_ = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            close(fd);
        }
    }
    ~TempFile() { unlink(path_.c_str()); }
    bool Ok() const { return ok_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool ok_ = false;
};

void BM_IngestDisplayFile(benchmark::State& state) {
    const std::string stream = MakeStream(kRecords);
    const TempFile file(stream);
    const int fd = open(file.Path().c_str(), O_RDONLY | O_CLOEXEC);
    if (!file.Ok() || fd < 0) {
        state.SkipWithError("cannot make the display file");
        return;
    }
    TImageSurface window(800, 600, false);  // records parsed and stored, nothing drawn
    for (auto _ : state) {
        lseek(fd, 0, SEEK_SET);
        TFilePoller poller;
        poller.Drain(fd, window);
        benchmark::DoNotOptimize(displayList.GetItemsInContainer());
    }
    close(fd);
    if (displayList.GetItemsInContainer() < kRecords - 1) state.SkipWithError("records lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(stream.size()));
    state.counters["records/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
    state.counters["file_MB"] = static_cast<double>(stream.size()) / 1e6;
}

BENCHMARK(BM_IngestDisplayFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
