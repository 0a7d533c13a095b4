// SPDX-License-Identifier: GPL-2.0-or-later
// Null addresses and extreme numbers at every entry that takes them: refused as their
// siblings refuse them, never a crash or an overflow (this file runs under the sanitizers).
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "harness.h"
#include "libphfc/phigs.h"

namespace {

struct NullCase {
    const char* name;
    void (*run)();
};

void PrintTo(const NullCase& c, std::ostream* out) { *out << c.name; }

const float kFour[4] = {0, 1, 0, 1};
const float kNine[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

const NullCase kNullCases[] = {
    {"ptext_position", [] { ptext(nullptr, "text"); }},
    {"ppcircle_centre", [] { ppcircle_(nullptr, 1); }},
    {"ppcirculararc_centre", [] { ppcirculararc(nullptr, 1, 0, 90); }},
    {"pset_text_align_alignment", [] { pset_text_align(nullptr); }},
    {"pevmm_window",
     [] {
         float m[9];
         pevmm_(nullptr, kFour, nullptr, m);
     }},
    {"pevmm_viewport",
     [] {
         float m[9];
         pevmm_(kFour, nullptr, nullptr, m);
     }},
    {"pevmm_matrix", [] { pevmm_(kFour, kFour, nullptr, nullptr); }},
    {"peval_view_map_matrix_limits",
     [] {
         float m[9];
         peval_view_map_matrix(nullptr, nullptr, m);
     }},
    {"peval_view_map_matrix_result",
     [] {
         const float limits[8] = {0, 1, 0, 1, 0, 1, 0, 1};
         peval_view_map_matrix(limits, nullptr, nullptr);
     }},
    {"tr_matrix_point", [] { tr_matrix(nullptr); }},
    {"trans_form_w_point", [] { trans_form_w(nullptr); }},
    {"trans_form_v_point", [] { trans_form_v(nullptr); }},
    {"multi_matrix_first", [] { multi_matrix(nullptr, kNine); }},
    {"multi_matrix_second", [] { multi_matrix(kNine, nullptr); }},
    // The siblings that refused a null address already.
    {"ppolyline_list", [] { ppolyline(nullptr); }},
    {"ppl_values", [] { ppl_(2, nullptr, nullptr); }},
    {"pset_colr_rep_colour", [] { pset_colr_rep(1, 5, nullptr); }},
};

class NullAddress : public OpenWorkstationTest, public ::testing::WithParamInterface<NullCase> {};

// Refused without a word and without a record; the view mapping stays as it was.
TEST_P(NullAddress, IsRefusedAndWritesNothing) {
    const ChildResult result = RunInChild([] {
        GetParam().run();
        const Ppoint p = {3, 4};
        ppcircle_(&p, 0);  // the mapping is still the identity
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(NewBytes(), "11 3 3 4 0 ");
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Entries, NullAddress, ::testing::ValuesIn(kNullCases), CaseName<NullCase>);

struct IndexCase {
    const char* name;
    void (*run)(int index);
};

void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.name; }

const IndexCase kIndexCases[] = {
    {"psplci_", [](int i) { psplci_(i); }},         {"pstxci_", [](int i) { pstxci_(i); }},
    {"pscr_", [](int i) { pscr_(1, i, 1, 1, 1); }}, {"psplci", [](int i) { psplci(i); }},
    {"pstxci", [](int i) { pstxci(i); }},
};

class ExtremeIndex : public OpenWorkstationTest, public ::testing::WithParamInterface<IndexCase> {};

// The application's indices count from 1: shifting INT_MIN down overflowed.
TEST_P(ExtremeIndex, IsReportedAsABadColourIndex) {
    const ChildResult result = RunInChild([] {
        GetParam().run(INT_MIN);
        GetParam().run(INT_MAX);
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "Error 6: The color index is not correct\nError 6: The color index is not correct\n");
    EXPECT_EQ(NewBytes(), "");
}

INSTANTIATE_TEST_SUITE_P(Entries, ExtremeIndex, ::testing::ValuesIn(kIndexCases),
                         CaseName<IndexCase>);

struct ColourCase {
    const char* name;
    float red, green, blue;
    const char* record;  // the LINE COLOR record that follows
};

// Components are held to 0 to 1: 1.004 once gave 256, which the viewer drew as 0.
TEST_F(OpenWorkstationTest, ColourComponentsOutsideZeroToOneAreHeld) {
    const ColourCase cases[] = {
        {"just past 1", 1.004f, 0.5f, 0, "4 3 255 127 0 "},
        {"far past and below", 7.0f, -0.2f, 1.0f, "4 3 255 0 255 "},
        {"extremes", FLT_MAX, -FLT_MAX, INFINITY, "4 3 255 0 255 "},
        {"not a number", NAN, 0.25f, -INFINITY, "4 3 0 63 0 "},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        pscr_(1, 5, c.red, c.green, c.blue);
        psplci_(5);
        EXPECT_EQ(NewBytes(), c.record);
    }
}

}  // namespace
