// SPDX-License-Identifier: GPL-2.0-or-later
// Replay: a display list of a million items drawn through DisplayItem onto an 800 x 600
// client image, against QPainter drawing the same lines directly (without a clip, and with the
// clip of the whole image that the viewer's context sets) and a plain Bresenham, the limit;
// and the one replay of the
// list through a zoomed view about the middle (2:1 to 64:1, and a view that shows nothing),
// where what lies outside is only passed over.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"
#include "zorvix/parse.h"
#include "zorvix/replay.h"

namespace {

constexpr int kItems = 1'000'000;
constexpr int kColourEvery = 1000;  // items between colour changes

struct Line {
    QPoint from, to;
    QColor colour;
};

// 50-pixel lines in every direction across the client area, in record coordinates (y up).
std::vector<Line> MakeLines(int count) {
    std::vector<Line> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double angle = i * 0.618;
        const int x = 60 + (i * 37) % 680, y = 60 + (i * 53) % 480;
        const QColor colour = QColor::fromHsv((i / (kColourEvery / 2)) * 37 % 360, 255, 255);
        lines.push_back({QPoint(x, y),
                         QPoint(x + int(std::lround(50 * std::cos(angle))),
                                y + int(std::lround(50 * std::sin(angle)))),
                         colour});
    }
    return lines;
}

void Add(int code, std::initializer_list<int> args) {
    displayList.Add(phItem(code, static_cast<int>(args.size()), std::data(args), ""));
}

// The seven attribute items, then a LINE COLOR every kColourEvery items and
// POLYLINE/POLYVERTEX pairs for the rest; returns, per line, whether a colour change precedes it.
std::vector<bool> FillDisplayList(const std::vector<Line>& lines) {
    displayList.Flush();
    InitDisplayList("Arial", 12, TColor(255, 255, 255), 1, TColor(255, 255, 255), 1, 1);
    std::vector<bool> colourBefore;
    for (const Line& l : lines) {
        if (displayList.GetItemsInContainer() + 2 > kItems) break;
        const bool colour = displayList.GetItemsInContainer() % kColourEvery < 2;
        if (colour) Add(4, {l.colour.red(), l.colour.green(), l.colour.blue()});
        Add(14, {l.from.x(), l.from.y()});
        Add(15, {l.to.x(), l.to.y()});
        colourBefore.push_back(colour);
    }
    return colourBefore;
}

void BM_ReplayThroughDisplayItem(benchmark::State& state) {
    const std::vector<Line> lines = MakeLines(kItems / 2);
    FillDisplayList(lines);
    QImage image(800, 600, QImage::Format_RGB32);
    TClientDC dc(image);
    dc.SetViewportOrg(TPoint{0, 600});
    dc.SetBkMode(TRANSPARENT);
    for (auto _ : state) {
        dc.Erase(TColor(0, 0, 0));
        displayList.ForEach(DisplayItem, &dc);
        dc.Flush();
    }
    const double items = static_cast<double>(displayList.GetItemsInContainer());
    state.counters["items/s"] =
        benchmark::Counter(items * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same lines and colour changes drawn by QPainter with no display list between; with
// clip, a clip rectangle of the whole image, with which QPainter writes one-pixel lines
// straight into the image, as the viewer's drawing context has it: the fair anchor.
void DrawDirectly(benchmark::State& state, bool clip) {
    const std::vector<Line> lines = MakeLines(kItems / 2);
    const std::vector<bool> colourBefore = FillDisplayList(lines);
    const std::size_t lineCount = colourBefore.size();
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        if (clip) painter.setClipRect(image.rect());
        painter.fillRect(image.rect(), Qt::black);
        painter.setPen(QPen(Qt::white, 1));
        for (std::size_t i = 0; i < lineCount; ++i) {
            const Line& l = lines[i];
            if (colourBefore[i]) painter.setPen(QPen(l.colour, 1));
            painter.drawLine(QPoint(l.from.x(), 600 - l.from.y()),
                             QPoint(l.to.x(), 600 - l.to.y()));
        }
    }
    state.counters["items/s"] = benchmark::Counter(double(lineCount) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_QPainterDirect(benchmark::State& state) { DrawDirectly(state, false); }
void BM_QPainterClipped(benchmark::State& state) { DrawDirectly(state, true); }

// The limit: a plain Bresenham writing the same lines' pixels into the image's memory, each
// pixel tested against the image's bounds.
void BM_Bresenham(benchmark::State& state) {
    const std::vector<Line> lines = MakeLines(kItems / 2);
    const std::vector<bool> colourBefore = FillDisplayList(lines);
    const std::size_t lineCount = colourBefore.size();
    QImage image(800, 600, QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    for (auto _ : state) {
        image.fill(Qt::black);
        auto* bits = reinterpret_cast<QRgb*>(image.bits());
        const qsizetype stride = image.bytesPerLine() / 4;
        QRgb colour = qRgb(255, 255, 255);
        for (std::size_t i = 0; i < lineCount; ++i) {
            const Line& l = lines[i];
            if (colourBefore[i]) colour = l.colour.rgb();
            int x0 = l.from.x(), y0 = 600 - l.from.y();
            const int x1 = l.to.x(), y1 = 600 - l.to.y();
            const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
            const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            for (int err = dx + dy;;) {
                if (unsigned(x0) < unsigned(w) && unsigned(y0) < unsigned(h))
                    bits[y0 * stride + x0] = colour;
                if (x0 == x1 && y0 == y1) break;
                const int e2 = 2 * err;
                if (e2 >= dy) err += dy, x0 += sx;
                if (e2 <= dx) err += dx, y0 += sy;
            }
        }
        benchmark::DoNotOptimize(bits);
    }
    state.counters["items/s"] = benchmark::Counter(double(lineCount) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// range(0): the scale; 0 for a view far off the drawing.
void BM_ReplayZoomed(benchmark::State& state) {
    FillDisplayList(MakeLines(kItems / 2));
    QImage image(800, 600, QImage::Format_RGB32);
    TClientDC dc(image);
    dc.SetViewportOrg(TPoint{0, 600});
    dc.SetBkMode(TRANSPARENT);
    const double s = state.range(0) ? double(state.range(0)) : 1;
    const double off = state.range(0) ? 0 : 1e6;
    dc.SetView(QTransform(s, 0, 0, s, 400 - 400 * s + off, 300 - 300 * s));
    for (auto _ : state) {
        dc.Erase(TColor(0, 0, 0));
        ReplayDisplayList(dc);
        dc.Flush();
    }
}

// The drawing of bench_zoom_latency, built alike: a million LINE items of up to 20 units
// each way at random over the client area, a LINE COLOR every 1000.
void FillZoomDrawing() {
    displayList.Flush();
    InitDisplayList("Arial", 12, TColor(255, 255, 255), 1, TColor(255, 255, 255), 1, 1);
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> x(0, 800), y(150, 600), d(-20, 20);
    const int colours[][3] = {{255, 255, 255}, {0, 255, 255}, {255, 255, 0}};
    for (int i = 0; i < kItems; ++i) {
        if (i % 1000 == 0) {
            const int* c = colours[(i / 1000) % 3];
            Add(4, {c[0], c[1], c[2]});
        }
        const int x1 = x(random), y1 = y(random);
        const int x2 = x1 + d(random), y2 = y1 + d(random);
        Add(2, {x1, y1, x2, y2});
    }
}

// What the viewer draws for one wheel step in from 1:1 about the middle of the client
// area (a scale of the fourth root of 2), and for its 1:1 picture (range(0) 0).
void BM_WheelStep(benchmark::State& state) {
    FillZoomDrawing();
    QImage image(800, 600, QImage::Format_RGB32);
    TClientDC dc(image);
    dc.SetViewportOrg(TPoint{0, 600});
    const double s = std::pow(2.0, 0.25);
    if (state.range(0)) dc.SetView(QTransform(s, 0, 0, s, 400 - 400 * s, 300 - 300 * s));
    for (auto _ : state) {
        dc.Erase(TColor(0, 0, 0));
        ReplayDisplayList(dc);
        dc.Flush();
    }
}

BENCHMARK(BM_ReplayThroughDisplayItem)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_QPainterDirect)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_QPainterClipped)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Bresenham)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ReplayZoomed)->Arg(2)->Arg(4)->Arg(16)->Arg(64)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
