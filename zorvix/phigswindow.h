// The viewer window: polls the display file, draws each new item at once and replays the
// whole display list whenever it is painted.
#pragma once

#include <memory>

#include "toolkit/clientdc.h"
#include "toolkit/framewindow.h"
#include "zorvix/parse.h"
#include "zorvix/poller.h"
#include "zorvix/snapshot.h"

class TFileWake;

class TPhigsWindow : public TFrameWindow, public TViewerSurface {
public:
    // Opens the display file named by pfile; ends the program with status 1 when it cannot.
    TPhigsWindow(TWindow* parent, const char* title);
    ~TPhigsWindow() override;  // closes the file, deletes winDC, empties the display list

    // Arms timer 1 and the wake on file change, makes winDC, sets the black background.
    void SetupWindow() override;
    bool Find(TEventInfo& info, TEqualOperator equal = SameEvent) override;

    // Reads what the file holds now; CLOSE closes the window. The wake calls it too.
    void EvTimer(unsigned timerId);
    void EvPaint();                                     // replays the display list on winDC
    void EvSize(unsigned sizeType, const TSize& size);  // keeps the origin bottom-left, repaints
    void About();
    void CmCopy();    // the picture to the clipboard, as an image and as SVG
    void CmSaveAs();  // the picture to a PNG, SVG or PDF file that the user names
    void CmPrint();   // the picture on a printer chosen in the print dialog
    // Keeps a picture of the client area in the snapshot history; the application calls it
    // as the window closes.
    void KeepSnapshot();

    // The window's interface since its first version; nothing calls them now: the timer
    // reads through the poller, which calls the free ParseBuffer of parse.h.
    void DisplayMessage(const char* msg);
    int ParseBuffer(char* buf);
    void InitDisplayList(const char* font, int height, TColor text, int alig, TColor line,
                         int width, int type);

    TClientDC* DrawingContext() override { return winDC; }
    int ClientHeight() const override { return GetClientRect().Height(); }
    void PostPaint() override { PostMessage(WM_PAINT); }
    void InvalidateAndErase() override { Invalidate(true); }
    void BeforeClear() override;  // keeps the drawing that ends in the snapshot history

private:
    const char* ApplicationName() const;
    TSize ClientSize() const;

    static const TResponseTableEntry<TPhigsWindow> responseTable[];

    int conID = -1;
    TClientDC* winDC = nullptr;
    TFilePoller poller_;
    TSnapshotHistory history_;
    std::unique_ptr<TFileWake> wake_;  // reads at once when the file grows; the timer stays
};
