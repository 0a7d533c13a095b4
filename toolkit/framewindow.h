// SPDX-License-Identifier: GPL-2.0-or-later
// A top-level frame: caption, sizing border, a menu built from a resource table, an icon,
// command enabling and the standard exit command.
#pragma once

#include <QIcon>

#include "toolkit/menuresource.h"
#include "toolkit/window.h"

#include <string>
#include <vector>

class QLabel;
class QMenu;

class TFrameWindow : public TWindow {
public:
    TFrameWindow(TWindow* parent, const char* title);

    bool Find(TEventInfo& info, TEqualOperator equal = SameEvent) override;
    void AssignMenu(const TMenuResource& menu);  // the resource must outlive the window
    void SetIcon(const QIcon& icon);
    // A status bar below the client area with that many text panes, the last one narrow.
    void AssignStatusBar(int panes);
    void SetStatusText(int pane, const std::string& text);

protected:
    void CmExit();  // closes the application's main window through the normal close path

private:
    void DecorateHandle(TWindowWidget& widget) override;
    void BuildMenu(TWindowWidget& widget);
    void EnableCommands(QMenu& popup);  // greys every item that no response table handles

    static const TResponseTableEntry<TFrameWindow> responseTable[];
    const TMenuResource* menu_ = nullptr;
    QIcon icon_;
    int statusPanes_ = 0;
    std::vector<QLabel*> panes_;
};
