#include "zorvix/phigswindow.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "toolkit/application.h"
#include "zorvix/displaylist.h"
#include "zorvix/filewake.h"
#include "zorvix/pfile.h"
#include "zorvix/picture.h"
#include "zorvix/pictureactions.h"
#include "zorvix/resources.h"

namespace {
constexpr unsigned kPollTimer = 1;
constexpr unsigned kPollMs = 500;
}  // namespace

const TResponseTableEntry<TPhigsWindow> TPhigsWindow::responseTable[] = {
    {WM_TIMER, 0, &DispatchTimer<TPhigsWindow, &TPhigsWindow::EvTimer>},
    {WM_PAINT, 0, &DispatchPlain<TPhigsWindow, &TPhigsWindow::EvPaint>},
    {WM_SIZE, 0, &DispatchSize<TPhigsWindow, &TPhigsWindow::EvSize>},
    {WM_COMMAND, CM_HELPABOUT, &DispatchPlain<TPhigsWindow, &TPhigsWindow::About>},
    {WM_COMMAND, CM_COPYTOCLIPBOARD, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmCopy>},
    {WM_COMMAND, CM_SAVEPICTUREAS, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmSaveAs>},
    {WM_COMMAND, CM_PRINTPICTURE, &DispatchPlain<TPhigsWindow, &TPhigsWindow::CmPrint>},
    {},
};

TPhigsWindow::TPhigsWindow(TWindow* parent, const char* title)
    : TFrameWindow(parent, title), history_(pfile) {
    winDC = nullptr;
    AssignMenu(DrawMenu());
    SetIcon(ZorvixIcon());
    // Read only, never created; the writer keeps appending while we read.
    conID = pfile ? open(pfile, O_RDONLY | O_CLOEXEC) : -1;
    if (conID < 0) {
        MessageBox(pfile ? pfile : "", "File name", MB_OK);
        MessageBox("Error opening file. Quiting.", nullptr, MB_OK);
        std::exit(1);
    }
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
    if (!SetTimer(kPollTimer, kPollMs))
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
}

bool TPhigsWindow::Find(TEventInfo& info, TEqualOperator equal) {
    return SearchResponseTable(responseTable, *this, info, equal) ||
           TFrameWindow::Find(info, equal);
}

void TPhigsWindow::EvTimer(unsigned) {
    KillTimer(kPollTimer);
    if (poller_.Drain(conID, *this) == TFilePoller::Result::kClosed) {
        if (wake_) wake_->Stop();
        PostMessage(WM_CLOSE);
        return;
    }
    SetTimer(kPollTimer, kPollMs);
}

void TPhigsWindow::EvPaint() {
    TFrameWindow::EvPaint();
    if (winDC && displayList.GetItemsInContainer() > 0) displayList.ForEach(DisplayItem, winDC);
}

void TPhigsWindow::EvSize(unsigned sizeType, const TSize& size) {
    TFrameWindow::EvSize(sizeType, size);
    if (winDC) winDC->SetViewportOrg(TPoint{0, size.cy});
    Invalidate(true);
}

void TPhigsWindow::About() { MessageBox("Zorvix daemon\nVersion 0.0.1", ApplicationName(), MB_OK); }

void TPhigsWindow::CmCopy() {
    if (winDC) CopyPictureToClipboard(ClientImage(), *winDC);
}

void TPhigsWindow::CmSaveAs() {
    if (!winDC) return;
    const std::string error = AskAndSavePicture(GetHandle(), ClientImage(), *winDC);
    if (!error.empty()) MessageBox(error.c_str(), ApplicationName(), MB_ICONEXCLAMATION | MB_OK);
}

void TPhigsWindow::CmPrint() {
    if (winDC && !AskAndPrintPicture(GetHandle(), *winDC, ClientSize()))
        MessageBox("The picture could not be printed.", ApplicationName(),
                   MB_ICONEXCLAMATION | MB_OK);
}

void TPhigsWindow::KeepSnapshot() { history_.Keep(ClientImage()); }

// Drawn anew from the list rather than taken from the client image, which may still hold
// what an earlier CLEAR of the same read has not yet erased.
void TPhigsWindow::BeforeClear() {
    if (!history_.Enabled() || !winDC) return;
    const TSize size = ClientSize();
    QImage picture(size.cx, size.cy, QImage::Format_RGB32);
    DrawPicture(picture, *winDC);
    history_.Keep(picture);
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
