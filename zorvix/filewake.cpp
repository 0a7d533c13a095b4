// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/filewake.h"

#include <cstdlib>

TFileWake::TFileWake(const char* path, std::function<void()> wake) : wake_(std::move(wake)) {
    frameEnd_.setSingleShot(true);
    frameEnd_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frameEnd_, &QTimer::timeout, [this] { Wake(); });
    const char* pollOnly = std::getenv("ZORVIX_POLL_ONLY");
    if (!path || (pollOnly && *pollOnly)) return;
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { Changed(); });
    watcher_.addPath(QString::fromLocal8Bit(path));
}

void TFileWake::Stop() {
    stopped_ = true;
    frameEnd_.stop();
    if (Watching()) watcher_.removePaths(watcher_.files());
}

void TFileWake::Changed() {
    if (stopped_ || frameEnd_.isActive()) return;  // a wake is already due
    const qint64 elapsed = sinceWake_.isValid() ? sinceWake_.elapsed() : kFrameMs;
    if (elapsed >= kFrameMs)
        Wake();
    else
        frameEnd_.start(static_cast<int>(kFrameMs - elapsed));
}

void TFileWake::Wake() {
    if (stopped_) return;
    sinceWake_.start();
    wake_();
}
