// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer window's view in this process, offscreen, over a real display file and driven by
// real Qt input events on its client area: zooming by wheel and keys, panning, Fit, the
// status bar's coordinates, measuring, Black on White, and what goes out while zoomed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/menuitem.h"
#include "common/pixels.h"
#include "common/records.h"
#include "common/offscreenviewer.h"
#include "displayfile/recordformat.h"
#include "zorvix/drawapp.h"
#include "zorvix/phigswindow.h"
#include "zorvix/picture.h"

namespace {

using namespace displayfile;

constexpr int kAfterFirstTickMs = 800;  // the viewer reads its file every 500 ms
constexpr int kBoundMs = 20000;
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

// A white cross of arms 10 long about (300, 200), a yellow line from (100, 100) to (400, 500)
// (500 long), and a text; no CLOSE, so the window stays.
std::string Drawing() {
    return FileRecord(OPEN, {}) + Line(290, 200, 310, 200) + Line(300, 190, 300, 210) +
           FileRecord(LINE_COLOR, {255, 255, 0}) + Line(100, 100, 400, 500) +
           FileRecord(TEXT, {600, 400}, "hello");
}

QWidget& Client(TPhigsWindow& window) {
    return *static_cast<QMainWindow*>(window.GetHandle())->centralWidget();
}

// What the screen shows of the client area, overlay included.
QImage Screen(TPhigsWindow& window) {
    return Client(window).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString StatusPane(TPhigsWindow& window, int pane) {
    const auto labels = window.GetHandle()->findChild<QStatusBar*>()->findChildren<QLabel*>();
    return pane < labels.size() ? labels[pane]->text() : QString();
}

// A wheel turned by steps notches (away from the user positive) with the cursor at pixel.
void Wheel(TPhigsWindow& window, QPoint pixel, int steps) {
    QWidget& client = Client(window);
    QWheelEvent event(pixel, client.mapToGlobal(pixel), QPoint(), QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&client, &event);
}

void Drag(TPhigsWindow& window, QPoint from, QPoint to, Qt::MouseButton button,
          Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mousePress(&Client(window), button, keys, from);
    QTest::mouseMove(&Client(window), (from + to) / 2);
    QTest::mouseMove(&Client(window), to);
    QTest::mouseRelease(&Client(window), button, keys, to);
}

void Key(TPhigsWindow& window, Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::keyClick(&Client(window), key, keys);
}

// Client pixel of a device point at 1:1.
QPoint Pixel(int x, int y) { return QPoint(x, 600 - y); }

class View : public OffscreenViewerTest {
protected:
    // Runs the viewer on a fresh file holding stream_ and a fresh picture folder; step runs
    // once the first tick has drawn the file, then the window closes (and deletes the file).
    void RunViewer(const std::function<void(TPhigsWindow&)>& step) {
        std::filesystem::remove_all(pictures_);
        std::filesystem::create_directory(pictures_);
        std::ofstream(file_, std::ios::binary) << stream_;
        TDrawApp app;
        QTimer::singleShot(kAfterFirstTickMs, [&] {
            auto& window = static_cast<TPhigsWindow&>(*app.GetMainWindow());
            window.GetHandle()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.GetHandle()));
            step(window);
            window.PostMessage(WM_CLOSE);
        });
        QTimer::singleShot(kBoundMs, [] { QApplication::exit(3); });
        EXPECT_EQ(app.Run(), 0);
    }
    QImage Snapshot() const {
        return QImage(QString::fromStdString(pictures_ + "/phigs.tmp-01.png"))
            .convertToFormat(QImage::Format_RGB32);
    }

    std::string stream_ = Drawing();
};

TEST_F(View, OpensAtOneToOneShowingTheClientImageAt800By600) {
    RunViewer([&](TPhigsWindow& window) {
        EXPECT_EQ(Client(window).size(), QSize(800, 600));
        EXPECT_EQ(Screen(window), window.ClientImage());
        EXPECT_EQ(StatusPane(window, 2), "100 %");
    });
}

// The cross's centre stays under the cursor, and its arms grow or shrink by the zoom.
TEST_F(View, WheelStepsKeepThePointUnderTheCursor) {
    struct Case {
        const char* name;
        int steps;
        const char* zoom;
        int armPixels;  // the arm's length on the screen, 10 units times the zoom
    };
    const Case cases[] = {
        {"one step in", 1, "119 %", 11},
        {"four steps in", 4, "200 %", 20},
        {"twelve steps in", 12, "800 %", 80},
        {"four steps out", -4, "50 %", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunViewer([&](TPhigsWindow& window) {
            const QPoint centre = Pixel(300, 200);
            Wheel(window, centre, c.steps);
            const QImage screen = Screen(window);
            EXPECT_EQ(screen.pixel(centre), kWhite);
            EXPECT_EQ(screen.pixel(centre + QPoint(c.armPixels - 1, 0)), kWhite);
            EXPECT_EQ(screen.pixel(centre - QPoint(0, c.armPixels - 1)), kWhite);
            EXPECT_EQ(screen.pixel(centre + QPoint(c.armPixels + 2, 0)), kBlack);
            EXPECT_EQ(StatusPane(window, 2), c.zoom);
            EXPECT_NE(screen, window.ClientImage());
        });
    }
}

TEST_F(View, KeysZoomAboutTheCentre) {
    struct Case {
        const char* name;
        Qt::Key key;
        const char* zoom;
        const char* under;  // what the cursor at device (100, 100) of the 1:1 view now reads
    };
    const Case cases[] = {{"+", Qt::Key_Plus, "119 %", "x 148  y 132"},
                          {"=", Qt::Key_Equal, "119 %", "x 148  y 132"},
                          {"-", Qt::Key_Minus, "84 %", "x 43  y 62"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunViewer([&](TPhigsWindow& window) {
            QTest::mouseMove(&Client(window), Pixel(100, 100));
            EXPECT_EQ(StatusPane(window, 0), "x 100  y 100");
            Key(window, c.key);
            EXPECT_EQ(StatusPane(window, 2), c.zoom);
            EXPECT_EQ(StatusPane(window, 0), c.under) << "the position read anew";
            // The centre of the client area shows the same device point as before.
            QTest::mouseMove(&Client(window), QPoint(400, 300));
            EXPECT_EQ(StatusPane(window, 0), "x 400  y 300");
        });
    }
}

TEST_F(View, DraggingPansWithTheLeftOrTheMiddleButton) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "middle");
        RunViewer([&](TPhigsWindow& window) {
            Drag(window, QPoint(500, 300), QPoint(530, 280), button);
            const QImage screen = Screen(window);
            EXPECT_EQ(screen.pixel(Pixel(300, 200) + QPoint(30, -20)), kWhite);
            EXPECT_EQ(screen.pixel(Pixel(300, 200) + QPoint(30 + 5, -20)), kWhite);
            EXPECT_EQ(screen.pixel(Pixel(300, 200) + QPoint(5, 0)), kBlack);
            EXPECT_EQ(StatusPane(window, 2), "100 %");
        });
    }
}

// Back from a zoom and a pan, Ctrl+0 shows the 1:1 picture that the snapshot keeps.
TEST_F(View, ActualSizeGivesBackTheSnapshotsPixels) {
    QImage shown;
    RunViewer([&](TPhigsWindow& window) {
        Wheel(window, QPoint(123, 321), 5);
        Drag(window, QPoint(500, 300), QPoint(400, 250), Qt::LeftButton);
        ASSERT_NE(Screen(window), window.ClientImage());
        Key(window, Qt::Key_0, Qt::ControlModifier);
        shown = Screen(window);
        EXPECT_EQ(StatusPane(window, 2), "100 %");
    });
    ASSERT_EQ(shown.size(), QSize(800, 600));
    EXPECT_EQ(shown, Snapshot());
}

// Lines far beyond the client area and a text beyond them: F shows them all, with a margin.
TEST_F(View, FitShowsTheWholeExtentTextsIncluded) {
    stream_ = FileRecord(OPEN, {}) + Line(-3000, -1000, 5000, -1000) +
              Line(-3000, -1000, -3000, 3000) + FileRecord(TEXT_COLOR, {255, 255, 0}) +
              FileRecord(TEXT_HEIGHT, {200}) + FileRecord(TEXT, {5000, 3000}, "end");
    RunViewer([&](TPhigsWindow& window) {
        EXPECT_EQ(InkBounds(Screen(window)), QRect()) << "nothing in the 1:1 view";
        Key(window, Qt::Key_F);
        const QImage screen = Screen(window);
        const QRect ink = InkBounds(screen);
        EXPECT_TRUE(QRect(4, 4, 792, 592).contains(ink)) << "a margin all round";
        EXPECT_GT(ink.width(), 700);
        int yellow = 0, yellowRight = -1, whiteRight = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                if (screen.pixel(x, y) == kYellow) yellowRight = std::max(yellowRight, x), ++yellow;
                if (screen.pixel(x, y) == kWhite) whiteRight = std::max(whiteRight, x);
            }
        EXPECT_GT(yellow, 10) << "the text is on the screen";
        EXPECT_GT(yellowRight, whiteRight + 10) << "the text, reaching furthest right, fits too";
    });
}

// The cursor on the yellow line's end points reads their coordinates, at 1:1 and zoomed.
TEST_F(View, StatusBarShowsTheDeviceCoordinatesUnderTheCursor) {
    struct Case {
        const char* name;
        int steps;
    };
    for (const Case& c : {Case{"1:1", 0}, Case{"zoomed in", 6}, Case{"far in", 13}}) {
        SCOPED_TRACE(c.name);
        RunViewer([&](TPhigsWindow& window) {
            Wheel(window, Pixel(250, 300), c.steps);
            for (const QPoint& end : {QPoint(100, 100), QPoint(400, 500)}) {
                const QPointF at = window.View().ToPixel(QPointF(end), 600);
                const QPoint pixel(qRound(at.x()), qRound(at.y()));
                if (!QRect(0, 0, 800, 600).contains(pixel)) continue;
                QTest::mouseMove(&Client(window), pixel);
                EXPECT_EQ(StatusPane(window, 0), QString("x %1  y %2").arg(end.x()).arg(end.y()));
                if (c.steps == 0) {
                    EXPECT_EQ(Screen(window).pixel(pixel), kYellow) << "the end point is there";
                }
            }
        });
    }
}

// Shift-drag, or View > Measure and a drag, from end to end of the line 500 long.
TEST_F(View, MeasuringAKnownLineGivesItsLength) {
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "View > Measure" : "Shift-drag");
        QImage before;
        RunViewer([&](TPhigsWindow& window) {
            if (fromMenu) MenuItem(window, "&View", "&Measure")->trigger();
            before = window.ClientImage().copy();
            QTest::mousePress(&Client(window), Qt::LeftButton,
                              fromMenu ? Qt::NoModifier : Qt::ShiftModifier, Pixel(100, 100));
            QTest::mouseMove(&Client(window), Pixel(250, 300));
            QTest::mouseMove(&Client(window), Pixel(400, 500));
            EXPECT_EQ(StatusPane(window, 1),
                      QString::fromUtf8("dx 300  dy 400  length 500.00  angle 53.13\u00b0"));
            const QImage screen = Screen(window);
            EXPECT_EQ(screen.pixel(Pixel(250, 300)), qRgb(255, 0, 255))
                << "the rubber line follows the cursor";
            EXPECT_EQ(screen.pixel(Pixel(400, 500)), qRgb(255, 0, 255));
            QTest::mouseRelease(&Client(window), Qt::LeftButton, Qt::NoModifier, Pixel(400, 500));
            EXPECT_EQ(window.ClientImage(), before) << "nothing drawn into the client image";
            EXPECT_EQ(StatusPane(window, 2), "100 %") << "a measuring drag does not pan";
            Key(window, Qt::Key_Escape);
            EXPECT_EQ(StatusPane(window, 1), "");
            EXPECT_EQ(Screen(window), window.ClientImage()) << "Esc takes the rubber line away";
        });
        EXPECT_EQ(Snapshot(), before) << "nothing of the measuring in the snapshot";
    }
}

TEST_F(View, BlackOnWhiteShowsTheDrawingOnWhiteAndMapsItsColours) {
    RunViewer([&](TPhigsWindow& window) {
        const QImage black = Screen(window);
        MenuItem(window, "&View", "&Black on White")->trigger();
        const QImage white = Screen(window);
        EXPECT_EQ(white.pixel(700, 50), kWhite) << "background";
        EXPECT_EQ(white.pixel(Pixel(300, 200)), kBlack) << "a white item";
        const TColor yellow = BlackOnWhite(TColor(255, 255, 0), false);
        EXPECT_EQ(white.pixel(Pixel(250, 300)), qRgb(yellow.Red(), yellow.Green(), yellow.Blue()));
        EXPECT_EQ(yellow, TColor(124, 124, 0)) << "darkened, its hue kept";
        EXPECT_EQ(window.ClientImage(), black) << "the client image keeps the black background";
        MenuItem(window, "&View", "&Black on White")->trigger();
        EXPECT_EQ(Screen(window), black);
    });
}

// Zoomed and on white, the snapshot keeps the 1:1 black picture; a copy is whole, 1:1, white.
TEST_F(View, SnapshotsStayAndCopiesAreWholeWhileZoomed) {
    QImage blackAtOneToOne, copied;
    RunViewer([&](TPhigsWindow& window) {
        blackAtOneToOne = window.ClientImage().copy();
        Wheel(window, QPoint(600, 100), 7);
        MenuItem(window, "&View", "&Black on White")->trigger();
        MenuItem(window, "&Edit", "&Copy to clipboard")->trigger();
        copied = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData())
                     .convertToFormat(QImage::Format_RGB32);
    });
    EXPECT_EQ(Snapshot(), blackAtOneToOne);
    ASSERT_EQ(copied.size(), QSize(800, 600));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool ink = blackAtOneToOne.pixel(x, y) != kBlack;
            ASSERT_EQ(copied.pixel(x, y) != kWhite, ink) << x << "," << y;
        }
}

// A resize keeps the device point at the bottom-left corner, zoomed as at 1:1.
TEST_F(View, ResizeKeepsTheViewAnchoredBottomLeft) {
    RunViewer([&](TPhigsWindow& window) {
        Wheel(window, Pixel(300, 200), 4);
        const QPointF corner = window.View().ToDevice(QPointF(0, 600), 600);
        const QPoint cross = Pixel(300, 200);
        ASSERT_EQ(Screen(window).pixel(cross), kWhite);
        window.GetHandle()->resize(window.GetHandle()->width() + 200,
                                   window.GetHandle()->height() + 250);
        QApplication::processEvents();
        ASSERT_EQ(Client(window).size(), QSize(1000, 850));
        EXPECT_EQ(window.View().ToDevice(QPointF(0, 850), 850), corner);
        const QImage screen = Screen(window);
        EXPECT_EQ(screen.pixel(cross + QPoint(0, 250)), kWhite) << "moved down with the bottom";
        EXPECT_EQ(screen.pixel(cross + QPoint(19, 250)), kWhite) << "still at 2:1";
        EXPECT_EQ(StatusPane(window, 2), "200 %");
    });
}

// Records that arrive while zoomed show at once in the current view.
TEST_F(View, NewRecordsAreDrawnInTheCurrentView) {
    RunViewer([&](TPhigsWindow& window) {
        Wheel(window, Pixel(300, 200), 4);
        std::ofstream(file_, std::ios::binary | std::ios::app)
            << FileRecord(LINE_COLOR, {255, 0, 0}) + Line(300, 200, 320, 200);
        window.EvTimer(1);
        QApplication::processEvents();
        const QImage screen = Screen(window);
        EXPECT_EQ(screen.pixel(Pixel(300, 200) + QPoint(30, 0)), qRgb(255, 0, 0));
        EXPECT_EQ(window.ClientImage().pixel(Pixel(300, 200) + QPoint(15, 0)), qRgb(255, 0, 0));
    });
}

// The scale stops at 64:1 and 1:64, and huge coordinates neither wrap nor stop the drawing.
TEST_F(View, ZoomStopsAtItsLimitsWithoutOverflow) {
    stream_ =
        FileRecord(OPEN, {}) + Line(-2147483647, 300, 2147483647, 300) + Line(400, 0, 400, 600);
    RunViewer([&](TPhigsWindow& window) {
        Wheel(window, Pixel(400, 300), 40);
        EXPECT_EQ(StatusPane(window, 2), "6400 %");
        QImage screen = Screen(window);
        EXPECT_EQ(screen.pixel(Pixel(400, 300)), kWhite);
        EXPECT_EQ(screen.pixel(10, Pixel(400, 300).y()), kWhite) << "the long line, cut";
        Wheel(window, Pixel(400, 300), -80);
        EXPECT_EQ(StatusPane(window, 2), "2 %");
        screen = Screen(window);
        EXPECT_EQ(screen.pixel(Pixel(400, 300)), kWhite);
        EXPECT_EQ(screen.pixel(799, Pixel(400, 300).y()), kWhite);
    });
}

}  // namespace
