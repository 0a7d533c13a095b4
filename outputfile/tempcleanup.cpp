// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputfile/tempcleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

// A slot is free, being filled or released, or holds a name the handler may remove.
enum : int { kFree = 0, kBusy = 1, kHeld = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};

// Enough for every output of a command at once; the work in flight is bounded well below it.
constexpr int kSlots = 64;
Slot slots[kSlots];

// Only async-signal-safe calls; then the default action, which was in force before us,
// ends the program by the same signal.
void RemoveAndReraise(int signal) {
    for (Slot& slot : slots)
        if (slot.state.load() == kHeld) unlink(slot.path);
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

}  // namespace

int RegisterTemporary(const char* path) {
    const size_t length = std::strlen(path);
    if (length >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kBusy)) continue;
        std::memcpy(slots[i].path, path, length + 1);
        slots[i].state.store(kHeld);
        return i;
    }
    return -1;
}

void ReleaseTemporary(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    slots[slot].state.store(kFree);
}

void RemoveTemporariesOnSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndReraise;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}
