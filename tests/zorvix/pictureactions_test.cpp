// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer window in this process, offscreen, over a real display file: what its File and
// Edit menus do with the picture (copy, save, print), the history of pictures it keeps, and
// the picture staying anchored bottom-left when the window is resized.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/menuitem.h"
#include "common/picturematch.h"
#include "common/renderers.h"
#include "common/readfile.h"
#include "common/offscreenviewer.h"
#include "common/smalltmpfs.h"
#include "zorvix/drawapp.h"
#include "zorvix/phigswindow.h"
#include "zorvix/pictureactions.h"

namespace {

constexpr int kAfterFirstTickMs = 800;  // the viewer reads its file every 500 ms
constexpr int kBoundMs = 20000;

// OPEN, a yellow line along client row 600 - 10, a cyan circle and a text; no CLOSE.
constexpr char kDrawing[] =
    "0 0 4 3 255 255 0 2 4 100 10 700 10 4 3 0 255 255 11 3 400 300 100 8 1 24 3 4 300 450 5 "
    "hello ";

// Runs step on the first modal dialog of type T that opens, looking every 20 ms.
template <class T>
void WhenDialogOpens(std::function<void(T&)> step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            step(*dialog);
        }
    });
    poll->start(20);
}

// The first row where column x shows the colour; -1 when it shows nowhere.
int InkRow(const QImage& image, int x, QRgb colour = qRgb(255, 255, 0)) {
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == colour) return y;
    return -1;
}

class PictureActions : public OffscreenViewerTest {
protected:
    void SetUp() override {
        OffscreenViewerTest::SetUp();
        std::ofstream(file_) << kDrawing;
    }
    // Runs the viewer; step runs once the first tick has drawn the file, then the window closes.
    void RunViewer(const std::function<void(TPhigsWindow&)>& step) {
        TDrawApp app;
        QTimer::singleShot(kAfterFirstTickMs, [&] {
            auto& window = static_cast<TPhigsWindow&>(*app.GetMainWindow());
            step(window);
            window.PostMessage(WM_CLOSE);
        });
        QTimer::singleShot(kBoundMs, [] { QApplication::exit(3); });
        EXPECT_EQ(app.Run(), 0);
    }
    std::vector<std::string> Pictures() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pictures_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PictureActions, CopyPutsTheImageAndAnSvgOfItOnTheClipboard) {
    QImage shown, copied;
    QByteArray svg;
    RunViewer([&](TPhigsWindow& window) {
        MenuItem(window, "&Edit", "&Copy to clipboard")->trigger();
        shown = window.ClientImage().copy();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        copied = qvariant_cast<QImage>(data->imageData());
        svg = data->data("image/svg+xml");
    });
    ASSERT_EQ(shown.size(), QSize(800, 600));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_EQ(InkRow(shown, 400), 590) << "the file was drawn";
    const std::string svgFile = dir_.File("copied.svg");
    std::ofstream(svgFile, std::ios::binary) << svg.toStdString();
    EXPECT_TRUE(SamePictureWithin(shown, RenderSvg(svgFile, 800, 600), 2));
}

TEST_F(PictureActions, SaveAsWritesTheFormatTheChosenNameAsksFor) {
    struct Case {
        const char* name;
        std::function<QImage(const std::string&)> read;
    };
    const Case cases[] = {
        {"picture.png", [](const std::string& f) { return QImage(QString::fromStdString(f)); }},
        {"picture.svg", [](const std::string& f) { return RenderSvg(f, 800, 600); }},
        {"picture.pdf", [](const std::string& f) { return RenderPdf(f); }},
    };
    QImage shown;
    RunViewer([&](TPhigsWindow& window) {
        shown = window.ClientImage().copy();
        for (const Case& c : cases) {
            WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
                // What a user types into the dialog's name field.
                auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                name->setText(QString::fromStdString(dir_.File(c.name)));
                QMetaObject::invokeMethod(&dialog, "accept");
            });
            MenuItem(window, "&File", "Save &As...")->trigger();
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage saved = c.read(dir_.File(c.name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(saved.isNull());
        if (std::string(c.name).ends_with(".png")) {
            EXPECT_EQ(saved, shown) << "the PNG is the client area itself";
        } else {
            EXPECT_TRUE(SamePictureWithin(shown, saved, 2));
        }
    }
}

// Save As on a full disk: the message names the file and the reason (offscreen, a message
// box is a line on standard error), and the old file stays.
TEST_F(PictureActions, SaveAsOnAFullDiskSaysWhyAndKeepsTheOldFile) {
    SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    const char* names[] = {"full.png", "full.svg", "full.pdf"};
    for (const char* name : names) std::ofstream(disk.File(name)) << "old";
    disk.Fill();
    const std::string errors = dir_.File("stderr");
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int capture = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(capture, STDERR_FILENO);
    close(capture);
    RunViewer([&](TPhigsWindow& window) {
        for (const char* name : names) {
            WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
                // The user has said yes to replacing the file.
                dialog.setOption(QFileDialog::DontConfirmOverwrite);
                dialog.findChild<QLineEdit*>("fileNameEdit")
                    ->setText(QString::fromStdString(disk.File(name)));
                QMetaObject::invokeMethod(&dialog, "accept");
            });
            MenuItem(window, "&File", "Save &As...")->trigger();
        }
    });
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string expected;
    for (const char* name : names)
        expected += "Zorvix: " + disk.File(name) + ": No space left on device\n";
    EXPECT_EQ(ReadFile(errors), expected);
    for (const char* name : names) EXPECT_EQ(ReadFile(disk.File(name)), "old") << name;
}

// The print dialog's printer, sent to a PDF file: the drawing fitted to the page, aspect kept.
TEST_F(PictureActions, PrintFitsThePictureToThePage) {
    const std::string pdf = dir_.File("printed.pdf");
    bool dialogShown = false;
    QPageLayout layout;  // the page the dialog starts from
    RunViewer([&](TPhigsWindow& window) {
        layout = QPrinter(QPrinter::HighResolution).pageLayout();
        WhenDialogOpens<QPrintDialog>([&](QPrintDialog& dialog) {
            dialogShown = true;
            // What a user picks without a printer: print to a PDF file of the name typed in.
            auto* printers = dialog.findChild<QComboBox*>("printers");
            auto* name = dialog.findChild<QLineEdit*>("filename");
            ASSERT_NE(printers, nullptr);
            ASSERT_NE(name, nullptr);
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            name->setText(QString::fromStdString(pdf));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        MenuItem(window, "&File", "&Print...")->trigger();
    });
    EXPECT_TRUE(dialogShown);
    const QImage page = RenderPdf(pdf, 50);
    ASSERT_FALSE(page.isNull()) << "pdftoppm reads the printed file";
    const QSizeF paper = layout.fullRectPoints().size();
    EXPECT_NEAR(page.width(), paper.width() * 50 / 72, 2);
    EXPECT_NEAR(page.height(), paper.height() * 50 / 72, 2);
    // The black of the client area: as wide as the printable part, 4 : 3, centred on it.
    QRect black;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) == qRgb(0, 0, 0)) black |= QRect(x, y, 1, 1);
    const QRectF printable = layout.paintRectPoints();
    EXPECT_NEAR(black.left(), printable.left() * 50 / 72, 2);
    EXPECT_NEAR(black.right() + 1, printable.right() * 50 / 72, 2);
    EXPECT_NEAR(double(black.width()) / black.height(), 800.0 / 600.0, 0.02);
    EXPECT_NEAR(black.center().y(), printable.center().y() * 50 / 72, 2);
    // The yellow line, 10 of 600 pixels above the bottom of the drawing.
    const int lineRow = InkRow(page, black.center().x());
    EXPECT_NEAR(lineRow, black.bottom() - 10.0 * black.height() / 600, 2);
}

// A larger client area keeps the picture on its bottom-left corner: y counts from the bottom.
TEST_F(PictureActions, ResizingKeepsThePictureAnchoredBottomLeft) {
    QImage before, after;
    RunViewer([&](TPhigsWindow& window) {
        before = window.ClientImage().copy();
        window.GetHandle()->resize(1000, 850);
        QApplication::processEvents();  // the resize, then the repaint it asks for
        QApplication::processEvents();
        after = window.ClientImage().copy();
    });
    ASSERT_EQ(InkRow(before, 400), 600 - 10);
    ASSERT_GT(after.height(), before.height());
    EXPECT_EQ(InkRow(after, 400), after.height() - 10) << "client height " << after.height();
    // The whole picture moved down by the growth, nothing else: the bottom rows agree.
    const int grown = after.height() - before.height();
    EXPECT_EQ(after.copy(0, grown, 800, 600), before);
}

// One picture per drawing, in order: before each CLEAR that the viewer acts on (a CLEAR right
// after OPEN ends nothing and is passed over; one after a CLEAR ends a drawing of attributes
// only, which shows nothing), and at close.
TEST_F(PictureActions, KeepsOnePictureOfEachDrawing) {
    std::ofstream(file_, std::ios::app)
        << "12 0 2 4 100 100 700 100 12 0 12 0 0 0 12 0 2 4 100 200 700 200 ";
    RunViewer([](TPhigsWindow&) {});
    const std::vector<std::string> names = Pictures();
    ASSERT_EQ(names, (std::vector<std::string>{"phigs.tmp-01.png", "phigs.tmp-02.png",
                                               "phigs.tmp-03.png", "phigs.tmp-04.png"}));
    // The one line each drawing holds: cyan once the circle's colour is set, white after OPEN.
    const struct {
        QRgb colour;
        int row;
    } lines[] = {{qRgb(255, 255, 0), 590},
                 {qRgb(0, 255, 255), 500},
                 {qRgb(0, 255, 255), -1},
                 {qRgb(255, 255, 255), 400}};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const QImage picture(QString::fromStdString(pictures_ + "/" + names[i]));
        ASSERT_EQ(picture.size(), QSize(800, 600));
        EXPECT_EQ(InkRow(picture, 150, lines[i].colour), lines[i].row);
    }
}

}  // namespace
