// SPDX-License-Identifier: GPL-2.0-or-later
// The window layer in this process, on the offscreen platform: response tables, menus and
// command enabling, the close path, timers, painting, resizing and message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

#include "common/later.h"
#include "common/offscreen.h"
#include "common/signalrule.h"
#include "toolkit/application.h"
#include "toolkit/framewindow.h"

namespace {

constexpr unsigned kOwnCommand = 7;
constexpr unsigned kUnhandledCommand = 100;

const TMenuResource kTestMenu{
    "TEST_MENU",
    {{"&Edit",
      {{"&Copy", kUnhandledCommand}, {nullptr, 0}, {"&Own", kOwnCommand}, {"E&xit", CM_EXIT}}}},
};

// A frame with handlers of its own that record what reached them.
class TProbeWindow : public TFrameWindow {
public:
    TProbeWindow() : TFrameWindow(nullptr, "Probe") { AssignMenu(kTestMenu); }
    bool Find(TEventInfo& info, TEqualOperator equal = SameEvent) override {
        return SearchResponseTable(responseTable, *this, info, equal) ||
               TFrameWindow::Find(info, equal);
    }
    void SetupWindow() override {
        TFrameWindow::SetupWindow();
        if (onSetup) onSetup(*this);
    }

    std::vector<std::string> log;
    std::function<void(TProbeWindow&)> onSetup;
    std::function<void(TProbeWindow&, const TSize&)> onSize;
    std::function<void(TProbeWindow&, unsigned)> onTimer;

private:
    void OwnCommand() { log.emplace_back("own command"); }
    void OwnSize(unsigned, const TSize& size) {
        log.emplace_back("size");
        if (onSize) onSize(*this, size);
    }
    void OwnTimer(unsigned id) {
        if (onTimer) onTimer(*this, id);
    }
    static const TResponseTableEntry<TProbeWindow> responseTable[];
};

const TResponseTableEntry<TProbeWindow> TProbeWindow::responseTable[] = {
    {WM_COMMAND, kOwnCommand, &DispatchPlain<TProbeWindow, &TProbeWindow::OwnCommand>},
    {WM_SIZE, 0, &DispatchSize<TProbeWindow, &TProbeWindow::OwnSize>},
    {WM_TIMER, 0, &DispatchTimer<TProbeWindow, &TProbeWindow::OwnTimer>},
    {},
};

// An application whose main window is a probe and whose close check the test decides.
class TProbeApp : public TApplication {
public:
    TProbeApp() : TApplication("Probe") {}
    bool CanClose() override {
        ++closeChecks;
        return allowClose;
    }
    TProbeWindow& Window() { return static_cast<TProbeWindow&>(*GetMainWindow()); }

    std::function<void(TProbeWindow&)> onSetup;
    int closeChecks = 0;
    bool allowClose = true;

protected:
    void InitMainWindow() override {
        auto* window = new TProbeWindow;
        window->onSetup = onSetup;
        SetMainWindow(window);
    }
};

class ToolkitWindow : public OffscreenTest {};

QMenu* FirstPopup(TWindow& window) {
    auto* widget = window.GetHandle();
    auto menus = widget->findChild<QMenuBar*>()->findChildren<QMenu*>();
    return menus.isEmpty() ? nullptr : menus.front();
}

}  // namespace

TEST_F(ToolkitWindow, FindSearchesTheClassTableBeforeTheBases) {
    TProbeApp app;
    app.onSetup = [](TProbeWindow&) {};
    Later([&app] {
        TProbeWindow& window = app.Window();
        struct Case {
            const char* name;
            TEventKey key;
            bool found;
        };
        const Case cases[] = {
            {"own command", {WM_COMMAND, kOwnCommand}, true},
            {"own size handler overrides the base's", {WM_SIZE, 0}, true},
            {"exit command from the frame's table", {WM_COMMAND, CM_EXIT}, true},
            {"paint from the window's table", {WM_PAINT, 0}, true},
            {"a command no table handles", {WM_COMMAND, kUnhandledCommand}, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            TEventInfo info{c.key, {}};
            EXPECT_EQ(window.Find(info), c.found);
            EXPECT_EQ(static_cast<bool>(info.handler), c.found);
        }
        window.log.clear();
        TEventInfo size{{WM_SIZE, 0}, {}};
        ASSERT_TRUE(window.Find(size));
        size.handler(TMessage{WM_SIZE, 0, SIZE_RESTORED, {10, 10}});
        EXPECT_EQ(window.log, std::vector<std::string>{"size"}) << "the own entry answered";
        TEventInfo exit{{WM_COMMAND, CM_EXIT}, {}};
        ASSERT_TRUE(window.Find(exit));
        exit.handler(TMessage{WM_COMMAND, CM_EXIT});
        EXPECT_TRUE(window.IsDestroyed()) << "the frame's exit closed the main window";
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.closeChecks, 1);
}

TEST_F(ToolkitWindow, MenuGreysUnhandledItemsWhenThePopupOpensAndExitCloses) {
    TProbeApp app;
    Later([&app] {
        QMenu* popup = FirstPopup(app.Window());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title(), "&Edit");
        const auto actions = popup->actions();
        ASSERT_EQ(actions.size(), 4);
        for (QAction* action : actions) EXPECT_TRUE(action->isEnabled()) << "nothing greyed yet";
        popup->popup(QPoint(0, 0));
        EXPECT_EQ(actions[0]->text(), "&Copy");
        EXPECT_FALSE(actions[0]->isEnabled()) << "no table handles it";
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_TRUE(actions[2]->isEnabled());
        EXPECT_TRUE(actions[3]->isEnabled());
        popup->hide();
        actions[2]->trigger();
        EXPECT_EQ(app.Window().log.back(), "own command");
        actions[3]->trigger();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.closeChecks, 1);
    EXPECT_TRUE(app.Window().IsDestroyed());
}

TEST_F(ToolkitWindow, CloseRequestsAskTheApplicationAndARefusalKeepsTheWindow) {
    TProbeApp app;
    app.allowClose = false;
    Later([&app] {
        TProbeWindow& window = app.Window();
        window.GetHandle()->close();  // the window manager's close box
        window.PostMessage(WM_CLOSE);
        Later([&app, &window] {
            EXPECT_EQ(app.closeChecks, 2);
            EXPECT_FALSE(window.IsDestroyed());
            EXPECT_TRUE(window.GetHandle()->isVisible());
            app.allowClose = true;
            window.PostMessage(WM_CLOSE);
        });
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.closeChecks, 3);
    EXPECT_FALSE(app.Window().GetHandle()->isVisible());
}

// The signal notifier was made once per process and never freed, so it leaked, and an
// application made after the first one in the same process had none that worked.
TEST_F(ToolkitWindow, TerminationSignalClosesTheWindowOfEveryApplicationInTurn) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        TProbeApp app;
        bool unanswered = false;
        Later([] { std::raise(SIGTERM); });
        // A bound, not a measurement: an unanswered signal must not stall the test.
        QTimer::singleShot(10000, [&app, &unanswered] {
            unanswered = true;
            app.Window().PostMessage(WM_CLOSE);
        });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_FALSE(unanswered);
    }
}

// The window's handlers took SIGTERM, SIGINT and SIGHUP whatever the program had set.
TEST_F(ToolkitWindow, TerminationHandlersTheProgramSetStayItsOwn) {
    const std::string broken = ClientHandlersStayTheirOwn([] {
        TProbeApp app;
        bool closedByUs = false;
        Later([&app, &closedByUs] {
            closedByUs = true;
            app.Window().PostMessage(WM_CLOSE);
        });
        if (app.Run() != 0 || !closedByUs) _exit(20);
    });
    EXPECT_EQ(broken, "");
}

TEST_F(ToolkitWindow, TimersArriveAsTimerMessagesUntilKilled) {
    TProbeApp app;
    std::vector<unsigned> ticks;
    app.onSetup = [&ticks](TProbeWindow& window) {
        ASSERT_TRUE(window.SetTimer(3, 1));
        window.onTimer = [&ticks](TProbeWindow& w, unsigned id) {
            ticks.push_back(id);
            if (ticks.size() == 3) {
                w.KillTimer(3);
                w.PostMessage(WM_CLOSE);
            }
        };
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(ticks, (std::vector<unsigned>{3, 3, 3}));
}

// Erasing fills with the background colour; a paint without erasing keeps the drawing.
TEST_F(ToolkitWindow, PaintErasesOnlyWhenAskedAndThenShowsTheImage) {
    TProbeApp app;
    TClientDC* dc = nullptr;
    app.onSetup = [&dc](TProbeWindow& window) {
        window.SetBkgndColor(TColor(0, 0, 255));
        dc = window.GetDC();
    };
    Later([&] {
        TProbeWindow& window = app.Window();
        EXPECT_EQ(window.GetClientRect(), (TRect{0, 0, 800, 600}));
        EXPECT_EQ(window.ClientImage().pixel(400, 300), qRgb(0, 0, 255)) << "first paint erased";
        EXPECT_EQ(window.ClientImage().format(), QImage::Format_RGB32);
        dc->SelectObject(std::make_shared<const TPen>(TColor(255, 255, 255)));
        dc->MoveTo(10, 10);
        dc->LineTo(100, 10);
        window.Invalidate(false);
        window.PostMessage(WM_CLOSE);  // queued behind the paint
    });
    EXPECT_EQ(app.Run(), 0);
    const QImage& image = app.Window().ClientImage();
    EXPECT_EQ(image.pixel(50, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 0, 255));
    app.Window().ReleaseDC(dc);
}

// The image has its new size and its old content before the size handlers run.
TEST_F(ToolkitWindow, ResizeKeepsTheDrawingThenRunsTheSizeHandlers) {
    TProbeApp app;
    TClientDC* dc = nullptr;
    app.onSetup = [&dc](TProbeWindow& window) { dc = window.GetDC(); };
    Later([&] {
        TProbeWindow& window = app.Window();
        dc->Erase(TColor(0, 255, 0));
        std::vector<QRgb> seen;
        window.onSize = [&seen](TProbeWindow& w, const TSize& size) {
            const QImage& image = w.ClientImage();
            EXPECT_EQ(image.size(), QSize(size.cx, size.cy));
            seen.push_back(image.pixel(10, 10));
        };
        window.GetHandle()->resize(window.GetHandle()->width() + 100,
                                   window.GetHandle()->height() + 50);
        QApplication::processEvents();
        EXPECT_EQ(window.GetClientRect(), (TRect{0, 0, 900, 650}));
        EXPECT_EQ(seen, std::vector<QRgb>{qRgb(0, 255, 0)});
        window.PostMessage(WM_CLOSE);
    });
    EXPECT_EQ(app.Run(), 0);
    app.Window().ReleaseDC(dc);
}

TEST_F(ToolkitWindow, MessageBoxesWriteCaptionAndTextToStandardErrorOffscreen) {
    TProbeApp app;
    TFrameWindow window(nullptr, "Box");
    testing::internal::CaptureStderr();
    EXPECT_EQ(window.MessageBox("two\nlines", "Caption", MB_OK), IDOK);
    EXPECT_EQ(window.MessageBox("no caption"), IDOK);
    EXPECT_EQ(window.MessageBox("warning", "Caption", MB_ICONEXCLAMATION | MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Caption: two\nlines\nno caption\nCaption: warning\n");
}
