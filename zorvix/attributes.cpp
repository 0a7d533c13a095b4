// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/attributes.h"

#include "toolkit/clientdc.h"
#include "toolkit/gdiobjects.h"

namespace {

// Indexed by record value - 1.
constexpr int kPenStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
constexpr unsigned kAlignments[] = {TA_LEFT, TA_CENTER, TA_RIGHT};

}  // namespace

int PenStyleFromRecord(int type, int current) {
    return type >= 1 && type <= 4 ? kPenStyles[type - 1] : current;
}

int RecordFromPenStyle(int style) {
    for (int i = 0; i < 4; ++i)
        if (kPenStyles[i] == style) return i + 1;
    return 1;
}

unsigned AlignFromRecord(int alig, unsigned current) {
    return alig >= 1 && alig <= 3 ? kAlignments[alig - 1] : current;
}

int RecordFromAlign(unsigned flags) {
    for (int i = 0; i < 3; ++i)
        if (kAlignments[i] == flags) return i + 1;
    return 1;
}
