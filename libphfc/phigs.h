// SPDX-License-Identifier: LGPL-2.1-or-later
// libphfc: a PHIGS-style graphics client library that draws nothing itself.
// Every primitive and attribute becomes one record appended to the display file of the
// current workstation, which the display server zorvix reads and draws.
// The header is C99 and C++; every entry has C linkage.
// The library is for one thread: PHIGS, the current workstation, the view mapping and the
// attributes are the process's state, so call it from one thread, or under a lock of yours.
// An address given as NULL refuses the call, writing nothing.
#ifndef PHFC_PHIGS_H
#define PHFC_PHIGS_H

#ifdef __cplusplus
extern "C" {
#endif

// ---------------------------------------------------------------------------------------------
// Plain data of the core operations
// ---------------------------------------------------------------------------------------------

typedef struct Ppoint {
    float x;
    float y;
} Ppoint;

typedef struct Ppoint_list {
    int num_points;
    const Ppoint* points;
} Ppoint_list;

typedef struct Pcolr_rep {
    float red;  // 0 to 1
    float green;
    float blue;
} Pcolr_rep;

typedef struct Ptext_align {
    int hor;
    int vert;  // never written: the viewer always hangs text below its reference point
} Ptext_align;

// One entry a line with its comment: the table is kept as written, past the column limit.
// clang-format off
// ---------------------------------------------------------------------------------------------
// Core operations: state, workstations, errors
// ---------------------------------------------------------------------------------------------

void _hp_ISO_popen_phigs(const char* errorFile);            // open PHIGS with an error file
void pclph(void);                                           // close PHIGS (workstations stay as they are)
void popen_ws(int wsId, const char* connId, int wsType);    // open a workstation: display file and viewer
void pclwk(int wsId);                                       // close a workstation: CLOSE, then delete its file
void psvwi(int wsId);                                       // make workstation 1 to 31 current
void pclear(void);                                          // write CLEAR to the current workstation
void dispError(int number);                                 // report a numbered error on the console
void phigserror(int number, const char* message);           // second error form, console and error file

// ---------------------------------------------------------------------------------------------
// Core operations: viewing (matrices are 3 x 3, row by row, points are row vectors)
// ---------------------------------------------------------------------------------------------

void peval_view_map_matrix(const float limits[8], int* errorIndicator, float result[9]);  // window, then viewport
void multi_matrix(const float a[9], const float b[9]);                  // view_matrix = a x b
void pset_ws_win(int wsId, float xmin, float xmax, float ymin, float ymax);  // workstation window
void pset_ws_vp(int wsId, float xmin, float xmax, float ymin, float ymax);   // workstation viewport, metres
void tr_matrix(float point[3]);                                        // point x view_matrix
void trans_form_w(float point[3]);                                     // point x current workstation window
void trans_form_v(float point[3]);                                     // point x current workstation viewport

// ---------------------------------------------------------------------------------------------
// Core operations: output primitives and attributes
// ---------------------------------------------------------------------------------------------

void ppolyline(const Ppoint_list* points);                                   // POLYLINE, then POLYVERTEX each
void ptext(const Ppoint* position, const char* text);                        // TEXT of a terminated text
void ppcircle_(const Ppoint* centre, float radius);                          // CIRCLE
void ppcirculararc(const Ppoint* centre, float radius, float start, float end);  // ARC, degrees
void psplci(int colourIndex);                                                // LINE COLOR of entry 0 to 31
void pstxci(int colourIndex);                                                // TEXT COLOR of entry 0 to 31
void pset_colr_rep(int wsId, int colourIndex, const Pcolr_rep* colour);      // change entry 4 to 31
void pslwsc(float widthScale);                                               // LINE WIDTH
void pschh(float height);                                                    // TEXT HEIGHT, metres on the screen
void psln(int lineType);                                                     // LINE TYPE
void pstxfn(int font);                                                       // TEXT FONT 0 to 5
void pset_text_align(const Ptext_align* alignment);                          // TEXT ALIGNMENT

// ---------------------------------------------------------------------------------------------
// Application binding: identifiers count from 1, colours from 1, fonts from 0
// ---------------------------------------------------------------------------------------------

void popph_(int errorFileNumber, int bufferSize);                        // open PHIGS, no error file
void pclph_(void);                                                       // close PHIGS, error flag kept
void popwk_(int wsId, const char* connId, int connLength, int wsType);   // open workstation
void pclwk_(int wsId);                                                   // close workstation
void psvwi_(int wsId);                                                   // make workstation current
void pclear_(void);                                                      // clear current workstation

void pevmm_(const float window[4], const float viewport[4], int* errorIndicator, float matrix[9]);  // view mapping
void pswkw_(int wsId, float xmin, float xmax, float ymin, float ymax);   // workstation window
void pswkv_(int wsId, float xmin, float xmax, float ymin, float ymax);   // workstation viewport, metres
void ppl_(int count, const float* xs, const float* ys);                  // polyline of count points
void ptx_(float x, float y, const char* text, int length);               // text of exactly length bytes
void psplci_(int colourIndex);                                           // polyline colour 1 to 32
void pstxci_(int colourIndex);                                           // text colour 1 to 32
void pscr_(int wsId, int colourIndex, float red, float green, float blue);  // colour representation 5 to 32
void pslwsc_(float widthScale);                                          // line width scale
void psln_(int lineType);                                                // line type
void pschh_(float height);                                               // character height, metres
void pstxfn_(int font);                                                  // text font 0 to 5
void pstxal_(int horizontal, int vertical);                              // text alignment
// clang-format on

#ifdef __cplusplus
}
#endif

#endif
