// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer window and its application in this process, on the offscreen platform, over a
// real display file: the menu, the About box and the close path.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/later.h"
#include "common/offscreenviewer.h"
#include "zorvix/drawapp.h"

namespace {

struct MenuEntry {
    QString text;
    unsigned id;  // 0 for a separator
    bool enabled;
};

// The items of one popup as they stand after the popup has opened.
std::vector<MenuEntry> OpenPopup(QMenu& popup) {
    popup.popup(QPoint(0, 0));
    std::vector<MenuEntry> entries;
    for (QAction* action : popup.actions())
        entries.push_back({action->text(), action->isSeparator() ? 0 : action->data().toUInt(),
                           action->isEnabled()});
    popup.hide();
    return entries;
}

QMenu* Popup(TWindow& window, const QString& title) {
    for (QMenu* menu : window.GetHandle()->findChild<QMenuBar*>()->findChildren<QMenu*>())
        if (menu->title() == title) return menu;
    return nullptr;
}

QAction* Item(QMenu& popup, const QString& text) {
    for (QAction* action : popup.actions())
        if (action->text() == text) return action;
    return nullptr;
}

class PhigsWindow : public OffscreenViewerTest {
protected:
    void SetUp() override {
        OffscreenViewerTest::SetUp();
        std::ofstream(file_) << "0 0 ";  // a display file as the library starts it
    }
};

bool operator==(const MenuEntry& a, const MenuEntry& b) {
    return a.text == b.text && a.id == b.id && a.enabled == b.enabled;
}

void PrintTo(const MenuEntry& e, std::ostream* os) {
    *os << e.text.toStdString() << " " << e.id << (e.enabled ? " enabled" : " greyed");
}

}  // namespace

TEST_F(PhigsWindow, MenuOffersFileEditViewAndHelpAndExitDeletesTheFileAfterTheSnapshot) {
    TDrawApp app;
    Later([&] {
        TWindow& window = *app.GetMainWindow();
        EXPECT_EQ(window.GetHandle()->windowTitle(), "Zorvix daemon");
        EXPECT_FALSE(window.GetHandle()->windowIcon().isNull());
        QStringList titles;
        for (QAction* action : window.GetHandle()->findChild<QMenuBar*>()->actions())
            titles << action->text();
        EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
        QMenu* fileMenu = Popup(window, "&File");
        QMenu* edit = Popup(window, "&Edit");
        QMenu* help = Popup(window, "&Help");
        ASSERT_NE(fileMenu, nullptr);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(OpenPopup(*fileMenu),
                  (std::vector<MenuEntry>{{"Save &As...", 101, true}, {"&Print...", 102, true}}));
        EXPECT_EQ(Item(*fileMenu, "Save &As...")->shortcut(), QKeySequence("Ctrl+S"));
        EXPECT_EQ(Item(*fileMenu, "&Print...")->shortcut(), QKeySequence("Ctrl+P"));
        EXPECT_EQ(OpenPopup(*edit),
                  (std::vector<MenuEntry>{
                      {"&Copy to clipboard", 100, true}, {"", 0, true}, {"&Exit", 24310, true}}));
        EXPECT_EQ(OpenPopup(*help), (std::vector<MenuEntry>{{"&About...", 24346, true}}));
        QMenu* view = Popup(window, "&View");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(OpenPopup(*view), (std::vector<MenuEntry>{{"Zoom &In", 110, true},
                                                            {"Zoom &Out", 111, true},
                                                            {"&Actual Size", 112, true},
                                                            {"&Fit", 113, true},
                                                            {"", 0, true},
                                                            {"&Measure", 114, true},
                                                            {"", 0, true},
                                                            {"&Black on White", 115, true}}));
        EXPECT_EQ(Item(*view, "Zoom &In")->shortcuts(),
                  (QList<QKeySequence>{QKeySequence("+"), QKeySequence("=")}));
        EXPECT_EQ(Item(*view, "Zoom &Out")->shortcut(), QKeySequence("-"));
        EXPECT_EQ(Item(*view, "&Actual Size")->shortcut(), QKeySequence("Ctrl+0"));
        EXPECT_EQ(Item(*view, "&Fit")->shortcut(), QKeySequence("F"));
        EXPECT_TRUE(Item(*view, "&Black on White")->isCheckable());
        EXPECT_TRUE(std::filesystem::exists(file_));
        Item(*edit, "&Exit")->trigger();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(std::filesystem::exists(file_));
    const QImage snapshot(QString::fromStdString(pictures_ + "/phigs.tmp-01.png"));
    ASSERT_EQ(snapshot.size(), QSize(800, 600));
    EXPECT_EQ(snapshot.pixel(400, 300), qRgb(0, 0, 0)) << "an empty list shows only black";
}

TEST_F(PhigsWindow, AboutShowsNameAndVersionUnderTheApplicationName) {
    TDrawApp app;
    std::string shown;
    Later([&] {
        TWindow& window = *app.GetMainWindow();
        testing::internal::CaptureStderr();
        Item(*Popup(window, "&Help"), "&About...")->trigger();
        shown = testing::internal::GetCapturedStderr();
        window.PostMessage(WM_CLOSE);
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(shown, "Zorvix: Zorvix daemon\nVersion 0.0.1\n");
}

// A display file deleted by someone else meanwhile: the close still ends the program normally.
TEST_F(PhigsWindow, CloseEndsNormallyWhenTheFileIsAlreadyGone) {
    TDrawApp app;
    Later([&] {
        std::filesystem::remove(file_);
        app.GetMainWindow()->GetHandle()->close();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(pictures_ + "/phigs.tmp-01.png"));
}

// A file written whole before the viewer started never grows to wake it: the window reads it
// as it opens, before its half-second poll (and without the wake on file change).
TEST_F(PhigsWindow, ReadsAFileWrittenBeforeItOpenedAtOnce) {
    setenv("ZORVIX_POLL_ONLY", "1", 1);
    std::ofstream(file_) << "0 0 2 4 100 100 300 100 ";
    TDrawApp app;
    QRgb onLine = 0;
    // Twice the steps that showing the window takes: well within a frame, far from a poll.
    Later([&] {
        Later([&] {
            TWindow& window = *app.GetMainWindow();
            onLine = window.ClientImage().pixel(200, 600 - 100);
            window.PostMessage(WM_CLOSE);
        });
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(onLine, qRgb(255, 255, 255));
}

// However large the window is made, its client image stays within the bound that --export
// has, and the drawing stays anchored to the image's bottom-left corner.
TEST_F(PhigsWindow, CapsTheClientImageOfAHugeWindow) {
    std::ofstream(file_) << "0 0 2 4 100 100 300 100 ";
    TDrawApp app;
    QSize image, client;
    QRgb onLine = 0;
    Later([&] {
        TWindow& window = *app.GetMainWindow();
        window.GetHandle()->resize(30000, 400);
        Later([&] {
            image = window.ClientImage().size();
            client = QSize(window.GetClientRect().Width(), window.GetClientRect().Height());
            onLine = window.ClientImage().pixel(200, client.height() - 100);
            window.PostMessage(WM_CLOSE);
        });
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(image.width(), kMaxClientSide);
    EXPECT_EQ(client, image);
    EXPECT_LT(image.height(), 400);
    EXPECT_EQ(onLine, qRgb(255, 255, 255));
}
