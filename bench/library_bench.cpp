// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics library writing records to a real display file, and one whole bolt drawing
// from the call of the drawing to its last record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "boltdraw/dimensions.h"
#include "boltdraw/drawing.h"
#include "boltdraw/geometry.h"
#include "boltdraw/view.h"
#include "common/scratchdir.h"
#include "libphfc/phigs.h"

namespace fs = std::filesystem;

namespace {

// A workstation of type 5 whose display file lives in a private folder; with an empty PATH
// no viewer starts, and the library writes on regardless.
class Workstation {
public:
    Workstation() {
        setenv("TMPDIR", dir_.Path().c_str(), 1);
        setenv("PATH", (dir_.Path() / "nothing").c_str(), 1);
        popph_(0, 0);
        popwk_(1, "", 0, 5);
    }
    ~Workstation() {
        pclwk_(1);
        pclph_();
        setenv("TMPDIR", outerTmp_.c_str(),
               1);  // the folder goes with us; the next one is made outside
    }

private:
    std::string outerTmp_ = fs::temp_directory_path().string();
    ScratchDir dir_{"boltdraw-bench"};
};

void BM_Polyline(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    std::vector<float> xs(points), ys(points);
    for (int i = 0; i < points; ++i) {
        xs[i] = 0.001f * i;
        ys[i] = 0.002f * i;
    }
    Workstation ws;
    for (auto _ : state) ppl_(points, xs.data(), ys.data());
    state.counters["records/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * points, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Polyline)->Arg(2)->Arg(100);

void BM_BoltDrawing(benchmark::State& state) {
    DimensionRecord record{};
    if (LoadDimensions(BOLTDRAW_DATA_DIR "/M20.dat", record) != LoadStatus::kOk) {
        state.SkipWithError("cannot read M20.dat");
        return;
    }
    BoltDrawing drawing{};
    BuildBolt(record, drawing);
    Workstation ws;
    float mapping[9];
    OpenView(WindowHalfSize(drawing, record.pointcount), mapping);
    for (auto _ : state) DrawPicture(drawing);
}
BENCHMARK(BM_BoltDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
