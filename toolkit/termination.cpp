// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "toolkit/messages.h"
#include "toolkit/window.h"

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

int signalPipe[2] = {-1, -1};
TWindow* target = nullptr;
QSocketNotifier* notifier = nullptr;  // owned by the Qt application, so it goes with it
std::atomic<int> caught{0};           // the first termination signal that closed the window
bool installed[NSIG] = {};            // where our handler stands in for the default action

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int signal) {
    int none = 0;
    caught.compare_exchange_strong(none, signal);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

void SetAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// With the window's application gone, a signal does what it did before we were installed.
void RestoreDefaults() {
    for (int signal : kTerminationSignals) {
        if (!installed[signal]) continue;
        SetAction(signal, SIG_DFL);
        installed[signal] = false;
    }
}

// Only where the action is the default: a handler of the program's own, or an ignored signal
// (nohup), stays as it is.
void InstallWhereDefault() {
    for (int signal : kTerminationSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        SetAction(signal, OnSignal);
        installed[signal] = true;
    }
}

}  // namespace

void CloseOnTermination(TWindow& window) {
    target = &window;
    if (notifier) return;
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    // A later application in the same process makes a notifier of its own.
    QObject::connect(notifier, &QObject::destroyed, [] {
        notifier = nullptr;
        target = nullptr;
        RestoreDefaults();
    });
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {}
        if (target && !target->IsDestroyed()) target->PostMessage(WM_CLOSE);
    });
    InstallWhereDefault();
}

void EndByCaughtSignal() {
    const int signal = caught.exchange(0);
    if (signal == 0) return;
    RestoreDefaults();
    SetAction(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}
