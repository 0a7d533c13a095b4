// SPDX-License-Identifier: GPL-2.0-or-later
// Waking the viewer as soon as its display file grows, instead of at its next poll.
#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>

class TFileWake {
public:
    static constexpr int kFrameMs = 16;  // one frame at 60 Hz: at most one wake in each

    // Calls wake when the file at path changes, at once when the last wake was a frame ago or
    // more, else at the end of that frame, so a flood of writes wakes once a frame. Watches
    // nothing when ZORVIX_POLL_ONLY is set (the viewer then only polls) or when the file
    // system gives no notification.
    TFileWake(const char* path, std::function<void()> wake);
    void Stop();  // no wake any more; safe within wake itself
    bool Watching() const { return !watcher_.files().isEmpty(); }

private:
    void Changed();
    void Wake();

    std::function<void()> wake_;
    QFileSystemWatcher watcher_;
    QTimer frameEnd_;
    QElapsedTimer sinceWake_;
    bool stopped_ = false;
};
