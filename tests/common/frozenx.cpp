// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/frozenx.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

namespace {

constexpr int kXPortBase = 6000;  // display N listens on TCP port 6000 + N
constexpr int kFirstDisplay = 150;
constexpr int kLastDisplay = 400;

// A listening socket on the first free display number from kFirstDisplay; -1 if none.
int ListenOnFreeDisplay(int& display) {
    for (display = kFirstDisplay; display <= kLastDisplay; ++display) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(kXPortBase + display));
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(fd, 16) == 0)
            return fd;
        close(fd);
    }
    return -1;
}

// Accepts every connection and keeps it open, unanswered, until killed.
[[noreturn]] void Serve(int listener) {
    std::vector<int> clients;
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client >= 0) clients.push_back(client);
    }
}

}  // namespace

FrozenXServer::FrozenXServer() {
    int display = 0;
    const int listener = ListenOnFreeDisplay(display);
    if (listener < 0) return;
    pid_ = fork();
    if (pid_ == 0) Serve(listener);
    close(listener);
    if (pid_ > 0) display_ = "127.0.0.1:" + std::to_string(display);
}

FrozenXServer::~FrozenXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}
