// SPDX-License-Identifier: GPL-2.0-or-later
// A window of the toolkit: messages go through response tables, the client area is an image
// that drawing contexts draw into and that the window shows.
#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/clientdc.h"
#include "toolkit/color.h"
#include "toolkit/geometry.h"
#include "toolkit/messages.h"
#include "toolkit/responsetable.h"

class QWidget;
class TWindowWidget;

// The largest side of a client image, in pixels: a window sized beyond it shows its image at
// this size, so that a huge window cannot take gigabytes (10000 x 10000 is 400 MB).
constexpr int kMaxClientSide = 10000;

class TWindow {
public:
    TWindow(TWindow* parent, const char* title);
    virtual ~TWindow();

    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Looks up the handler of info.key: this class's table first, then the bases' tables.
    virtual bool Find(TEventInfo& info, TEqualOperator equal = SameEvent);
    // Runs once the system window exists, before it is first shown.
    virtual void SetupWindow();
    // The window's own close check.
    virtual bool CanClose();

    void Create();  // makes the system window with a client area of 800 x 600, runs SetupWindow
    void Show();
    bool IsCreated() const { return widget_ != nullptr; }
    bool IsDestroyed() const { return destroyed_; }

    // Delivers a message now, through Find; unhandled messages are dropped.
    void SendMessage(const TMessage& message);
    // Queues a message (WM_PAINT, WM_CLOSE, ...) for the window's thread.
    void PostMessage(unsigned msg);
    bool SetTimer(unsigned id, unsigned milliseconds);  // false when the timer is refused
    void KillTimer(unsigned id);
    void Invalidate(bool erase = true);  // asks for a WM_PAINT, erasing first when erase
    TRect GetClientRect() const;
    int MessageBox(const char* text, const char* caption = nullptr, unsigned style = MB_OK);
    void SetBkgndColor(TColor colour);
    void CloseWindow();  // the normal close path: WM_CLOSE through the response table

    // A drawing context on the client area, owned by the caller until ReleaseDC.
    TClientDC* GetDC();
    void ReleaseDC(TClientDC* dc);

    const char* Title() const { return title_.c_str(); }
    TWindow* Parent() const { return parent_; }
    QWidget* GetHandle() const;   // the system window, null before Create
    const QImage& ClientImage();  // the client area as drawn so far
    // What the screen shows of the client area: the client image unless a derived window
    // shows a view of its own.
    virtual const QImage& ScreenImage() { return ClientImage(); }

protected:
    void EvPaint();  // erases when asked to, then validates
    void EvSize(unsigned sizeType, const TSize& size);
    void EvClose();               // asks CanClose, then destroys the window
    void Destroy();               // hides the system window, ends the timers
    void ScheduleScreenUpdate();  // shows the screen image anew, once the events are done
    // Drawn over the screen image on the screen only, never into the client image.
    virtual void PaintOverlay(QPainter&) {}
    // A context of GetDC has drawn into the client image.
    virtual void ClientImageChanged() {}

private:
    // Lets a derived window add its menu and icon to the system window before it is sized.
    virtual void DecorateHandle(TWindowWidget& widget);

    friend class TWindowWidget;
    friend class TClientWidget;
    void FlushContexts();
    // The client image's size for a client widget of that size: within 1 to kMaxClientSide.
    static TSize ClientImageSize(const TSize& widget);
    void ResizeClientImage(const TSize& size);  // size as ClientImageSize gives it
    void DeliverPosted(unsigned msg);
    void DeliverTimer(int qtTimerId);

    static const TResponseTableEntry<TWindow> responseTable[];

    TWindow* parent_;
    std::string title_;
    TColor background_{255, 255, 255};
    QImage image_;
    std::unique_ptr<TWindowWidget> widget_;
    std::vector<TClientDC*> contexts_;
    std::map<unsigned, int> timers_;  // our timer id -> Qt's timer id
    bool erasePending_ = false;
    bool paintPending_ = false;
    bool destroyed_ = false;
};
