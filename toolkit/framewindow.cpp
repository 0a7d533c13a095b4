// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/framewindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QStatusBar>

#include "toolkit/application.h"
#include "toolkit/windowwidget.h"

const TResponseTableEntry<TFrameWindow> TFrameWindow::responseTable[] = {
    {WM_COMMAND, CM_EXIT, &DispatchPlain<TFrameWindow, &TFrameWindow::CmExit>},
    {},
};

TFrameWindow::TFrameWindow(TWindow* parent, const char* title) : TWindow(parent, title) {}

bool TFrameWindow::Find(TEventInfo& info, TEqualOperator equal) {
    return SearchResponseTable(responseTable, *this, info, equal) || TWindow::Find(info, equal);
}

void TFrameWindow::AssignMenu(const TMenuResource& menu) {
    menu_ = &menu;
    if (auto* widget = static_cast<TWindowWidget*>(GetHandle())) BuildMenu(*widget);
}

void TFrameWindow::SetIcon(const QIcon& icon) {
    icon_ = icon;
    if (QWidget* widget = GetHandle()) widget->setWindowIcon(icon_);
}

void TFrameWindow::AssignStatusBar(int panes) { statusPanes_ = panes; }

void TFrameWindow::SetStatusText(int pane, const std::string& text) {
    if (pane >= 0 && pane < static_cast<int>(panes_.size()))
        panes_[pane]->setText(QString::fromLocal8Bit(text.c_str()));
}

void TFrameWindow::CmExit() {
    TApplication* app = TApplication::Current();
    TWindow* main = app && app->GetMainWindow() ? app->GetMainWindow() : this;
    main->CloseWindow();
}

void TFrameWindow::DecorateHandle(TWindowWidget& widget) {
    if (!icon_.isNull()) widget.setWindowIcon(icon_);
    if (menu_) BuildMenu(widget);
    if (statusPanes_ > 0) {
        QStatusBar* bar = widget.statusBar();
        bar->setSizeGripEnabled(false);
        for (int i = 0; i < statusPanes_; ++i) {
            auto* label = new QLabel(bar);
            bar->addWidget(label, i + 1 < statusPanes_ ? 1 : 0);
            panes_.push_back(label);
        }
    }
}

void TFrameWindow::BuildMenu(TWindowWidget& widget) {
    QMenuBar* bar = widget.menuBar();
    bar->clear();
    for (const TMenuPopup& popup : menu_->popups) {
        QMenu* menu = bar->addMenu(QString::fromLocal8Bit(popup.text));
        for (const TMenuItem& item : popup.items) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromLocal8Bit(item.text));
            action->setData(item.id);
            if (item.shortcut)
                action->setShortcuts(QKeySequence::listFromString(
                    QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
            action->setCheckable(item.checkable);
            const unsigned id = item.id;
            QObject::connect(action, &QAction::triggered, [this, id] {
                SendMessage(TMessage{WM_COMMAND, id});
            });
        }
        QObject::connect(menu, &QMenu::aboutToShow, [this, menu] { EnableCommands(*menu); });
    }
}

void TFrameWindow::EnableCommands(QMenu& popup) {
    for (QAction* action : popup.actions()) {
        if (action->isSeparator()) continue;
        TEventInfo info{TEventKey{WM_COMMAND, action->data().toUInt()}, {}};
        action->setEnabled(Find(info));
    }
}
