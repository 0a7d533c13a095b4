// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/fileexport.h"

#include <QGuiApplication>
#include <QImage>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "outputfile/sourcedate.h"
#include "outputfile/tempcleanup.h"
#include "toolkit/clientdc.h"
#include "toolkit/platform.h"
#include "zorvix/parse.h"
#include "zorvix/picture.h"
#include "zorvix/pictureformat.h"
#include "zorvix/poller.h"
#include "zorvix/replay.h"

namespace {

// The window that the records feed, without the window: its client image, drawn on as items
// arrive, and the repaint and erasure they ask for, carried out once the reading is done.
// A vector file is drawn anew from the list, so its surface needs no pixels: items still go
// through a drawing context, which keeps the attribute state as the window's does.
class TExportSurface : public TViewerSurface {
public:
    TExportSurface(TSize client, bool withPixels, TBackground background)
        : client_(client),
          image_(withPixels ? client.cx : 1, withPixels ? client.cy : 1, QImage::Format_RGB32),
          dc_(image_) {
        dc_.SetColourMap(ColourMapFor(background));
        // Until the first visible drawing, items drawn in the background colour are left out.
        dc_.DrawAloneOnSurface();
        dc_.Erase(kViewerBackground);
        dc_.SetViewportOrg(TPoint{0, client.cy});  // a window sets it at its first size
    }

    TClientDC* DrawingContext() override { return &dc_; }
    int ClientHeight() const override { return client_.cy; }
    void PostPaint() override { paintPending_ = true; }
    void InvalidateAndErase() override { paintPending_ = erasePending_ = true; }

    // The client image once the last repaint asked for has run, as the window paints it.
    const QImage& Shown() {
        if (paintPending_) {
            if (erasePending_) dc_.Erase(kViewerBackground);
            ReplayDisplayList(dc_);
        }
        paintPending_ = erasePending_ = false;
        dc_.Flush();
        return image_;
    }
    const TClientDC& Context() const { return dc_; }
    TSize Client() const { return client_; }

private:
    TSize client_;
    QImage image_;
    TClientDC dc_;
    bool paintPending_ = false;
    bool erasePending_ = false;
};

int Fail(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "zorvix: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}

// The poller stops alike at the end of the file and at a failed read; one more read tells
// them apart, since both last (a file that ended reads nothing more); a terminal would wait.
bool ReadFails(int fd) {
    char byte;
    return !isatty(fd) && read(fd, &byte, 1) < 0;
}

// Drawing text needs a GUI application; offscreen, so no display is ever needed.
std::unique_ptr<QGuiApplication> MakeApplication() {
    if (QGuiApplication::instance()) return nullptr;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PreparePlatform();
    static int argc = 1;
    static char name[] = "zorvix";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int ExportDisplayFile(const std::string& file, const std::string& out, TSize client,
                      TBackground background) {
    RemoveTemporariesOnSignals();
    const std::optional<PictureFormat> format = FormatFromName(out);
    if (!format) return Fail(out, UnknownPictureFormat());
    // A date that cannot be read would make a file that another run cannot repeat.
    std::string dateProblem;
    if (!SourceDateEpoch(&dateProblem) && !dateProblem.empty()) {
        std::fprintf(stderr, "zorvix: %s\n", dateProblem.c_str());
        return 2;
    }
    const bool standardInput = file == "-";
    const int fd = standardInput ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(file, std::strerror(errno));
    const std::unique_ptr<QGuiApplication> app = MakeApplication();
    TExportSurface surface(client, *format == PictureFormat::kPng, background);
    TFilePoller poller;
    const bool failed = poller.Drain(fd, surface) == TFilePoller::Result::kDrained && ReadFails(fd);
    const int readError = errno;
    if (!standardInput) close(fd);
    if (failed) return Fail(file, std::strerror(readError));
    const std::string error = *format == PictureFormat::kPng
                                  ? SavePng(out, surface.Shown())
                                  : SaveVectorPicture(out, surface.Client(), surface.Context());
    return error.empty() ? 0 : Fail(out, error);
}
