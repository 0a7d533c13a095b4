// SPDX-License-Identifier: GPL-2.0-or-later
// Error reports: both forms, the error file, and which errors end the program.
#include <unistd.h>

#include <cmath>

#include "harness.h"
#include "libphfc/phigs.h"

namespace {

const char kError0[] = "Error 0: PHIGS is not opened\n";
const char kNapaka0[] = "Napaka 0: PHIGS is not opened\n";

TEST(ErrorReport, ApplicationOpenSetsTheSecondFormOnlyForPositiveNumbers) {
    struct Case {
        const char* name;
        int number;
        const char* out;
    };
    const Case cases[] = {
        {"zero", 0, "Error 5: PHIGS already opened\n"},
        {"negative", -3, "Error 5: PHIGS already opened\n"},
        {"one", 1, "Error 5: PHIGS already opened\nNapaka 5: PHIGS already opened\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult result = RunInChild([&] {
            popph_(c.number, 0);
            popph_(c.number, 0);
        });
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(ErrorReport, ApplicationOpenChangesTheFlagBeforeRefusingASecondOpen) {
    const ChildResult result = RunInChild([] {
        popph_(0, 0);
        popph_(1, 0);
    });
    EXPECT_EQ(result.out, "Error 5: PHIGS already opened\nNapaka 5: PHIGS already opened\n");
}

TEST(ErrorReport, ApplicationCloseKeepsTheFlagAndReportsErrorZeroWithoutEnding) {
    const ChildResult result = RunInChild([] {
        popph_(1, 0);
        pclph_();
        pclph_();  // closed already: reported, not fatal
        std::printf("still running\n");
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string(kError0) + kNapaka0 + "still running\n");
}

TEST_F(DisplayFileTest, CoreOpenWritesTheSecondFormToTheErrorFileAndCoreCloseClearsTheFlag) {
    const std::string path = dir_ + "/errors.txt";
    const ChildResult result = RunInChild([&] {
        _hp_ISO_popen_phigs(path.c_str());
        _hp_ISO_popen_phigs(path.c_str());
        pclph();
        pclph();  // the flag is 0 again: the console form only
    });
    EXPECT_EQ(
        result.out,
        std::string("Error 5: PHIGS already opened\nNapaka 5: PHIGS already opened\n") + kError0);
    EXPECT_EQ(ReadFile(path), "Napaka 5: PHIGS already opened\n");
}

TEST_F(DisplayFileTest, ErrorFileThatCannotBeOpenedLeavesTheConsoleForms) {
    const ChildResult result = RunInChild([&] {
        _hp_ISO_popen_phigs((dir_ + "/missing/errors.txt").c_str());
        psvwi_(0);
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "Error 4: Invalid workstation type\nNapaka 4: Invalid workstation type\n");
}

TEST(ErrorReport, ReportsAreFlushedInOrderWithRawOutput) {
    const ChildResult result = RunInChild([] {
        popph_(1, 0);
        dispError(7);
        write(1, "raw\n", 4);
        phigserror(3, "own text");
        write(1, "raw\n", 4);
    });
    EXPECT_EQ(
        result.out,
        "Error 7: The font index is not correct\nNapaka 7: The font index is not correct\nraw\n"
        "Napaka 3: own text\nraw\n");
}

TEST(ErrorReport, EveryNumberHasItsFixedMessage) {
    const ChildResult result = RunInChild([] {
        for (int n = 0; n < 9; ++n) dispError(n);
    });
    EXPECT_EQ(result.out,
              "Error 0: PHIGS is not opened\n"
              "Error 1: Workstation is not opened\n"
              "Error 2: Workstation could not be opened. Open PHIGS first\n"
              "Error 3: PHIGS not in proper state (PHCL, WSCL, ... )\n"
              "Error 4: Invalid workstation type\n"
              "Error 5: PHIGS already opened\n"
              "Error 6: The color index is not correct\n"
              "Error 7: The font index is not correct\n"
              "Error 8: Workstation ID is already in use\n");
}

// Every output and attribute operation, core form and application entry.
struct Operation {
    const char* name;
    void (*run)();
};

const Ppoint kPoint = {1, 2};
const Ppoint kPoints[] = {{0, 0}, {1, 1}};
const Ppoint_list kList = {2, kPoints};
const Ptext_align kAlign = {1, 1};
const float kXs[] = {0, 1}, kYs[] = {0, 1};

const Operation kOutputOperations[] = {
    {"ppolyline", [] { ppolyline(&kList); }},
    {"ptext", [] { ptext(&kPoint, "t"); }},
    {"ppcircle_", [] { ppcircle_(&kPoint, 1); }},
    {"ppcirculararc", [] { ppcirculararc(&kPoint, 1, 0, 90); }},
    {"psplci", [] { psplci(1); }},
    {"pstxci", [] { pstxci(1); }},
    {"pslwsc", [] { pslwsc(1); }},
    {"psln", [] { psln(1); }},
    {"pstxfn", [] { pstxfn(1); }},
    {"pset_text_align", [] { pset_text_align(&kAlign); }},
    {"pschh", [] { pschh(0.01f); }},
    {"ppl_", [] { ppl_(2, kXs, kYs); }},
    {"ppl_ without points", [] { ppl_(0, kXs, kYs); }},
    {"ptx_", [] { ptx_(1, 2, "t", 1); }},
    {"psplci_", [] { psplci_(1); }},
    {"pstxci_", [] { pstxci_(1); }},
    {"pslwsc_", [] { pslwsc_(1); }},
    {"psln_", [] { psln_(1); }},
    {"pschh_", [] { pschh_(0.01f); }},
    {"pstxfn_", [] { pstxfn_(1); }},
    {"pstxal_", [] { pstxal_(1, 1); }},
};

TEST(ErrorReport, OutputWithPhigsClosedReportsErrorZeroAndEndsWithStatusOne) {
    for (const Operation& op : kOutputOperations) {
        SCOPED_TRACE(op.name);
        const ChildResult result = RunInChild([&] {
            op.run();
            std::printf("returned\n");
        });
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, kError0);
    }
}

TEST(ErrorReport, OutputWithoutCurrentWorkstationReportsErrorFourAndReturns) {
    for (const Operation& op : kOutputOperations) {
        SCOPED_TRACE(op.name);
        const ChildResult result = RunInChild([&] {
            popph_(0, 0);
            op.run();
        });
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "Error 4: Invalid workstation type\n");
    }
}

// Clear and set colour representation make no checks: without a current workstation they
// store and write nothing, also with PHIGS closed.
TEST(ErrorReport, ClearAndColourRepresentationWithoutWorkstationDoNothing) {
    const ChildResult result = RunInChild([] {
        const Pcolr_rep colour = {1, 1, 1};
        pset_colr_rep(1, 4, &colour);
        pscr_(1, 5, 1, 1, 1);
        pclear_();
        pclear();
        popph_(0, 0);
        pscr_(1, 5, 1, 1, 1);
        pclear_();
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
}

}  // namespace
