// SPDX-License-Identifier: LGPL-2.1-or-later
// The application binding: entries as the application calls them, mapped onto core operations.
#include "libphfc/errors.h"
#include "libphfc/output.h"
#include "libphfc/phigs.h"
#include "libphfc/state.h"

// Opens no error file, so the file copy of the second error form goes nowhere unless an
// error file from the core form is still open; the console copy is always printed.
void popph_(int errorFileNumber, int) {
    errFile = errorFileNumber > 0 ? errorFileNumber : 0;
    if (openPhigs == 1) {
        dispError(kPhigsAlreadyOpen);
        return;
    }
    ClearWorkstationEntries();
    openPhigs = 1;
}

void pclph_() {
    if (openPhigs == 0) dispError(kPhigsNotOpen);
    ReleaseDisplayFileNames();
    openPhigs = 0;
}

void popwk_(int wsId, const char* connId, int, int wsType) { popen_ws(wsId, connId, wsType); }
void pclwk_(int wsId) { pclwk(wsId); }
void psvwi_(int wsId) { psvwi(wsId); }
void pclear_() { pclear(); }

void pevmm_(const float window[4], const float viewport[4], int* errorIndicator, float matrix[9]) {
    if (window == nullptr || viewport == nullptr || matrix == nullptr) return;
    const float limits[8] = {window[0],   window[1],   window[2],   window[3],
                             viewport[0], viewport[1], viewport[2], viewport[3]};
    peval_view_map_matrix(limits, errorIndicator, matrix);
}

void pswkw_(int wsId, float xmin, float xmax, float ymin, float ymax) {
    pset_ws_win(wsId, xmin, xmax, ymin, ymax);
}
void pswkv_(int wsId, float xmin, float xmax, float ymin, float ymax) {
    pset_ws_vp(wsId, xmin, xmax, ymin, ymax);
}

// Converts point by point instead of building a list, so no allocation follows the count.
void ppl_(int count, const float* xs, const float* ys) {
    if (!ReadyForOutput()) return;
    if (xs == nullptr || ys == nullptr) return;
    for (int i = 0; i < count; ++i) WritePolylineVertex(i == 0, xs[i], ys[i]);
}

void ptx_(float x, float y, const char* text, int length) {
    if (!ReadyForOutput()) return;
    WriteText(x, y, text, length);
}

namespace {

// The application's colour index as a table entry; every index below 1 becomes -1, which
// the core operations refuse, so the shift never overflows.
int ColourEntry(int colourIndex) { return colourIndex >= 1 ? colourIndex - 1 : -1; }

}  // namespace

void psplci_(int colourIndex) { psplci(ColourEntry(colourIndex)); }
void pstxci_(int colourIndex) { pstxci(ColourEntry(colourIndex)); }

void pscr_(int wsId, int colourIndex, float red, float green, float blue) {
    const Pcolr_rep colour = {red, green, blue};
    pset_colr_rep(wsId, ColourEntry(colourIndex), &colour);
}

void pslwsc_(float widthScale) { pslwsc(widthScale); }

void psln_(int lineType) { psln(lineType); }

void pschh_(float height) { pschh(height); }
void pstxfn_(int font) { pstxfn(font); }

void pstxal_(int horizontal, int vertical) {
    const Ptext_align alignment = {horizontal, vertical};
    pset_text_align(&alignment);
}
