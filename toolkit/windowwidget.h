// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt side of a TWindow: a main window whose central widget shows the client image and
// whose events become the TWindow's messages. Private to the toolkit.
#pragma once

#include <QMainWindow>

class TWindow;

class TWindowWidget : public QMainWindow {
public:
    explicit TWindowWidget(TWindow& owner);
    QWidget* ClientArea() const { return client_; }
    void PostToOwner(unsigned msg);  // queues a message that reaches the owner in order

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Esc becomes WM_KEYDOWN
    void closeEvent(QCloseEvent* event) override;

private:
    TWindow& owner_;
    QWidget* client_;
};
