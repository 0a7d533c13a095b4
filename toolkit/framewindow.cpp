#include "toolkit/framewindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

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

void TFrameWindow::CmExit() {
    TApplication* app = TApplication::Current();
    TWindow* main = app && app->GetMainWindow() ? app->GetMainWindow() : this;
    main->CloseWindow();
}

void TFrameWindow::DecorateHandle(TWindowWidget& widget) {
    if (!icon_.isNull()) widget.setWindowIcon(icon_);
    if (menu_) BuildMenu(widget);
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
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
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
