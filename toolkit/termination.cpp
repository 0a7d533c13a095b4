// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "toolkit/messages.h"
#include "toolkit/window.h"

namespace {

int signalPipe[2] = {-1, -1};
TWindow* target = nullptr;
QSocketNotifier* notifier = nullptr;  // owned by the Qt application, so it goes with it

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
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
    });
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {}
        if (target && !target->IsDestroyed()) target->PostMessage(WM_CLOSE);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}
