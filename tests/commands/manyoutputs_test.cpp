// SPDX-License-Identifier: GPL-2.0-or-later
// The real boltdraw given many outputs: the work in flight stays bounded (peak memory a few
// pictures, not one a file), and a kill at any moment leaves only complete files behind, no
// hidden temporary ones.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/programrun.h"
#include "common/readfile.h"
#include "common/scratchdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBoundMs = 120000;

ProgramStart SheetOf(const fs::path& dir, int count) {
    ProgramStart run;
    run.program = BoltdrawPath();
    run.argv = {"boltdraw", "--sheet"};
    for (int i = 0; i < count; ++i) run.argv.push_back("sheet-" + std::to_string(i) + ".png");
    run.env["BOLTDRAW_DATA"] = BOLTDRAW_SOURCE_DIR "/data";
    run.workDir = dir.string();
    return run;
}

// The peak resident memory of every child this process has waited for, in megabytes.
long PeakOfChildrenMb() {
    struct rusage usage {};
    return getrusage(RUSAGE_CHILDREN, &usage) == 0 ? usage.ru_maxrss / 1024 : -1;
}

// One A3 sheet's raster is 12.5 MB (4200 x 2970 pixels, a byte each); a hundred of them at
// once took 1.2 GB. Written a few at a time, a hundred take no more than the first four do
// (the bound is relative, so that a sanitizer's own memory cancels out).
TEST(ManyOutputs, PeakMemoryIsAFewPicturesNotOneAFile) {
    long peakMb[2] = {};
    const int counts[2] = {4, 100};
    for (int run = 0; run < 2; ++run) {
        ScratchDir dir("manyoutputs-test");
        ProgramStart start = SheetOf(dir.Path(), counts[run]);
        // Under AddressSanitizer freed pictures are given back at once, as without it, rather
        // than held in its quarantine (the option means nothing to an ordinary build).
        const char* asan = std::getenv("ASAN_OPTIONS");
        start.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":quarantine_size_mb=0";
        const RunResult result = RunProgram(start, kBoundMs);
        ASSERT_TRUE(result.ended);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), counts[run]);
        // This test's process waits for no other child: the peak so far is boltdraw's.
        peakMb[run] = PeakOfChildrenMb();
    }
    std::printf(
        "peak resident memory of boltdraw --sheet: %ld MB with 4 PNG outputs, %ld MB with "
        "100\n",
        peakMb[0], peakMb[1]);
    EXPECT_LT(peakMb[1], 2 * peakMb[0]);
}

bool CompletePng(const std::string& path) {
    const std::string bytes = ReadFile(path);
    static const std::string kEnd("IEND\xae\x42\x60\x82", 8);
    return bytes.size() > 8 && bytes.compare(bytes.size() - 8, 8, kEnd) == 0;
}

TEST(ManyOutputs, AKillLeavesOnlyCompleteFiles) {
    for (const int signal : {SIGKILL, SIGTERM, SIGINT, SIGHUP}) {
        for (const int delayMs : {30, 120, 300}) {
            SCOPED_TRACE(std::to_string(signal) + " after " + std::to_string(delayMs) + " ms");
            ScratchDir dir("manyoutputs-test");
            RunningProgram running = StartProgram(SheetOf(dir.Path(), 60));
            usleep(delayMs * 1000);
            kill(running.pid, signal);
            const RunResult run = FinishProgram(running, kBoundMs);
            ASSERT_TRUE(run.ended);
            for (const auto& entry : fs::directory_iterator(dir.Path())) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name.starts_with("sheet-")) << name << " left behind";
                EXPECT_TRUE(CompletePng(entry.path().string())) << name << " is cut short";
            }
        }
    }
}

}  // namespace
