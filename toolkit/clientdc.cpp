// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/clientdc.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <climits>
#include <optional>

#include "toolkit/arcangles.h"
#include "toolkit/qtcolor.h"
#include "toolkit/textbytes.h"
#include "toolkit/thinline.h"

namespace {

// What a fresh context draws with, as the window system's defaults are.
const TPen& InitialPen() {
    static const TPen pen(TColor(0, 0, 0), 1, PS_SOLID);
    return pen;
}

// Left edge of a text of the given width whose reference point is x.
long long AlignedLeft(unsigned flags, int x, int width) {
    if ((flags & TA_CENTER) == TA_CENTER) return x - width / 2LL;
    if ((flags & TA_CENTER) == TA_RIGHT) return x - static_cast<long long>(width);
    return x;
}

bool FitsInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

// Lines joined into one path at most: a vector file's element stays of a modest size.
constexpr int kMostJoined = 4096;

// Surface pixels around a view beyond which lines are cut before QPainter sees them.
constexpr double kCutBand = 1 << 20;

// The part of the line a to b within area (Liang and Barsky), or none.
std::optional<QLineF> ClipLine(QPointF a, QPointF b, const QRectF& area) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double from = 0, to = 1;
    const auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > to) return false;
            from = std::max(from, t);
        } else {
            if (t < from) return false;
            to = std::min(to, t);
        }
        return true;
    };
    if (!edge(-dx, a.x() - area.left()) || !edge(dx, area.right() - a.x()) ||
        !edge(-dy, a.y() - area.top()) || !edge(dy, area.bottom() - a.y()))
        return std::nullopt;
    return QLineF(a.x() + from * dx, a.y() + from * dy, a.x() + to * dx, a.y() + to * dy);
}

}  // namespace

struct TClientDC::State {
    State(QPaintDevice& device, std::function<void()> onChange)
        : surface(device), changed(std::move(onChange)), linePen(InitialPen().Pen()) {
        UpdateToDevice();
        CacheLinePen();
    }
    // Everything like holds, on another device; its painting and change callback stay its own.
    State(QPaintDevice& device, const State& like)
        : surface(device),
          pen(like.pen),
          font(like.font),
          linePen(like.linePen),
          textPen(like.textPen),
          textColour(like.textColour),
          colourMap(like.colourMap),
          textPenInUse(like.textPenInUse),
          currentFont(like.currentFont),
          align(like.align),
          bkMode(like.bkMode),
          origin(like.origin),
          position(like.position) {
        UpdateToDevice();
        CacheLinePen();
    }

    QPaintDevice& surface;
    std::function<void()> changed;
    QPainter painter;
    std::shared_ptr<const TPen> pen;    // null while the initial pen is selected
    std::shared_ptr<const TFont> font;  // null while the initial font is selected
    QPen linePen;
    QPen textPen{QColor(0, 0, 0)};
    TColor textColour;  // as set, before the colour map
    TColourMap colourMap = nullptr;
    bool viewSet = false;    // fit is a view: cosmetic pens, lines cut, whole erase
    bool measuring = false;  // draw nothing, only widen bounds
    QRectF bounds;
    TVisibleArea visible;        // while a view is set
    QRectF cutBand;              // and the logical area beyond which its lines are cut
    QRectF nearView;             // and beyond which a one-pixel line has no pixel
    bool textPenInUse = false;   // the painter draws text with the text colour as its pen
    bool thinLines = false;      // lines of the line pen go through DrawThin
    bool lineBrushSolid = true;  // the line pen's brush is solid: kept, as asking makes a copy
    QRgb lineRgb = 0;            // the line pen's colour
    bool joinLines = false;      // lines wait in joined, drawn as one path
    QPainterPath joined;
    int joinedCount = 0;
    TClientDC::TJoinedLines joinedTo;  // when set, it takes the lines instead
    std::vector<QLineF> joinedLines;
    QFont currentFont;
    unsigned align = TA_LEFT | TA_TOP;
    int bkMode = OPAQUE;
    TPoint origin;
    QPoint position;
    QTransform fit;               // client-area pixels to device units; identity unless fitted
    QTransform toDevice;          // logical units to device units: the origin, then fit
    bool shiftOnly = true;        // toDevice is at most a translation
    QRect clientArea;             // in client-area pixels; empty: the whole device
    bool aloneOnSurface = false;  // nothing but this context draws on the surface
    std::optional<QRgb> plain;    // while alone: the one colour the whole surface holds

    // Takes up painting again after a Flush, with everything the context holds.
    void Begin() {
        if (painter.isActive()) return;
        painter.begin(&surface);
        // A clip of the whole image changes no pixel, but QPainter then writes one-pixel
        // lines straight into the image instead of span by span, several times as fast.
        if (surface.devType() == QInternal::Image)
            painter.setClipRect(QRect(0, 0, surface.width(), surface.height()));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(textPenInUse ? textPen : linePen);
        painter.setFont(currentFont);
        painter.setBackground(QBrush(Qt::white));
        ApplyBkMode();
        ApplyOrigin();
    }
    void ApplyBkMode() {
        painter.setBackgroundMode(bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    }
    void ApplyOrigin() { painter.setTransform(toDevice); }
    // The painter's transform, as ApplyOrigin sets it; after every change of origin or fit.
    void UpdateToDevice() {
        toDevice = QTransform::fromTranslate(origin.x, origin.y) * fit;
        shiftOnly = toDevice.type() <= QTransform::TxTranslate;
    }
    QColor Mapped(TColor colour, bool background = false) const {
        return ToQColor(colourMap ? colourMap(colour, background) : colour);
    }
    // The selected pen and the text colour as this context draws them.
    void RefreshPens() {
        DrawJoined();
        linePen = pen ? pen->Pen() : InitialPen().Pen();
        if (colourMap) {
            const QColor c = linePen.color();
            linePen.setColor(Mapped(TColor(c.red(), c.green(), c.blue())));
        }
        if (viewSet) linePen.setCosmetic(true);
        CacheLinePen();
        textPen = QPen(Mapped(textColour));
        if (painter.isActive()) painter.setPen(textPenInUse ? textPen : linePen);
    }
    // What each line asks of the line pen, kept as the pen changes.
    void CacheLinePen() {
        thinLines = ThinLinesApply();
        lineBrushSolid = linePen.brush().style() == Qt::SolidPattern;
        lineRgb = linePen.color().rgb();
    }
    // One-pixel solid opaque lines on an RGB32 image at 1:1 are written straight into it,
    // with the pixels QPainter gives them (toolkit/thinline.h).
    bool ThinLinesApply() const {
        // Under a view the pen is cosmetic; a fit without one scales the pen's width.
        if (!ThinLinesEnabled() || (!viewSet && !fit.isIdentity()) ||
            surface.devType() != QInternal::Image)
            return false;
        const QImage::Format format = static_cast<const QImage&>(surface).format();
        return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                format == QImage::Format_ARGB32_Premultiplied) &&
               linePen.style() == Qt::SolidLine && linePen.brush().style() == Qt::SolidPattern &&
               linePen.color().alpha() == 255 && linePen.widthF() <= 1 &&
               linePen.capStyle() != Qt::FlatCap;
    }
    // False when QPainter must draw the line: an image shared with a copy would be copied
    // by writing into it, away from the painter.
    bool DrawThin(QPointF from, QPointF to) {
        if (!thinLines) return false;
        auto& image = static_cast<QImage&>(surface);
        if (!image.isDetached()) return false;
        DrawThinLine(image, toDevice, shiftOnly, from, to, lineRgb);
        return true;
    }
    // The lines waiting to be joined, drawn with the pen they were drawn with: before anything
    // else is drawn or the painter's state changes.
    void DrawJoined() {
        if (joinedCount == 0) return;
        if (joinedTo) {
            painter.drawPath(joinedTo(joinedLines));
            joinedLines.clear();
        } else {
            painter.drawPath(joined);
            joined.clear();
        }
        joinedCount = 0;
    }
    // Each line a subpath of its own, so caps and dashes are a lone line's.
    void Join(QPointF from, QPointF to) {
        if (joinedTo) {
            joinedLines.emplace_back(from, to);
        } else {
            joined.moveTo(from);
            joined.lineTo(to);
        }
        if (++joinedCount >= kMostJoined) DrawJoined();
    }
    // Cut far outside the view only, so that QPainter sees small coordinates at any scale;
    // nearer, its own clipping keeps the dashes where the whole line has them. Most lines lie
    // wholly within the band: they need no cut (which would give back their ends unchanged).
    void LineInView(QPointF from, QPointF to) {
        const auto cut = cutBand.contains(from) && cutBand.contains(to)
                             ? std::optional<QLineF>(QLineF(from, to))
                             : ClipLine(from, to, cutBand);
        if (!cut) return;
        Begin();
        UseLinePen();
        if (joinLines)
            Join(cut->p1(), cut->p2());
        else if (!DrawThin(cut->p1(), cut->p2()))
            painter.drawLine(*cut);
    }
    void ComputeVisible() {
        const QTransform toSurface = QTransform::fromTranslate(origin.x, origin.y) * fit;
        const QRectF whole(0, 0, surface.width(), surface.height());
        visible = {toSurface.inverted().mapRect(whole), std::max(fit.m11(), 1e-9)};
        const double margin = kCutBand / visible.scale;
        cutBand = visible.logical.adjusted(-margin, -margin, margin, margin);
        const double near = 3 / visible.scale;
        nearView = visible.logical.adjusted(-near, -near, near, near);
    }
    void Widen(const QRectF& r) { bounds = bounds.isNull() ? r : bounds.united(r); }
    QRect ClientArea() const {
        return clientArea.isEmpty() ? QRect(0, 0, surface.width(), surface.height()) : clientArea;
    }
    void UseLinePen() {
        if (!textPenInUse) return;
        painter.setPen(linePen);
        textPenInUse = false;
    }
    void UseTextPen() {
        DrawJoined();
        if (textPenInUse) return;
        painter.setPen(textPen);
        textPenInUse = true;
    }
    void Changed() {
        if (changed) changed();
    }

    // Drawing in the one colour the whole surface holds leaves every pixel as it is; opaque
    // text and dashes also fill their gaps, so they count only when transparent.
    bool Invisible(const QColor& colour, bool solid) {
        if (plain && colour.alpha() == 255 && colour.rgb() == *plain &&
            (solid || bkMode == TRANSPARENT))
            return true;
        plain.reset();
        return false;
    }
    bool LineInvisible() {
        const bool solidBrush = lineBrushSolid;
        if (!solidBrush) plain.reset();
        return solidBrush && Invisible(linePen.color(), linePen.style() == Qt::SolidLine);
    }
};

TClientDC::TClientDC(QPaintDevice& surface, std::function<void()> changed)
    : state_(std::make_unique<State>(surface, std::move(changed))) {}

TClientDC::TClientDC(QPaintDevice& surface, const TClientDC& like)
    : state_(std::make_unique<State>(surface, *like.state_)) {}

TClientDC::~TClientDC() {
    RestorePen();
    RestoreFont();
    Flush();
}

void TClientDC::Flush() {
    state_->DrawJoined();
    if (state_->painter.isActive()) state_->painter.end();
}

void TClientDC::DrawAloneOnSurface() { state_->aloneOnSurface = true; }

void TClientDC::JoinLines(TJoinedLines to) {
    state_->joinLines = true;
    state_->joinedTo = std::move(to);
}

void TClientDC::SelectObject(std::shared_ptr<const TPen> pen) {
    if (!pen || !pen->IsValid()) return;  // a pen that could not be made leaves the old one
    State& s = *state_;
    s.pen = std::move(pen);
    s.RefreshPens();
}

void TClientDC::SelectObject(std::shared_ptr<const TFont> font) {
    if (!font || !font->IsValid()) return;  // a font that could not be made leaves the old one
    State& s = *state_;
    s.font = std::move(font);
    s.currentFont = s.font->Font();
    if (s.painter.isActive()) s.painter.setFont(s.currentFont);
}

void TClientDC::RestorePen() {
    State& s = *state_;
    s.pen.reset();
    s.RefreshPens();
}

void TClientDC::RestoreFont() {
    State& s = *state_;
    s.font.reset();
    s.currentFont = QFont();
    if (s.painter.isActive()) s.painter.setFont(s.currentFont);
}

void TClientDC::SetTextColor(TColor colour) {
    State& s = *state_;
    s.textColour = colour;
    s.RefreshPens();
}

void TClientDC::SetTextAlign(unsigned flags) { state_->align = flags; }

void TClientDC::SetBkMode(int mode) {
    State& s = *state_;
    s.DrawJoined();
    if (mode != TRANSPARENT && mode != OPAQUE) return;
    s.bkMode = mode;
    if (s.painter.isActive()) s.ApplyBkMode();
}

void TClientDC::SetViewportOrg(TPoint origin) {
    State& s = *state_;
    s.DrawJoined();
    s.origin = origin;
    s.UpdateToDevice();
    if (s.viewSet) s.ComputeVisible();
    if (s.painter.isActive()) s.ApplyOrigin();
}

TPoint TClientDC::GetViewportOrg() const { return state_->origin; }

void TClientDC::FitClientArea(TSize client, TRect target) {
    State& s = *state_;
    s.DrawJoined();
    const double width = std::max(client.cx, 1), height = std::max(client.cy, 1);
    const double scale = std::min(target.Width() / width, target.Height() / height);
    s.fit = QTransform()
                .translate(target.left + (target.Width() - width * scale) / 2,
                           target.top + (target.Height() - height * scale) / 2)
                .scale(scale, scale);
    s.clientArea = QRect(0, 0, int(width), int(height));
    s.UpdateToDevice();
    s.RefreshPens();
    if (s.painter.isActive()) s.ApplyOrigin();
}

void TClientDC::SetView(const QTransform& view) {
    State& s = *state_;
    s.DrawJoined();
    s.fit = view;
    s.clientArea = QRect();
    s.viewSet = true;
    s.UpdateToDevice();
    s.ComputeVisible();
    s.RefreshPens();
    if (s.painter.isActive()) s.ApplyOrigin();
}

void TClientDC::SetColourMap(TColourMap map) {
    state_->colourMap = map;
    state_->RefreshPens();
}

TColourMap TClientDC::ColourMap() const { return state_->colourMap; }

std::optional<TClientDC::TVisibleArea> TClientDC::VisibleArea() const {
    const State& s = *state_;
    if (!s.viewSet) return std::nullopt;
    return s.visible;
}

void TClientDC::MeasureOnly() { state_->measuring = true; }

QRectF TClientDC::Bounds() const { return state_->bounds; }

TPoint TClientDC::GetCurrentPosition() const {
    return TPoint{state_->position.x(), state_->position.y()};
}

void TClientDC::MoveTo(int x, int y) { state_->position = QPoint(x, y); }

void TClientDC::LineTo(int x, int y) {
    State& s = *state_;
    const QPoint to(x, y);
    if (s.measuring) {
        s.Widen(QRectF(s.position, to).normalized());
    } else if (s.viewSet) {
        s.LineInView(QPointF(s.position), QPointF(to));
    } else if (!s.LineInvisible()) {
        s.Begin();
        s.UseLinePen();
        if (s.joinLines)
            s.Join(QPointF(s.position), QPointF(to));
        else if (!s.DrawThin(QPointF(s.position), QPointF(to)))
            s.painter.drawLine(s.position, to);
    }
    s.position = to;
    s.Changed();
}

TClientDC::TThinLineRun::TThinLineRun(const TThinLineRaster& raster, QRgb rgb, const QRectF& near,
                                      const std::optional<QRectF>& band, QPoint position)
    : raster_(raster),
      rgb_(rgb),
      nearLeft_(near.left()),
      nearRight_(near.right()),
      nearTop_(near.top()),
      nearBottom_(near.bottom()),
      bandLeft_(band ? band->left() : 0),
      bandRight_(band ? band->right() : 0),
      bandTop_(band ? band->top() : 0),
      bandBottom_(band ? band->bottom() : 0),
      band_(band),
      x_(position.x()),
      y_(position.y()) {}

void TClientDC::TThinLineRun::Draw(QPointF from, QPointF to) const {
    // QRectF::contains of the band, which is never empty: most lines need no cut.
    const auto inBand = [this](QPointF p) {
        return p.x() >= bandLeft_ && p.x() <= bandRight_ && p.y() >= bandTop_ &&
               p.y() <= bandBottom_;
    };
    if (!band_ || (inBand(from) && inBand(to))) return raster_.Draw(from, to, rgb_);
    if (const std::optional<QLineF> cut = ClipLine(from, to, *band_))
        raster_.Draw(cut->p1(), cut->p2(), rgb_);
}

std::optional<TClientDC::TThinLineRun> TClientDC::ThinLines() {
    State& s = *state_;
    // Without a view, lines in the one colour of the whole surface are left out (LineTo).
    if (s.measuring || s.joinLines || !s.thinLines || (!s.viewSet && s.plain)) return std::nullopt;
    // The band's edges stand in for QRectF::contains, which an empty band would fail.
    if (s.viewSet && !(s.cutBand.width() > 0 && s.cutBand.height() > 0)) return std::nullopt;
    s.Begin();
    s.UseLinePen();
    auto& image = static_cast<QImage&>(s.surface);
    if (!image.isDetached()) return std::nullopt;
    const TThinLineRaster raster(image, s.toDevice, s.shiftOnly);
    if (s.viewSet) return TThinLineRun(raster, s.lineRgb, s.nearView, s.cutBand, s.position);
    // Without a view (and so without a fit) toDevice is a shift, and lines go uncut.
    const double margin = 3;
    const QRectF near(-s.origin.x - margin, -s.origin.y - margin, image.width() + 2 * margin,
                      image.height() + 2 * margin);
    return TThinLineRun(raster, s.lineRgb, near, std::nullopt, s.position);
}

void TClientDC::EndThinLines(const TThinLineRun& run) {
    State& s = *state_;
    s.position = QPoint(run.x_, run.y_);
    if (run.moved_) s.Changed();
}

void TClientDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    const TRect box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                    std::max(top, bottom)};
    if (box.left == box.right || box.top == box.bottom) return;  // no ellipse to draw on
    State& s = *state_;
    s.DrawJoined();
    const QRectF rect(box.left, box.top, double(box.right) - box.left,
                      double(box.bottom) - box.top);
    if (s.measuring) return s.Widen(rect);
    if (s.LineInvisible()) {
        s.Changed();
        return;
    }
    s.Begin();
    s.UseLinePen();
    const TArcAngles angles = ArcAngles(box, TPoint{x1, y1}, TPoint{x2, y2});
    s.painter.drawArc(rect, angles.start, angles.span);
    s.Changed();
}

void TClientDC::TextOut(int x, int y, const char* text, int length) {
    if (!text || length <= 0) return;
    State& s = *state_;
    const QString line = TextFromBytes(text, length);
    if (s.measuring) {
        const QFontMetrics metrics(s.currentFont);
        const long long left = AlignedLeft(s.align, x, metrics.horizontalAdvance(line));
        return s.Widen(QRectF(double(left), y, metrics.horizontalAdvance(line), metrics.height()));
    }
    s.Begin();
    s.UseTextPen();
    const QFontMetrics metrics = s.painter.fontMetrics();
    const long long left = AlignedLeft(s.align, x, metrics.horizontalAdvance(line));
    // The reference point is the top of the character cell; QPainter places the baseline.
    const long long baseline = static_cast<long long>(y) + metrics.ascent();
    // A text placed beyond the int range lies far outside any image: nothing to draw.
    if (!FitsInt(left) || !FitsInt(baseline)) return;
    if (!s.Invisible(s.textPen.color(), false))
        s.painter.drawText(QPoint(static_cast<int>(left), static_cast<int>(baseline)), line);
    s.Changed();
}

void TClientDC::Erase(TColor colour) {
    State& s = *state_;
    s.DrawJoined();
    if (s.measuring) return;
    s.Begin();
    s.painter.setTransform(s.viewSet ? QTransform() : s.fit);
    const QColor fill = s.Mapped(colour, true);
    s.painter.fillRect(s.ClientArea(), fill);
    const bool whole = s.clientArea.isEmpty() && s.fit.isIdentity();
    if (s.aloneOnSurface && whole)
        s.plain = fill.rgb();
    else if (!s.plain || *s.plain != fill.rgb())
        s.plain.reset();
    s.ApplyOrigin();
    s.Changed();
}
