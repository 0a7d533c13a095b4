// SPDX-License-Identifier: GPL-2.0-or-later
// The Fortran module's interfaces, each called once by a real Fortran program
// (fortran_entries.f90): what reaches the display files and standard output shows that every
// value and reference arrives where the entry takes it.
#include <gtest/gtest.h>

#include <string>

#include "common/programrun.h"
#include "common/records.h"
#include "displayfile/records.h"
#include "harness.h"

namespace {

using namespace displayfile;

class FortranModule : public DisplayFileTest {};

TEST_F(FortranModule, EveryInterfaceReachesItsEntry) {
    constexpr int kBoundMs = 20000;
    ProgramStart run;
    run.program = FORTRAN_ENTRIES;
    run.argv = {run.program};
    run.withOutputPipe = true;
    run.workDir = dir_;
    const RunResult result = RunProgram(run, kBoundMs);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    // pevmm: window 0..10 x 0..20 onto viewport 0..0.5 x 0..0.25, row by row; errind untouched.
    EXPECT_EQ(result.out,
              "   0.0500   0.0000   0.0000   0.0000   0.0125   0.0000   0.0000   0.0000   1.0000"
              "  7\n");
    // Workstation 1, made current again by psvwi after 2 was opened: colour 7 as pscr set it,
    // width and type, the polyline through the window, viewport and view mapping, a clear,
    // then the text's colour, height, font and alignment and the text itself.
    EXPECT_EQ(Stream(1), FileRecord(OPEN, {}) + FileRecord(TEXT_HEIGHT, {28}) +
                             FileRecord(LINE_COLOR, {255, 127, 0}) + FileRecord(LINE_WIDTH, {3}) +
                             FileRecord(LINE_TYPE, {2}) + FileRecord(POLYLINE, {57, 22}) +
                             FileRecord(POLYVERTEX, {287, 194}) +
                             FileRecord(POLYVERTEX, {517, 22}) + FileRecord(CLEAR, {}) +
                             FileRecord(TEXT_COLOR, {255, 0, 0}) + FileRecord(TEXT_HEIGHT, {57}) +
                             FileRecord(TEXT_FONT, {}, "Courier New") +
                             FileRecord(TEXT_ALIGNMENT, {2}) +
                             FileRecord(TEXT, {287, 108}, "Fortran") + FileRecord(CLOSE, {}));
    // Workstation 2 was opened and closed and drew nothing.
    EXPECT_EQ(Stream(2),
              FileRecord(OPEN, {}) + FileRecord(TEXT_HEIGHT, {28}) + FileRecord(CLOSE, {}));
    EXPECT_EQ(Stream(3), "");
}

}  // namespace
