// SPDX-License-Identifier: GPL-2.0-or-later
// A client of libphfc in C: a workstation, three coloured polylines and a text, a second to
// look at them, then the workstation and PHIGS closed again. Coordinates are the pixels of
// the 800 x 600 client area, (0, 0) at the bottom-left, as no window or viewport is set.
#include <phfc/phigs.h>
#include <unistd.h>

int main(void) {
    const float frameX[] = {100, 700, 700, 100, 100};
    const float frameY[] = {100, 100, 500, 500, 100};
    const float zigzagX[] = {150, 250, 350, 450, 550, 650};
    const float zigzagY[] = {200, 400, 200, 400, 200, 400};
    const float crossX[] = {400, 400};
    const float crossY[] = {150, 450};

    popph_(0, 0);
    popwk_(1, " ", 0, 5);  // type 5: a 15-inch screen of 800 x 600 pixels
    psplci_(4);            // green
    ppl_(5, frameX, frameY);
    psplci_(2);  // red
    ppl_(6, zigzagX, zigzagY);
    psplci_(6);  // blue
    ppl_(2, crossX, crossY);
    pstxci_(3);  // yellow
    ptx_(120, 560, "PHFC from C", 11);
    sleep(1);
    pclwk_(1);
    pclph_();
    return 0;
}
