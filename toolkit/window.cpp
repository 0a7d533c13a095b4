// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/window.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/messagebox.h"
#include "toolkit/qtcolor.h"
#include "toolkit/windowwidget.h"

namespace {

constexpr TSize kInitialClientSize{800, 600};

}  // namespace

const TResponseTableEntry<TWindow> TWindow::responseTable[] = {
    {WM_PAINT, 0, &DispatchPlain<TWindow, &TWindow::EvPaint>},
    {WM_SIZE, 0, &DispatchSize<TWindow, &TWindow::EvSize>},
    {WM_CLOSE, 0, &DispatchPlain<TWindow, &TWindow::EvClose>},
    {},
};

TWindow::TWindow(TWindow* parent, const char* title)
    : parent_(parent), title_(title ? title : "") {}

TWindow::~TWindow() {
    for (TClientDC* dc : contexts_) delete dc;
    contexts_.clear();
    widget_.reset();
}

bool TWindow::Find(TEventInfo& info, TEqualOperator equal) {
    return SearchResponseTable(responseTable, *this, info, equal);
}

void TWindow::SetupWindow() {}

bool TWindow::CanClose() { return true; }

void TWindow::Create() {
    if (widget_) return;
    image_ = QImage(kInitialClientSize.cx, kInitialClientSize.cy, QImage::Format_RGB32);
    image_.fill(ToQColor(background_));
    widget_ = std::make_unique<TWindowWidget>(*this);
    widget_->setWindowTitle(QString::fromLocal8Bit(title_.c_str()));
    DecorateHandle(*widget_);
    widget_->resize(widget_->sizeHint());
    SetupWindow();
}

void TWindow::Show() {
    if (!widget_ || destroyed_) return;
    widget_->show();
    Invalidate(true);
}

void TWindow::DecorateHandle(TWindowWidget&) {}

void TWindow::SendMessage(const TMessage& message) {
    if (destroyed_) return;
    TEventInfo info{TEventKey{message.msg, message.id}, {}};
    if (Find(info)) info.handler(message);
}

void TWindow::PostMessage(unsigned msg) {
    if (!widget_ || destroyed_) return;
    if (msg == WM_PAINT) {
        if (paintPending_) return;  // one pending paint covers every request before it
        paintPending_ = true;
    }
    widget_->PostToOwner(msg);
}

void TWindow::DeliverPosted(unsigned msg) {
    if (msg == WM_PAINT) paintPending_ = false;
    SendMessage(TMessage{msg});
    if (msg == WM_PAINT) ScheduleScreenUpdate();
}

bool TWindow::SetTimer(unsigned id, unsigned milliseconds) {
    if (!widget_ || destroyed_) return false;
    KillTimer(id);
    const int qtId = widget_->startTimer(static_cast<int>(std::min(milliseconds, 0x7fffffffu)));
    if (qtId == 0) return false;
    timers_[id] = qtId;
    return true;
}

void TWindow::KillTimer(unsigned id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    if (widget_) widget_->killTimer(it->second);
    timers_.erase(it);
}

void TWindow::DeliverTimer(int qtTimerId) {
    for (const auto& [id, qtId] : timers_) {
        if (qtId == qtTimerId) {
            SendMessage(TMessage{WM_TIMER, id});
            return;
        }
    }
}

void TWindow::Invalidate(bool erase) {
    erasePending_ = erasePending_ || erase;
    PostMessage(WM_PAINT);
}

TRect TWindow::GetClientRect() const { return TRect{0, 0, image_.width(), image_.height()}; }

int TWindow::MessageBox(const char* text, const char* caption, unsigned style) {
    QWidget* owner = widget_ && widget_->isVisible() ? widget_.get() : nullptr;
    return ShowMessageBox(owner, text, caption, style);
}

void TWindow::SetBkgndColor(TColor colour) { background_ = colour; }

void TWindow::CloseWindow() { SendMessage(TMessage{WM_CLOSE}); }

TClientDC* TWindow::GetDC() {
    if (image_.isNull()) return nullptr;
    auto* dc = new TClientDC(image_, [this] {
        ClientImageChanged();
        ScheduleScreenUpdate();
    });
    contexts_.push_back(dc);
    return dc;
}

void TWindow::ReleaseDC(TClientDC* dc) {
    auto it = std::find(contexts_.begin(), contexts_.end(), dc);
    if (it == contexts_.end()) return;
    contexts_.erase(it);
    delete dc;
}

QWidget* TWindow::GetHandle() const { return widget_.get(); }

const QImage& TWindow::ClientImage() {
    FlushContexts();
    return image_;
}

void TWindow::EvPaint() {
    if (!erasePending_) return;
    FlushContexts();
    image_.fill(ToQColor(background_));
    erasePending_ = false;
}

void TWindow::EvSize(unsigned, const TSize&) {}

void TWindow::EvClose() {
    TApplication* app = TApplication::Current();
    const bool isMain = app && app->GetMainWindow() == this;
    if (isMain ? app->CanClose() : CanClose()) Destroy();
}

void TWindow::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    for (const auto& [id, qtId] : timers_)
        if (widget_) widget_->killTimer(qtId);
    timers_.clear();
    if (widget_) widget_->hide();
    TApplication* app = TApplication::Current();
    if (app && app->GetMainWindow() == this) QCoreApplication::quit();
}

void TWindow::FlushContexts() {
    for (TClientDC* dc : contexts_) dc->Flush();
}

TSize TWindow::ClientImageSize(const TSize& widget) {
    return TSize{std::clamp(widget.cx, 1, kMaxClientSide),
                 std::clamp(widget.cy, 1, kMaxClientSide)};
}

// Keeps what was drawn, anchored top-left; new parts get the background colour.
void TWindow::ResizeClientImage(const TSize& size) {
    const int width = size.cx;
    const int height = size.cy;
    if (width == image_.width() && height == image_.height()) return;
    FlushContexts();
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(ToQColor(background_));
    QPainter painter(&next);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = next;
}

void TWindow::ScheduleScreenUpdate() {
    if (widget_) widget_->ClientArea()->update();
}
