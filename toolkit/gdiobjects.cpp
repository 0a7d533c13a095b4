// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/gdiobjects.h"

#include <QColor>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QGuiApplication>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <unordered_map>

#include "toolkit/qtcolor.h"
#include "toolkit/textbytes.h"

namespace {

// Beyond these a pen or font is taken as a bad request rather than drawn at enormous cost.
constexpr int kMaxPenWidth = 4096;
constexpr int kMaxFontHeight = 4096;

Qt::PenStyle QtPenStyle(int style) {
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    default: return Qt::SolidLine;
    }
}

// The Central European faces have no alias of their own; the Liberation families stand in.
// The font names them itself, so that a vector file written from it names a face that
// exists rather than one only this program's font matching knows.
QString Family(const char* face) {
    if (!face || !*face) return QStringLiteral("Arial");
    // No family's name holds quotes, angle brackets or ampersands, and Qt's SVG writer puts
    // the name into an attribute as it is: they are dropped, so no SVG carries markup.
    QString name = TextFromBytes(face, static_cast<int>(std::strlen(face)));
    name.remove(QRegularExpression(QStringLiteral("[\"<>&]")));
    if (name.isEmpty()) return QStringLiteral("Arial");
    if (name.compare(QLatin1String("Arial CE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Courier New CE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

constexpr int kProbe = 1000;

// The cell height of a face at kProbe pixels. Finding a face that no installed family
// provides asks the font configuration for fallbacks, a good part of a millisecond, so each
// face name is measured once; the cache forgets everything when it is full, which bounds it
// whatever names a stream brings.
qreal ProbeCellHeight(const QFont& font) {
    constexpr size_t kMostFaces = 4096;
    static std::unordered_map<QString, qreal> cells;
    const QString family = font.family();
    if (const auto found = cells.find(family); found != cells.end()) return found->second;
    if (cells.size() >= kMostFaces) cells.clear();
    QFont probe = font;
    probe.setPixelSize(kProbe);
    const qreal cell = QFontMetricsF(probe).height();
    cells.emplace(family, cell);
    return cell;
}

// A font's height is the height of its character cell, ascent plus descent, which is larger
// than the em size Qt sets; the face's cell at a large size converts.
int EmPixelsForCellHeight(const QFont& font, int cellHeight) {
    if (!QGuiApplication::instance()) return cellHeight;
    const qreal cell = ProbeCellHeight(font);
    if (!(cell > 0)) return cellHeight;
    return std::max(1, static_cast<int>(std::lround(cellHeight * kProbe / cell)));
}

}  // namespace

TPen::TPen(TColor colour, int width, int style) {
    valid_ = width >= 0 && width <= kMaxPenWidth && style >= PS_SOLID && style <= PS_DASHDOT;
    if (!valid_) return;
    pen_ = QPen(ToQColor(colour), width, QtPenStyle(style), Qt::RoundCap, Qt::RoundJoin);
}

TFont::TFont(int height, int, int, int, int weight, bool italic, bool underline, bool strikeOut,
             int, int, int, int, int, const char* face) {
    valid_ = height > 0 && height <= kMaxFontHeight;
    if (!valid_) return;
    // Without a face name the system's default face is the one that "Arial" names, so a text
    // drawn before its face arrives looks the same as when it is drawn again after it.
    font_.setFamily(Family(face));
    font_.setPixelSize(EmPixelsForCellHeight(font_, height));
    // 0 asks for the default weight; Qt takes the same 1 to 1000 scale otherwise.
    font_.setWeight(weight <= 0 ? QFont::Normal
                                : static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font_.setItalic(italic);
    font_.setUnderline(underline);
    font_.setStrikeOut(strikeOut);
    font_.setStyleStrategy(QFont::NoAntialias);
}
