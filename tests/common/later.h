// SPDX-License-Identifier: GPL-2.0-or-later
// Running a test's step from the Qt event loop, for tests of windows in this process.
#pragma once

#include <QTimer>
#include <functional>

// Runs step from the event loop, after the messages that showing the window queued.
inline void Later(const std::function<void()>& step) {
    QTimer::singleShot(0, [step] { QTimer::singleShot(0, step); });
}
