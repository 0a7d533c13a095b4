// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/windowwidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <cmath>

#include "toolkit/qtcolor.h"
#include "toolkit/window.h"

namespace {

// A message queued for the window; Qt delivers posted events in the order they were posted.
class TPostedMessage : public QEvent {
public:
    explicit TPostedMessage(unsigned msg) : QEvent(Type()), msg_(msg) {}
    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    unsigned Msg() const { return msg_; }

private:
    unsigned msg_;
};

}  // namespace

// The client area: shows the window's image and reports its size.
class TClientWidget : public QWidget {
public:
    TClientWidget(TWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }
    QSize sizeHint() const override { return {800, 600}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QImage& image = owner_.ScreenImage();
        painter.drawImage(0, 0, image);
        // Beyond a capped client image the widget shows the background.
        const QRegion beyond = QRegion(rect()) - QRegion(image.rect());
        if (!beyond.isEmpty())
            for (const QRect& r : beyond) painter.fillRect(r, ToQColor(owner_.background_));
        owner_.PaintOverlay(painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) Send(WM_LBUTTONDOWN, *event);
        if (event->button() == Qt::MiddleButton) Send(WM_MBUTTONDOWN, *event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) Send(WM_LBUTTONUP, *event);
        if (event->button() == Qt::MiddleButton) Send(WM_MBUTTONUP, *event);
    }
    void mouseMoveEvent(QMouseEvent* event) override { Send(WM_MOUSEMOVE, *event); }
    void wheelEvent(QWheelEvent* event) override {
        TMessage message{WM_MOUSEWHEEL};
        message.keys = Keys(event->buttons(), event->modifiers());
        message.point = Point(event->position());
        message.delta = event->angleDelta().y();
        owner_.SendMessage(message);
    }
    void resizeEvent(QResizeEvent* event) override {
        const TSize size =
            TWindow::ClientImageSize({event->size().width(), event->size().height()});
        owner_.ResizeClientImage(size);
        owner_.SendMessage(TMessage{WM_SIZE, 0, SIZE_RESTORED, size});
    }

private:
    static unsigned Keys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        return (buttons & Qt::LeftButton ? MK_LBUTTON : 0) |
               (buttons & Qt::MiddleButton ? MK_MBUTTON : 0) |
               (modifiers & Qt::ShiftModifier ? MK_SHIFT : 0) |
               (modifiers & Qt::ControlModifier ? MK_CONTROL : 0);
    }
    static TPoint Point(QPointF p) {
        return TPoint{int(std::floor(p.x())), int(std::floor(p.y()))};
    }
    void Send(unsigned msg, const QMouseEvent& event) {
        TMessage message{msg};
        message.keys = Keys(event.buttons(), event.modifiers());
        message.point = Point(event.position());
        owner_.SendMessage(message);
    }

    TWindow& owner_;
};

TWindowWidget::TWindowWidget(TWindow& owner)
    : owner_(owner), client_(new TClientWidget(owner, this)) {
    setCentralWidget(client_);
}

void TWindowWidget::PostToOwner(unsigned msg) {
    QCoreApplication::postEvent(this, new TPostedMessage(msg));
}

bool TWindowWidget::event(QEvent* event) {
    if (event->type() == TPostedMessage::Type()) {
        owner_.DeliverPosted(static_cast<TPostedMessage*>(event)->Msg());
        return true;
    }
    return QMainWindow::event(event);
}

void TWindowWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        TMessage message{WM_KEYDOWN, VK_ESCAPE};
        owner_.SendMessage(message);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TWindowWidget::timerEvent(QTimerEvent* event) { owner_.DeliverTimer(event->timerId()); }

// The window manager's close box takes the same path as a posted WM_CLOSE.
void TWindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    owner_.SendMessage(TMessage{WM_CLOSE});
}
