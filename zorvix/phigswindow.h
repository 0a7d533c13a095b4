// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer window: polls the display file, draws each new item at once and replays the
// whole display list whenever it is painted. The screen shows that client image, or a zoomed
// view of the drawing, or the drawing black on white; a status bar below gives the cursor's
// device coordinates, a measurement and the zoom.
#pragma once

#include <memory>
#include <optional>

#include "toolkit/clientdc.h"
#include "toolkit/framewindow.h"
#include "zorvix/displayfileclaim.h"
#include "zorvix/parse.h"
#include "zorvix/picture.h"
#include "zorvix/poller.h"
#include "zorvix/snapshot.h"
#include "zorvix/zoomview.h"

class TFileWake;
class TWriterWatch;

class TPhigsWindow : public TFrameWindow, public TViewerSurface {
public:
    // Opens the display file named by pfile; ends the program with status 1, saying why,
    // when it cannot or when pfile names a folder.
    TPhigsWindow(TWindow* parent, const char* title);
    ~TPhigsWindow() override;  // closes the file, deletes winDC, empties the display list

    // Arms timer 1 and the wake on file change, makes winDC, sets the black background.
    void SetupWindow() override;
    bool Find(TEventInfo& info, TEqualOperator equal = SameEvent) override;

    // Reads what the file holds now, a backlog in slices between which the events waiting
    // are served; CLOSE closes the window, so does, offscreen, a writer gone without CLOSE.
    // The wake calls it too.
    void EvTimer(unsigned timerId);
    void EvPaint();                                     // replays the display list on winDC
    void EvSize(unsigned sizeType, const TSize& size);  // keeps the origin bottom-left, repaints
    void About();
    void CmCopy();    // the picture to the clipboard, as an image and as SVG
    void CmSaveAs();  // the picture to a PNG, SVG or PDF file that the user names
    void CmPrint();   // the picture on a printer chosen in the print dialog
    void CmZoomIn();  // about the centre of the client area
    void CmZoomOut();
    void CmActualSize();    // back to 1:1, anchored bottom-left, as the window opens
    void CmFit();           // everything drawn, texts included, fitted to the client area
    void CmMeasure();       // the next drag measures, as a Shift-drag does
    void CmBlackOnWhite();  // toggles the light background on the screen and in what goes out
    void EvMouseWheel(unsigned keys, int delta, const TPoint& point);
    void EvLButtonDown(unsigned keys, const TPoint& point);  // pans; with Shift, measures
    void EvMButtonDown(unsigned keys, const TPoint& point);  // pans
    void EvMouseMove(unsigned keys, const TPoint& point);
    void EvButtonUp(unsigned keys, const TPoint& point);
    void EvKeyDown(unsigned key);  // Esc ends a measurement
    const QImage& ScreenImage() override;
    const TZoomView& View() const { return view_; }
    // Keeps a picture of the client area in the snapshot history; the application calls it
    // as the window closes.
    void KeepSnapshot();
    // Deletes the display file when it is still the viewer's own (see TDisplayFileClaim);
    // otherwise leaves it and says why on standard error. The application calls it at close.
    void DeleteDisplayFile();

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
    // Queues the picture of the drawing that ends in the snapshot history, to be written
    // between slices of reading; leaves it out when the history has too many waiting.
    void BeforeClear() override;

private:
    const char* ApplicationName() const;
    TSize ClientSize() const;
    void PaintOverlay(QPainter& painter) override;  // the rubber line while measuring
    void ClientImageChanged() override { viewStale_ = true; }
    void ViewChanged();  // redraws the view and shows the new zoom
    void ShowCursorAt(const TPoint& point);
    void ShowMeasurement();
    QPoint DevicePoint(const TPoint& pixel) const;  // rounded to whole device units
    // What goes out (Save As, Print, Copy): whole and 1:1 in the window's background.
    std::unique_ptr<TClientDC> OutgoingLike() const;
    QImage OutgoingImage();
    void Close();  // no more reading; the window closes through its close path

    static const TResponseTableEntry<TPhigsWindow> responseTable[];

    int conID = -1;
    TClientDC* winDC = nullptr;
    TFilePoller poller_;
    TSnapshotHistory history_;
    std::unique_ptr<TFileWake> wake_;  // reads at once when the file grows; the timer stays
    TZoomView view_;
    TBackground background_ = TBackground::kBlack;
    QImage viewImage_;       // the screen while it shows something else than the client image
    bool viewStale_ = true;  // the drawing or the view changed since viewImage_ was drawn
    int wheelRest_ = 0;      // wheel movement short of a whole step
    enum class Drag { kNone, kPan, kMeasure } drag_ = Drag::kNone;
    QPoint dragLast_;
    std::optional<TPoint> cursor_;  // where the pointer was last seen over the client area
    bool measureNext_ = false;      // View > Measure: the next left drag measures
    bool measureShown_ = false;
    QPoint measureFrom_, measureTo_;  // device units
    std::unique_ptr<TDisplayFileClaim> claim_;
    std::unique_ptr<TWriterWatch> writers_;
};
