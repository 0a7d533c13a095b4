#include "zorvix/drawapp.h"

#include <unistd.h>

#include "zorvix/pfile.h"
#include "zorvix/phigswindow.h"

TDrawApp::TDrawApp() : TApplication("Zorvix") {}

TDrawApp::~TDrawApp() = default;

bool TDrawApp::CanClose() {
    if (viewer_) viewer_->KeepSnapshot();
    if (pfile) unlink(pfile);
    return true;
}

void TDrawApp::InitMainWindow() {
    viewer_ = new TPhigsWindow(nullptr, "Zorvix daemon");
    SetMainWindow(viewer_);
}
