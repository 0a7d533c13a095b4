#include "toolkit/windowwidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QTimerEvent>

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
    }
    QSize sizeHint() const override { return {800, 600}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, owner_.ClientImage());
    }
    void resizeEvent(QResizeEvent* event) override {
        const TSize size{event->size().width(), event->size().height()};
        owner_.ResizeClientImage(size);
        owner_.SendMessage(TMessage{WM_SIZE, 0, SIZE_RESTORED, size});
    }

private:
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

void TWindowWidget::timerEvent(QTimerEvent* event) { owner_.DeliverTimer(event->timerId()); }

// The window manager's close box takes the same path as a posted WM_CLOSE.
void TWindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    owner_.SendMessage(TMessage{WM_CLOSE});
}
