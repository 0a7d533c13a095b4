#include "zorvix/phigswindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "toolkit/application.h"
#include "toolkit/platform.h"
#include "zorvix/displaylist.h"
#include "zorvix/filewake.h"
#include "zorvix/writerwatch.h"
#include "zorvix/pfile.h"
#include "zorvix/picture.h"
#include "zorvix/pictureactions.h"
#include "zorvix/resources.h"

namespace {
constexpr unsigned kPollTimer = 1;
constexpr unsigned kPollMs = 500;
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
    {},
};

TPhigsWindow::TPhigsWindow(TWindow* parent, const char* title)
    : TFrameWindow(parent, title), history_(pfile) {
    winDC = nullptr;
    AssignMenu(DrawMenu());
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
