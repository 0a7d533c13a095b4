// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/drawapp.h"

#include "zorvix/phigswindow.h"

TDrawApp::TDrawApp() : TApplication("Zorvix") {}

TDrawApp::~TDrawApp() = default;

bool TDrawApp::CanClose() {
    if (!viewer_) return true;
    viewer_->KeepSnapshot();
    viewer_->DeleteDisplayFile();
    return true;
}

void TDrawApp::InitMainWindow() {
    viewer_ = new TPhigsWindow(nullptr, "Zorvix daemon");
    SetMainWindow(viewer_);
}
