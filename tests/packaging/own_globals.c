// SPDX-License-Identifier: GPL-2.0-or-later
// A C client with globals of its own under the names the library keeps inside (errFile, curWS,
// wsData, fperr, openPhigs, view_matrix). Linked against libphfc.a it draws the C example's
// picture, and the library leaves the client's variables as they were.
int errFile = 7;
int curWS = 11;
double wsData[4] = {1, 2, 3, 4};
char fperr[] = "mine";
int openPhigs = 5;
float view_matrix[9] = {9};

#define main ExampleMain
#include "polylines.c"  // NOLINT(bugprone-suspicious-include): the C example itself draws
#undef main

int main(void) {
    const int status = ExampleMain();
    if (errFile != 7 || curWS != 11 || wsData[3] != 4 || fperr[0] != 'm' || openPhigs != 5 ||
        view_matrix[0] != 9)
        return 3;
    return status;
}
