// SPDX-License-Identifier: GPL-2.0-or-later
// Finding a menu item of a toolkit window, for tests of windows in this process.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "toolkit/window.h"

// The item of that text in the popup of that title, or null.
inline QAction* MenuItem(TWindow& window, const QString& popup, const QString& text) {
    for (QMenu* menu : window.GetHandle()->findChild<QMenuBar*>()->findChildren<QMenu*>())
        if (menu->title() == popup)
            for (QAction* action : menu->actions())
                if (action->text() == text) return action;
    return nullptr;
}
