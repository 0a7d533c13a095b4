// Opening and closing PHIGS and workstations, the current workstation and clear.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "displayfile/records.h"
#include "libphfc/errors.h"
#include "libphfc/launch.h"
#include "libphfc/phigs.h"
#include "libphfc/recordwriter.h"
#include "libphfc/screen.h"
#include "libphfc/state.h"
#include "libphfc/tempfile.h"

namespace {

constexpr float kDefaultCharacterHeight = 0.01f;  // metres

// The colours of entries 0 to 7 when a workstation opens; the others start black.
constexpr int kDefaultColours = 8;
constexpr Rgb kDefaultColourTable[kDefaultColours] = {
    {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
    {0, 255, 255},   {0, 0, 255}, {255, 0, 255}, {0, 0, 0},
};

void ResetEntry(WsEntry& entry, int type) {
    entry.open = 1;
    entry.type = type;
    for (int i = 0; i < kColours; ++i)
        entry.colours[i] = i < kDefaultColours ? kDefaultColourTable[i] : Rgb{0, 0, 0};
    entry.winXScale = 1.0f;
    entry.vpXScale = 1.0f;
    for (int i = 0; i < 9; ++i) entry.winMatrix[i] = entry.vpMatrix[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

void CreateFileOrQuit(WsEntry& entry) {
    entry.fd = CreateDisplayFile(entry.name);
    if (entry.fd >= 0) return;
    std::printf("Hmm, error opening/creating file %s\n", entry.name.c_str());
    std::printf("Quiting....\n");
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace

void _hp_ISO_popen_phigs(const char* errorFile) {
    if (openPhigs == 1) {
        dispError(kPhigsAlreadyOpen);
        return;
    }
    if (fperr != nullptr) std::fclose(fperr);  // left open by the application form of close
    // "e": the launched server must not inherit the error file.
    fperr = errorFile == nullptr ? nullptr : std::fopen(errorFile, "we");
    ClearWorkstationEntries();
    errFile = 1;
    openPhigs = 1;
}

void pclph() {
    if (openPhigs == 0) dispError(kPhigsNotOpen);
    ReleaseDisplayFileNames();
    errFile = 0;
    openPhigs = 0;
    if (fperr != nullptr) std::fclose(fperr);
    fperr = nullptr;
}

void popen_ws(int wsId, const char*, int wsType) {
    WsEntry* entry = EntryOf(wsId);
    // An identifier outside 1 to 32 has no entry: nothing changes, and the caller learns it
    // through error 4, as psvwi reports such identifiers.
    if (entry == nullptr) {
        dispError(kInvalidWsType);
        return;
    }
    if (entry->open) {
        dispError(kWsIdInUse);
        return;
    }
    curWS = wsId - 1;
    ResetEntry(*entry, wsType);
    if (!IsDisplayType(wsType)) {
        entry->fd = -1;  // open without a display file: its output goes nowhere
        return;
    }
    CreateFileOrQuit(*entry);
    entry->screenWidthMm = ScreenWidthMm(wsType);
    entry->screenHeightMm = ScreenHeightMm(entry->screenWidthMm);
    LaunchViewer(entry->name.c_str());
    WriteRecord(entry->fd, displayfile::OPEN);
    pschh(kDefaultCharacterHeight);
}

void pclwk(int wsId) {
    if (curWS == -1) {
        dispError(kInvalidWsType);
        return;
    }
    WsEntry* entry = EntryOf(wsId);  // outside 1 to 32: a workstation that is never open
    if (entry == nullptr || !entry->open) {
        dispError(kWsNotOpen);
        return;
    }
    if (!IsDisplayType(entry->type)) return;  // no display file: the entry stays open
    WriteRecord(entry->fd, displayfile::CLOSE);
    if (entry->fd >= 0) close(entry->fd);
    entry->fd = -1;  // later output to this entry is dropped, never sent to a reused descriptor
    if (!entry->name.empty()) RemoveDisplayFile(entry->name.c_str());
    entry->name.clear();
    entry->open = 0;
}

void psvwi(int wsId) {
    if (wsId >= 1 && wsId <= kWorkstations - 1 && wsData[wsId - 1].open) {
        curWS = wsId - 1;
        return;
    }
    dispError(kInvalidWsType);
}

void pclear() { WriteRecord(CurrentDescriptor(), displayfile::CLEAR); }
