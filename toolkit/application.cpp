// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/application.h"

#include <QApplication>

#include "toolkit/platform.h"
#include "toolkit/process.h"
#include "toolkit/termination.h"

namespace {
TApplication* current = nullptr;
}

TApplication::TApplication(const char* name) : name_(name ? name : "") {
    argv_[0] = name_.data();
    PreparePlatform();
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setApplicationName(QString::fromLocal8Bit(name_.c_str()));
    QApplication::setQuitOnLastWindowClosed(false);
    NotifyInputIdleOnce();
    current = this;
}

TApplication::~TApplication() {
    mainWindow_.reset();
    if (current == this) current = nullptr;
    qt_.reset();
}

int TApplication::Run() {
    InitMainWindow();
    if (!mainWindow_) return 1;
    mainWindow_->Create();
    CloseOnTermination(*mainWindow_);
    mainWindow_->Show();
    if (mainWindow_->IsDestroyed()) return 0;
    return QApplication::exec();
}

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

void TApplication::SetMainWindow(TFrameWindow* window) { mainWindow_.reset(window); }

TApplication* TApplication::Current() { return current; }

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, name_.c_str())); }
