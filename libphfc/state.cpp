// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/state.h"

#include <unistd.h>

int openPhigs = 0;
int curWS = -1;
int errFile = 0;
FILE* fperr = nullptr;
WsEntry wsData[kWorkstations];

namespace {

constexpr int kDisplayRows = 28;  // row 0 (no type) to row 27
constexpr int kResolutions = 5;

// The workstation types: a monitor diagonal and a row of resolution each.
const DisplayType display[kDisplayRows] = {
    {0, 0},  {14, 0}, {14, 1}, {14, 2}, {15, 0}, {15, 1}, {15, 2}, {15, 3}, {17, 0}, {17, 1},
    {17, 2}, {17, 3}, {17, 4}, {19, 0}, {19, 1}, {19, 2}, {19, 3}, {19, 4}, {20, 0}, {20, 1},
    {20, 2}, {20, 3}, {20, 4}, {21, 0}, {21, 1}, {21, 2}, {21, 3}, {21, 4},
};

const Resolution resolution[kResolutions] = {
    {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1280},
};

}  // namespace

WsEntry* EntryOf(int wsId) {
    if (wsId < 1 || wsId > kWorkstations) return nullptr;
    return &wsData[wsId - 1];
}

WsEntry* CurrentEntry() {
    if (curWS < 0 || curWS >= kWorkstations) return nullptr;
    return &wsData[curWS];
}

bool IsDisplayType(int type) { return type >= kFirstDisplayType && type <= kLastDisplayType; }

const DisplayType& TypeRow(int type) {
    if (type < 0 || type >= kDisplayRows) return display[0];
    return display[type];
}

const Resolution& ResolutionOf(int type) { return resolution[TypeRow(type).resolutionRow]; }

void ClearWorkstationEntries() {
    for (WsEntry& entry : wsData) {
        entry.open = 0;
        entry.type = 0;
        entry.fd = -1;
        entry.name.clear();
        if (entry.viewerPidFd >= 0) close(entry.viewerPidFd);  // a handle only, never inherited
        entry.viewerPidFd = -1;
        entry.writeFailed = false;
    }
}

void ReleaseDisplayFileNames() {
    for (WsEntry& entry : wsData) entry.name.clear();
}
