// SPDX-License-Identifier: LGPL-2.1-or-later
// Opening and closing PHIGS and workstations, the current workstation and clear, and the
// closing of every workstation when a termination signal ends the program.
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "displayfile/recordformat.h"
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

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Held while the workstation table changes, so the signal handler never sees it half changed.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kTerminationSignals) sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

displayfile::RecordHeader closeRecord;
int closeRecordLength = 0;

void SignalViewer(const WsEntry& entry) {
    if (entry.viewerPidFd >= 0)
        syscall(SYS_pidfd_send_signal, entry.viewerPidFd, SIGTERM, nullptr, 0);
}

// Only async-signal-safe calls: each open workstation gets its CLOSE, or its viewer a
// termination signal when the file cannot take it, and its file is deleted; then the signal
// ends the program as it would have without us. A forked child inherits the table and this
// handler, but the workstations are its parent's: it leaves them alone.
void CloseAllOnSignal(int signal) {
    const pid_t self = getpid();
    for (const WsEntry& entry : wsData) {
        if (!entry.open || entry.fd < 0 || entry.owner != self) continue;
        ssize_t written;
        do {
            written = write(entry.fd, closeRecord, static_cast<size_t>(closeRecordLength));
        } while (written < 0 && errno == EINTR);
        if (entry.writeFailed || written != closeRecordLength) SignalViewer(entry);
        if (!entry.name.empty()) unlink(entry.name.c_str());
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

// Once, at the first display file, by the tree's rule for signal handlers (README, Developing):
// only where the action is the default, so a handler or an ignored signal (nohup) of the
// program's own stays as it is; the handler restores the default and raises the signal again.
void CloseOnTerminationSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    closeRecordLength = displayfile::FormatRecord(closeRecord, displayfile::CLOSE, nullptr, 0);
    for (int signal : kTerminationSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = CloseAllOnSignal;
        sigfillset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void CreateFileOrQuit(WsEntry& entry) {
    {
        SignalsHeld held;
        entry.fd = CreateDisplayFile(entry.name);
        entry.owner = getpid();
    }
    if (entry.fd >= 0) return;
    const int error = errno;
    std::printf("Hmm, error opening/creating file %s\n", entry.name.c_str());
    std::printf("Quiting....\n");
    std::fflush(stdout);
    // The reason on the error stream, so the dialogue's lines stay as they always were.
    std::fprintf(stderr, "%s: cannot create the display file %s: %s\n",
                 program_invocation_short_name, entry.name.c_str(), std::strerror(error));
    std::exit(1);
}

void ForgetViewer(WsEntry& entry) {
    if (entry.viewerPidFd >= 0) close(entry.viewerPidFd);
    entry.viewerPidFd = -1;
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
    SignalsHeld held;
    ClearWorkstationEntries();
    errFile = 1;
    openPhigs = 1;
}

void pclph() {
    if (openPhigs == 0) dispError(kPhigsNotOpen);
    {
        SignalsHeld held;
        ReleaseDisplayFileNames();
    }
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
    CloseOnTerminationSignals();
    CreateFileOrQuit(*entry);
    entry->screenWidthMm = ScreenWidthMm(wsType);
    entry->screenHeightMm = ScreenHeightMm(entry->screenWidthMm);
    const pid_t viewer = LaunchViewer(entry->name.c_str());
    const int pidFd = viewer > 0 ? static_cast<int>(syscall(SYS_pidfd_open, viewer, 0)) : -1;
    ForgetViewer(*entry);
    entry->viewerPidFd = pidFd;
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
    // A stream with a write missing may never show its viewer the CLOSE: end it by signal.
    if (entry->writeFailed) SignalViewer(*entry);
    std::string name;
    {
        SignalsHeld held;
        ForgetViewer(*entry);
        if (entry->fd >= 0) close(entry->fd);
        entry->fd = -1;  // later output to this entry is dropped, never sent to a reused descriptor
        name = std::move(entry->name);
        entry->name.clear();
        entry->open = 0;
    }
    if (!name.empty()) RemoveDisplayFile(name.c_str());
}

void psvwi(int wsId) {
    if (wsId >= 1 && wsId <= kWorkstations - 1 && wsData[wsId - 1].open) {
        curWS = wsId - 1;
        return;
    }
    dispError(kInvalidWsType);
}

void pclear() { WriteRecord(CurrentDescriptor(), displayfile::CLEAR); }
