// SPDX-License-Identifier: GPL-2.0-or-later
// A drawing context on a window's client area that stays valid for the window's life.
// It draws into the image that the window shows, or onto any other paint device (an SVG or
// PDF writer, a printer); logical units are pixels, y grows downward, and the viewport origin
// moves logical (0, 0) anywhere on the client area.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/gdiobjects.h"
#include "toolkit/geometry.h"
#include "toolkit/thinline.h"

// Text alignment flags.
constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// A colour mapping applied to every pen and text colour a context draws with, and (with
// background true) to the colour it erases with.
using TColourMap = TColor (*)(TColor colour, bool background);

class TClientDC {
public:
    // surface must outlive the context; changed runs after each drawing call so the window
    // can ask for a screen update.
    explicit TClientDC(QPaintDevice& surface, std::function<void()> changed = {});
    // A context on another surface that draws on from everything like holds now: pen, font,
    // colours, alignment, background mode, viewport origin and current position.
    TClientDC(QPaintDevice& surface, const TClientDC& like);
    ~TClientDC();  // puts the initial pen and font back, then lets go of the surface

    TClientDC(const TClientDC&) = delete;
    TClientDC& operator=(const TClientDC&) = delete;

    // Ends the painting in progress so the surface can be shown, resized or saved;
    // the next drawing call takes it up again with the same state.
    void Flush();
    // Tells the context that nothing else draws on its surface: after an Erase of the whole
    // surface it then leaves out drawing in the erased colour alone, which changes no pixel.
    void DrawAloneOnSurface();
    // Lines from now on wait and go out together as one path, each a subpath of its own, when
    // anything else is drawn or changed: a vector file then holds one element for a run of
    // lines instead of one a line (SVG readers limit their elements). Pixels stay the same.
    // With to, to takes each run's lines (logical units) and gives the path the painter draws
    // in its place: for a writer that formats them itself. The painter may draw that path
    // more than once (first the opaque gaps of a dashed pen, then its dashes).
    using TJoinedLines = std::function<QPainterPath(const std::vector<QLineF>&)>;
    void JoinLines(TJoinedLines to = {});

    // Selecting keeps the object alive while it stays selected; the one it replaces is dropped.
    void SelectObject(std::shared_ptr<const TPen> pen);
    void SelectObject(std::shared_ptr<const TFont> font);
    void RestorePen();   // back to the initial pen (solid, width 1, black)
    void RestoreFont();  // back to the initial font (the system's default face)

    void SetTextColor(TColor colour);
    void SetTextAlign(unsigned flags);
    void SetBkMode(int mode);
    void SetViewportOrg(TPoint origin);
    TPoint GetViewportOrg() const;
    // Maps a client area of that size onto target (device units), scaled alike in x and y
    // and centred; Erase then fills only that area.
    void FitClientArea(TSize client, TRect target);
    // Shows the client area through view (client pixels to surface pixels, scaled alike in x
    // and y): pens keep their width in surface pixels, texts scale, lines are cut to the
    // surface first, and Erase fills the whole surface.
    void SetView(const QTransform& view);
    // Drawing colours pass through map from now on (null: as they are); a context made like
    // this one takes the map over.
    void SetColourMap(TColourMap map);
    TColourMap ColourMap() const;

    // The part of the logical plane that a view shows, and its surface pixels per unit.
    struct TVisibleArea {
        QRectF logical;
        double scale = 1;
    };
    // Set only while a view is set: what lies wholly outside cannot change a pixel.
    std::optional<TVisibleArea> VisibleArea() const;
    // From now on drawing calls draw nothing and only widen the logical rectangle they would
    // touch, which Bounds gives (empty while nothing was drawn).
    void MeasureOnly();
    QRectF Bounds() const;
    TPoint GetCurrentPosition() const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // draws with the selected pen and moves the position there
    // A replay's run of lines drawn as LineTo draws them, without its calls for each line: what
    // lies beyond the surface is passed over in line. Made by ThinLines and valid until the
    // next call on the context, which EndThinLines must come before.
    class TThinLineRun {
    public:
        void MoveTo(int x, int y) {
            x_ = x;
            y_ = y;
        }
        void LineTo(int x, int y) {
            // A line wholly beyond the surface, with room for its cap, has no pixel to draw.
            const double x0 = x_, y0 = y_;
            if (!(std::max<double>(x0, x) < nearLeft_ || std::min<double>(x0, x) > nearRight_ ||
                  std::max<double>(y0, y) < nearTop_ || std::min<double>(y0, y) > nearBottom_))
                Draw(QPointF(x0, y0), QPointF(x, y));
            x_ = x;
            y_ = y;
            moved_ = true;
        }

    private:
        friend class TClientDC;
        TThinLineRun(const TThinLineRaster& raster, QRgb rgb, const QRectF& near,
                     const std::optional<QRectF>& band, QPoint position);
        void Draw(QPointF from, QPointF to) const;  // cut to the band, if any, then drawn

        TThinLineRaster raster_;
        QRgb rgb_;
        double nearLeft_, nearRight_, nearTop_, nearBottom_;
        double bandLeft_, bandRight_, bandTop_, bandBottom_;
        std::optional<QRectF> band_;
        int x_, y_;
        bool moved_ = false;
    };
    // A run from the current position when the selected pen's lines are the fast ones and
    // drawn (not measured, joined or left out); none otherwise.
    std::optional<TThinLineRun> ThinLines();
    void EndThinLines(const TThinLineRun& run);  // takes the run's position over
    // Elliptic arc in the box (left, top)-(right, bottom), counter-clockwise as seen on the
    // screen from the ray through (x1, y1) to the ray through (x2, y2); one ray: the whole outline.
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    // The bytes as UTF-8, those that are not as Latin-1 (TextFromBytes).
    void TextOut(int x, int y, const char* text, int length);

    // Fills the whole client area (unless fitted, the whole surface) with a colour, ignoring
    // the viewport origin.
    void Erase(TColor colour);

private:
    struct State;
    std::unique_ptr<State> state_;
};
