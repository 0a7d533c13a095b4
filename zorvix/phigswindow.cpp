// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/phigswindow.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <numbers>
#include <unistd.h>

#include "toolkit/application.h"
#include "toolkit/platform.h"
#include "zorvix/displaylist.h"
#include "zorvix/filewake.h"
#include "zorvix/writerwatch.h"
#include "zorvix/pfile.h"
#include "zorvix/picture.h"
#include "zorvix/pictureactions.h"
#include "zorvix/replay.h"
#include "zorvix/resources.h"

namespace {
constexpr unsigned kPollTimer = 1;
constexpr unsigned kPollMs = 500;
enum { kCursorPane, kMeasurePane, kZoomPane, kPanes };

std::string Format(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A double shown as a whole number, saturated into the range the device coordinates have.
long long Whole(double v) { return std::llround(std::clamp(v, -9.0e15, 9.0e15)); }

// A backlog is read in slices of this long, each followed by a return to the event loop, so
// signals, repaints and commands are served however much waits unread.
constexpr std::chrono::milliseconds kSlice{10};

const char* Shown(const char* file) { return file ? file : ""; }

// Offscreen, where boxes are lines on standard error, one line says it all; on a display the
// two boxes of the viewer's first version stay, the second one with the reason.
[[noreturn]] void QuitUnopened(TWindow& window, const std::string& reason) {
    if (IsHeadless()) {
        if (pfile)
            std::fprintf(stderr, "zorvix: cannot open %s: %s\n", pfile, reason.c_str());
        else
            std::fprintf(stderr, "zorvix: the arguments name no display file (zorvix --help)\n");
    } else {
        window.MessageBox(Shown(pfile), "File name", MB_OK);
        window.MessageBox(("Error opening file: " + reason + ". Quiting.").c_str(), nullptr, MB_OK);
    }
    std::exit(1);
}
}  // namespace

const TResponseTableEntry<TPhigsWindow> TPhigsWindow::responseTable[] = {
    {WM_TIMER, 0, &DispatchTimer<TPhigsWindow, &TPhigsWindow::EvTimer>},
    {WM_PAINT, 0, &DispatchPlain<TPhigsWindow, &TPhigsWindow::EvPaint>},
    {WM_SIZE, 0, &DispatchSize<TPhigsWindow, &TPhigsWindow::EvSize>},
    {WM_COMMAND, CM_HELPABOUT, &DispatchPlain<TPhigsWindow, &TPhigsWindow::About>},
    {WM_COMMAND, CM_COPYTOCLIPBOARD, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmCopy>},
    {WM_COMMAND, CM_SAVEPICTUREAS, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmSaveAs>},
    {WM_COMMAND, CM_PRINTPICTURE, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmPrint>},
    {WM_COMMAND, CM_VIEWZOOMIN, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmZoomIn>},
    {WM_COMMAND, CM_VIEWZOOMOUT, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmZoomOut>},
    {WM_COMMAND, CM_VIEWACTUALSIZE, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmActualSize>},
    {WM_COMMAND, CM_VIEWFIT, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmFit>},
    {WM_COMMAND, CM_VIEWMEASURE, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmMeasure>},
    {WM_COMMAND, CM_VIEWBLACKONWHITE, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmBlackOnWhite>},
    {WM_MOUSEWHEEL, 0, &DispatchWheel<TPhigsWindow, &TPhigsWindow::EvMouseWheel>},
    {WM_LBUTTONDOWN, 0, &DispatchMouse<TPhigsWindow, &TPhigsWindow::EvLButtonDown>},
    {WM_MBUTTONDOWN, 0, &DispatchMouse<TPhigsWindow, &TPhigsWindow::EvMButtonDown>},
    {WM_MOUSEMOVE, 0, &DispatchMouse<TPhigsWindow, &TPhigsWindow::EvMouseMove>},
    {WM_LBUTTONUP, 0, &DispatchMouse<TPhigsWindow, &TPhigsWindow::EvButtonUp>},
    {WM_MBUTTONUP, 0, &DispatchMouse<TPhigsWindow, &TPhigsWindow::EvButtonUp>},
    {WM_KEYDOWN, 0, &DispatchKey<TPhigsWindow, &TPhigsWindow::EvKeyDown>},
    {},
};

TPhigsWindow::TPhigsWindow(TWindow* parent, const char* title)
    : TFrameWindow(parent, title), history_(pfile) {
    winDC = nullptr;
    AssignMenu(DrawMenu());
    AssignStatusBar(kPanes);
    SetIcon(ZorvixIcon());
    std::string reason;
    conID = OpenDisplayFile(pfile, reason);
    if (conID < 0) QuitUnopened(*this, reason);
    claim_ = std::make_unique<TDisplayFileClaim>(pfile, conID);
    writers_ = std::make_unique<TWriterWatch>(conID);
}

TPhigsWindow::~TPhigsWindow() {
    close(conID);
    conID = 0;
    if (winDC) {
        winDC->RestorePen();
        winDC->RestoreFont();
        ReleaseDC(winDC);
        winDC = nullptr;
    }
    displayList.Flush();
}

void TPhigsWindow::SetupWindow() {
    TFrameWindow::SetupWindow();
    // The first look comes as soon as the window runs: a file written complete before the
    // viewer started never grows again to wake it, and would wait for a whole poll.
    if (!SetTimer(kPollTimer, 0))
        MessageBox("Out of Timers", ApplicationName(), MB_ICONEXCLAMATION | MB_OK);
    wake_ = std::make_unique<TFileWake>(pfile, [this] {
        if (!IsDestroyed()) EvTimer(kPollTimer);
    });
    winDC = GetDC();
    if (!winDC) {
        MessageBox("Error. Quiting.", nullptr, MB_OK);
        PostMessage(WM_CLOSE);
    }
    SetBkgndColor(kViewerBackground);
    SetStatusText(kZoomPane, "100 %");
}

bool TPhigsWindow::Find(TEventInfo& info, TEqualOperator equal) {
    return SearchResponseTable(responseTable, *this, info, equal) ||
           TFrameWindow::Find(info, equal);
}

void TPhigsWindow::EvTimer(unsigned) {
    KillTimer(kPollTimer);
    const bool moreToWrite = history_.WriteWaiting(kSlice);
    const TFilePoller::Result result = poller_.Drain(conID, *this, kSlice);
    if (poller_.TakeRestart())
        std::fprintf(stderr,
                     "zorvix: %s shrank below what was read: reading it anew from its start\n",
                     Shown(pfile));
    if (result == TFilePoller::Result::kClosed) {
        Close();
        return;
    }
    if (result == TFilePoller::Result::kPending || moreToWrite || history_.Waiting()) {
        SetTimer(kPollTimer, 0);  // on with the backlog once the events waiting are served
        return;
    }
    // Nobody can close a window nobody sees: offscreen, a writer gone without CLOSE ends it.
    if (IsHeadless() && writers_->WriterGone()) {
        std::fprintf(stderr, "zorvix: %s: its writer is gone without CLOSE; closing\n",
                     Shown(pfile));
        Close();
        return;
    }
    SetTimer(kPollTimer, kPollMs);
}

void TPhigsWindow::Close() {
    if (wake_) wake_->Stop();
    PostMessage(WM_CLOSE);
}

void TPhigsWindow::EvPaint() {
    TFrameWindow::EvPaint();
    viewStale_ = true;
    if (winDC && displayList.GetItemsInContainer() > 0) ReplayDisplayList(*winDC);
}

void TPhigsWindow::EvSize(unsigned sizeType, const TSize& size) {
    TFrameWindow::EvSize(sizeType, size);
    if (winDC) winDC->SetViewportOrg(TPoint{0, size.cy});
    viewStale_ = true;
    Invalidate(true);
}

void TPhigsWindow::About() { MessageBox("Zorvix daemon\nVersion 0.0.1", ApplicationName(), MB_OK); }

void TPhigsWindow::CmCopy() {
    if (winDC) CopyPictureToClipboard(OutgoingImage(), *OutgoingLike());
}

void TPhigsWindow::CmSaveAs() {
    if (!winDC) return;
    const std::string error = AskAndSavePicture(GetHandle(), OutgoingImage(), *OutgoingLike());
    if (!error.empty()) MessageBox(error.c_str(), ApplicationName(), MB_ICONEXCLAMATION | MB_OK);
}

void TPhigsWindow::CmPrint() {
    if (winDC && !AskAndPrintPicture(GetHandle(), *OutgoingLike(), ClientSize()))
        MessageBox("The picture could not be printed.", ApplicationName(),
                   MB_ICONEXCLAMATION | MB_OK);
}

void TPhigsWindow::KeepSnapshot() {
    history_.WriteWaiting(TSnapshotHistory::Budget::max());
    history_.Keep(ClientImage());
    if (history_.LeftOut() > 0)
        std::fprintf(
            stderr,
            "zorvix: %s: %d pictures left out: drawings that ended while the viewer was behind\n",
            Shown(pfile), history_.LeftOut());
}

void TPhigsWindow::DeleteDisplayFile() {
    const std::string kept = claim_ ? claim_->DeleteIfOurs() : std::string();
    if (!kept.empty()) std::fprintf(stderr, "zorvix: left %s in place: %s\n", pfile, kept.c_str());
}

// Drawn anew from the list rather than taken from the client image, which may still hold
// what an earlier CLEAR of the same read has not yet erased.
void TPhigsWindow::BeforeClear() {
    if (!history_.Enabled() || !winDC) return;
    if (history_.Full()) {
        history_.LeaveOut();  // before any drawing: a flood of drawings costs nothing here
        return;
    }
    const TSize size = ClientSize();
    QImage picture(size.cx, size.cy, QImage::Format_RGB32);
    DrawPicture(picture, *winDC);
    history_.Queue(std::move(picture));
}

void TPhigsWindow::DisplayMessage(const char* msg) { MessageBox(msg, ApplicationName(), MB_OK); }

int TPhigsWindow::ParseBuffer(char* buf) { return ::ParseBuffer(buf, *this); }

void TPhigsWindow::InitDisplayList(const char* font, int height, TColor text, int alig, TColor line,
                                   int width, int type) {
    ::InitDisplayList(font, height, text, alig, line, width, type);
}

TSize TPhigsWindow::ClientSize() const {
    const TRect client = GetClientRect();
    return TSize{client.Width(), client.Height()};
}

const char* TPhigsWindow::ApplicationName() const {
    const TApplication* app = TApplication::Current();
    return app ? app->GetName() : nullptr;
}

// The client image as it stands, or drawn anew on white.
QImage TPhigsWindow::OutgoingImage() {
    if (background_ == TBackground::kBlack) return ClientImage();
    const TSize size = ClientSize();
    QImage picture(size.cx, size.cy, QImage::Format_RGB32);
    DrawPicture(picture, *OutgoingLike());
    return picture;
}

std::unique_ptr<TClientDC> TPhigsWindow::OutgoingLike() const {
    static QImage none(1, 1, QImage::Format_RGB32);
    auto like = std::make_unique<TClientDC>(none, *winDC);
    like->SetColourMap(ColourMapFor(background_));
    return like;
}

const QImage& TPhigsWindow::ScreenImage() {
    if (!winDC || (view_.IsActualSize() && background_ == TBackground::kBlack))
        return ClientImage();
    const TSize size = ClientSize();
    if (viewStale_ || viewImage_.size() != QSize(size.cx, size.cy)) {
        if (viewImage_.size() != QSize(size.cx, size.cy))
            viewImage_ = QImage(size.cx, size.cy, QImage::Format_RGB32);
        const QTransform view = view_.FromClientImage(winDC->GetViewportOrg().y, size.cy);
        DrawPictureInView(viewImage_, *OutgoingLike(), view);
        viewStale_ = false;
    }
    return viewImage_;
}

void TPhigsWindow::ViewChanged() {
    viewStale_ = true;
    SetStatusText(kZoomPane, Format("%.0f %%", view_.Scale() * 100));
    if (cursor_) ShowCursorAt(*cursor_);
    ScheduleScreenUpdate();
}

void TPhigsWindow::CmZoomIn() {
    const TSize size = ClientSize();
    view_.ZoomAbout(TZoomView::kStep, QPointF(size.cx / 2.0, size.cy / 2.0), size.cy);
    ViewChanged();
}

void TPhigsWindow::CmZoomOut() {
    const TSize size = ClientSize();
    view_.ZoomAbout(1 / TZoomView::kStep, QPointF(size.cx / 2.0, size.cy / 2.0), size.cy);
    ViewChanged();
}

void TPhigsWindow::CmActualSize() {
    view_.ActualSize();
    ViewChanged();
}

void TPhigsWindow::CmFit() {
    if (!winDC) return;
    const std::optional<QRectF> extent = PictureExtent(*winDC);
    if (!extent) {
        view_.ActualSize();
    } else {
        // Logical y grows downward: the device rectangle is the extent mirrored.
        const QRectF device(extent->left(), -extent->bottom(), extent->width(), extent->height());
        view_.Fit(device, ClientSize());
    }
    ViewChanged();
}

void TPhigsWindow::CmMeasure() { measureNext_ = true; }

void TPhigsWindow::CmBlackOnWhite() {
    background_ = background_ == TBackground::kBlack ? TBackground::kWhite : TBackground::kBlack;
    ViewChanged();
}

void TPhigsWindow::EvMouseWheel(unsigned, int delta, const TPoint& point) {
    wheelRest_ += delta;
    const int steps = wheelRest_ / WHEEL_DELTA;
    if (steps == 0) return;
    wheelRest_ -= steps * WHEEL_DELTA;
    view_.ZoomAbout(std::pow(TZoomView::kStep, steps), QPointF(point.x, point.y), ClientSize().cy);
    ViewChanged();
    ShowCursorAt(point);
}

void TPhigsWindow::EvLButtonDown(unsigned keys, const TPoint& point) {
    dragLast_ = QPoint(point.x, point.y);
    if ((keys & MK_SHIFT) || measureNext_) {
        measureNext_ = false;
        drag_ = Drag::kMeasure;
        measureShown_ = true;
        measureFrom_ = measureTo_ = DevicePoint(point);
        ShowMeasurement();
        return;
    }
    drag_ = Drag::kPan;
}

void TPhigsWindow::EvMButtonDown(unsigned, const TPoint& point) {
    dragLast_ = QPoint(point.x, point.y);
    drag_ = Drag::kPan;
}

void TPhigsWindow::EvMouseMove(unsigned, const TPoint& point) {
    const QPoint at(point.x, point.y);
    if (drag_ == Drag::kPan && at != dragLast_) {
        view_.PanBy(QPointF(at - dragLast_));
        dragLast_ = at;
        ViewChanged();
    } else if (drag_ == Drag::kMeasure) {
        measureTo_ = DevicePoint(point);
        ShowMeasurement();
    }
    ShowCursorAt(point);
}

void TPhigsWindow::EvButtonUp(unsigned keys, const TPoint& point) {
    EvMouseMove(keys, point);
    drag_ = Drag::kNone;
}

void TPhigsWindow::EvKeyDown(unsigned key) {
    if (key != VK_ESCAPE) return;
    measureNext_ = measureShown_ = false;
    if (drag_ == Drag::kMeasure) drag_ = Drag::kNone;
    SetStatusText(kMeasurePane, "");
    ScheduleScreenUpdate();
}

QPoint TPhigsWindow::DevicePoint(const TPoint& pixel) const {
    const QPointF device = view_.ToDevice(QPointF(pixel.x, pixel.y), ClientSize().cy);
    return QPoint(static_cast<int>(std::clamp<long long>(Whole(device.x()), INT_MIN, INT_MAX)),
                  static_cast<int>(std::clamp<long long>(Whole(device.y()), INT_MIN, INT_MAX)));
}

void TPhigsWindow::ShowCursorAt(const TPoint& point) {
    cursor_ = point;
    const QPointF device = view_.ToDevice(QPointF(point.x, point.y), ClientSize().cy);
    SetStatusText(kCursorPane, Format("x %lld  y %lld", Whole(device.x()), Whole(device.y())));
}

void TPhigsWindow::ShowMeasurement() {
    const double dx = double(measureTo_.x()) - measureFrom_.x();
    const double dy = double(measureTo_.y()) - measureFrom_.y();
    const double angle = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx) * 180 / std::numbers::pi;
    SetStatusText(kMeasurePane, Format("dx %.0f  dy %.0f  length %.2f  angle %.2f\u00b0", dx, dy,
                                       std::hypot(dx, dy), angle));
    ScheduleScreenUpdate();
}

void TPhigsWindow::PaintOverlay(QPainter& painter) {
    if (!measureShown_) return;
    const int height = ClientSize().cy;
    const QPointF from = view_.ToPixel(QPointF(measureFrom_), height);
    const QPointF to = view_.ToPixel(QPointF(measureTo_), height);
    painter.setPen(QPen(QColor(255, 0, 255), 0));
    painter.drawLine(QLineF(from, to));
}
