// SPDX-License-Identifier: GPL-2.0-or-later
// A C client with globals of its own under the names the library keeps inside (errFile, curWS,
// wsData, fperr, openPhigs, view_matrix). Linked against libphfc.a with the C example it draws
// the example's picture, and the library leaves the client's variables as they were.
int errFile = 7;
int curWS = 11;
double wsData[4] = {1, 2, 3, 4};
char fperr[] = "mine";
int openPhigs = 5;
float view_matrix[9] = {9};

// The C example's main, compiled with -Dmain=ExampleMain beside this file.
int ExampleMain(void);

int main(void) {
    const int status = ExampleMain();
    if (errFile != 7 || curWS != 11 || wsData[3] != 4 || fperr[0] != 'm' || openPhigs != 5 ||
        view_matrix[0] != 9)
        return 3;
    return status;
}
