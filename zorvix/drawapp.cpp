#include "zorvix/drawapp.h"

#include <unistd.h>

#include "zorvix/pfile.h"
#include "zorvix/phigswindow.h"
#include "zorvix/snapshot.h"

TDrawApp::TDrawApp() : TApplication("Zorvix") {}

TDrawApp::~TDrawApp() = default;

bool TDrawApp::CanClose() {
    if (TFrameWindow* window = GetMainWindow()) SaveSnapshot(*window, pfile);
    if (pfile) unlink(pfile);
    return true;
}

void TDrawApp::InitMainWindow() { SetMainWindow(new TPhigsWindow(nullptr, "Zorvix daemon")); }
