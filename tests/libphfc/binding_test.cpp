// SPDX-License-Identifier: GPL-2.0-or-later
// The core operations and the application entries write the same streams.
#include "harness.h"
#include "libphfc/phigs.h"

namespace {

void DrawWithCoreOperations(int ws) {
    const float limits[8] = {-10, 10, -10, 10, 0.1f, 0.9f, 0.1f, 0.9f};
    float matrix[9];
    peval_view_map_matrix(limits, nullptr, matrix);
    pset_ws_win(ws, 0.1f, 0.9f, 0.1f, 0.9f);
    pset_ws_vp(ws, 0, 0.1f, 0, 0.1f);
    const Pcolr_rep colour = {0.5f, 0.25f, 1};
    pset_colr_rep(ws, 9, &colour);
    psplci(9);
    const Ppoint points[] = {{-5, -5}, {5, 5}, {5, -5}};
    const Ppoint_list list = {3, points};
    ppolyline(&list);
    pstxci(2);
    pschh(0.006f);
    pstxfn(1);
    const Ptext_align align = {2, 3};
    pset_text_align(&align);
    const Ppoint at = {-3, 4};
    ptext(&at, "M20");
    pslwsc(2);
    psln(2);
    ppcircle_(&at, 1.5f);
    ppcirculararc(&at, 2.5f, 0, 180);
    pclear();
}

void DrawWithApplicationEntries(int ws) {
    const float window[4] = {-10, 10, -10, 10};
    const float viewport[4] = {0.1f, 0.9f, 0.1f, 0.9f};
    float matrix[9];
    int indicator = 0;
    pevmm_(window, viewport, &indicator, matrix);
    pswkw_(ws, 0.1f, 0.9f, 0.1f, 0.9f);
    pswkv_(ws, 0, 0.1f, 0, 0.1f);
    pscr_(ws, 10, 0.5f, 0.25f, 1);
    psplci_(10);
    const float xs[] = {-5, 5, 5}, ys[] = {-5, 5, -5};
    ppl_(3, xs, ys);
    pstxci_(3);
    pschh_(0.006f);
    pstxfn_(1);
    pstxal_(2, 3);
    ptx_(-3, 4, "M20", 3);
    pslwsc_(2);
    psln_(2);
    const Ppoint at = {-3, 4};
    ppcircle_(&at, 1.5f);
    ppcirculararc(&at, 2.5f, 0, 180);
    pclear_();
}

TEST_F(DisplayFileTest, CoreAndApplicationFormsWriteTheSameStream) {
    _hp_ISO_popen_phigs((dir_ + "/errors.txt").c_str());
    popen_ws(1, nullptr, 5);
    DrawWithCoreOperations(1);
    pclwk(1);
    pclph();
    popph_(0, 0);
    popwk_(1, "conn", 4, 5);
    DrawWithApplicationEntries(1);
    psvwi_(1);
    pclwk_(1);
    pclph_();
    ASSERT_EQ(Launches().size(), 2u);
    EXPECT_EQ(Stream(1), Stream(2));
    // Radii go through the window and viewport x scales only: 1.5 x 1.25 x 287.37 is 539.
    EXPECT_EQ(
        Stream(1),
        "0 0 8 1 28 4 3 127 63 255 14 2 72 72 15 2 216 216 15 2 216 72 5 3 255 255 0 8 1 17 9 2 11 "
        "Courier New"
        "10 1 2 3 4 101 201 3 M206 1 2 7 1 2 11 3 101 201 539 13 5 101 201 898 0 180 12 0 1 0 ");
}

}  // namespace
