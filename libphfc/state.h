// SPDX-License-Identifier: LGPL-2.1-or-later
// Process-wide state of the library: PHIGS open or closed, the workstation table, the
// current workstation, the error report settings, and the monitor types' screens.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

constexpr int kWorkstations = 32;  // identifiers 1 to 32
constexpr int kColours = 32;       // colour indices 0 to 31
constexpr int kFirstDisplayType = 1;
constexpr int kLastDisplayType = 26;  // open workstation gives types 1 to 26 a display file

struct Rgb {
    int red;
    int green;
    int blue;
};

struct WsEntry {
    int open = 0;
    int type = 0;
    int fd = -1;               // display file; -1 when there is none, so nothing is written
    std::string name;          // display file path; empty when there is none
    pid_t owner = 0;           // the process that opened it: only it closes it from a signal
    int viewerPidFd = -1;      // process handle (pidfd) of the viewer started on the file, or -1
    bool writeFailed = false;  // a write to the display file failed; reported once
    Rgb colours[kColours] = {};
    float winXScale = 1.0f;
    float vpXScale = 1.0f;
    float winMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float vpMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float screenWidthMm = 0.0f;
    float screenHeightMm = 0.0f;
};

struct DisplayType {
    int diagonal;       // inches
    int resolutionRow;  // row of resolution
};

struct Resolution {
    int width;  // pixels
    int height;
};

extern int openPhigs;  // 1 while PHIGS is open
extern int curWS;      // index of the current workstation; -1 until one is made current
extern int errFile;    // non-zero: errors are also reported in the second form
extern FILE* fperr;    // error file, or null
extern WsEntry wsData[kWorkstations];

WsEntry* EntryOf(int wsId);                // entry of identifier 1 to 32, else null
WsEntry* CurrentEntry();                   // entry named by curWS, or null
bool IsDisplayType(int type);              // types 1 to 26 have a display file
const DisplayType& TypeRow(int type);      // row 0 for a type outside the table
const Resolution& ResolutionOf(int type);  // pixels of a type's screen
void ClearWorkstationEntries();            // open flag, type, descriptor and name of all entries
void ReleaseDisplayFileNames();            // forget every entry's file name (files stay)
