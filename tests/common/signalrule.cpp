// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/signalrule.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

volatile sig_atomic_t clientCalls = 0;

void ClientHandler(int) { clientCalls = clientCalls + 1; }

enum Outcome : int {
    kHeld = 0,
    kTermTaken = 10,  // SIGTERM's action is no longer the client's handler
    kHupTaken,        // SIGHUP is no longer ignored
    kNotCalled,       // the client's handler did not run exactly once
};

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

bool ActionIs(int signal, void (*handler)(int)) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == handler;
}

[[noreturn]] void RunChild(const std::function<void()>& install) {
    SetHandler(SIGTERM, ClientHandler);
    SetHandler(SIGHUP, SIG_IGN);
    install();
    if (!ActionIs(SIGTERM, ClientHandler)) _exit(kTermTaken);
    if (!ActionIs(SIGHUP, SIG_IGN)) _exit(kHupTaken);
    raise(SIGTERM);
    raise(SIGHUP);
    _exit(clientCalls == 1 ? kHeld : kNotCalled);
}

}  // namespace

std::string ClientHandlersStayTheirOwn(const std::function<void()>& install) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) RunChild(install);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return "cannot run the child";
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
    case kHeld: return "";
    case kTermTaken: return "SIGTERM's handler was replaced";
    case kHupTaken: return "the ignored SIGHUP got a handler";
    case kNotCalled: return "the program's own SIGTERM handler did not run once";
    default: return "exit status " + std::to_string(WEXITSTATUS(status));
    }
}
