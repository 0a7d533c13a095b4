// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/svgstream.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"
#include "zorvix/picture.h"
#include "zorvix/replay.h"

namespace {

// SVG readers take 96 pixels to the inch, so the drawing keeps its pixel size in them.
constexpr int kSvgDotsPerInch = 96;
// Items a generator draws before its document is handed on: a few megabytes of SVG.
constexpr std::size_t kItemsPerPart = 20000;
// How every generator's document ends: its drawing state's group and the document's own.
constexpr char kTail[] = "</g>\n</svg>\n";

// How the path data of each run's stand-in begins as the generator writes it: a start no run
// of lines drawn at 1:1 from whole-number records has. Its last point numbers the run, in two
// whole numbers below kRunDigits that the generator writes exactly.
constexpr std::string_view kStandIn = "d=\"M0.5,0.5 L0.25,0.25 L";
constexpr std::size_t kRunDigits = 100000;

// The path the generator draws in the place of run number run.
QPainterPath StandIn(std::size_t run) {
    QPainterPath path;
    path.moveTo(0.5, 0.5);
    path.lineTo(0.25, 0.25);
    const std::size_t low = run % kRunDigits, high = run / kRunDigits;
    path.lineTo(double(low), double(high));
    return path;
}

// The run number at the start of text, after kStandIn: "LOW,HIGH\"", and the length it takes.
std::optional<std::size_t> RunNumber(std::string_view text, std::size_t& length) {
    std::size_t low = 0, high = 0;
    const char* const end = text.data() + text.size();
    const auto first = std::from_chars(text.data(), end, low);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ',' || low >= kRunDigits)
        return std::nullopt;
    const auto second = std::from_chars(first.ptr + 1, end, high);
    if (second.ec != std::errc() || second.ptr == end || *second.ptr != '"' || high >= kRunDigits)
        return std::nullopt;
    length = std::size_t(second.ptr + 1 - text.data());
    return high * kRunDigits + low;
}

void Append(std::string& to, double v) {
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, v);
    if (error == std::errc()) to.append(digits, end);
}

// M x1,y1 L x2,y2 for each line, a subpath of its own: the generator's form for a path.
std::string PathData(const std::vector<QLineF>& lines) {
    std::string d = "d=\"";
    d.reserve(lines.size() * 24);
    for (const QLineF& line : lines) {
        if (d.size() > 3) d += ' ';
        d += 'M';
        Append(d, line.x1());
        d += ',';
        Append(d, line.y1());
        d += " L";
        Append(d, line.x2());
        d += ',';
        Append(d, line.y2());
    }
    d += '"';
    return d;
}

// One generator writing its document into memory, and the context drawing on it.
struct TPart {
    TPart(TSize client, const TClientDC& like) : buffer(&bytes) {
        buffer.open(QIODevice::WriteOnly);
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(client.cx, client.cy));
        svg.setViewBox(QRect(0, 0, client.cx, client.cy));
        svg.setResolution(kSvgDotsPerInch);
        svg.setTitle(QStringLiteral("Zorvix drawing"));
        dc = std::make_unique<TClientDC>(svg, like);
        // One path for a run of lines, as readers limit the elements they take; its numbers
        // formatted here, several times as fast as the generator's stream formats them.
        dc->JoinLines([this](const std::vector<QLineF>& lines) {
            runs.push_back(PathData(lines));
            return StandIn(runs.size() - 1);
        });
    }
    // Ends the painting: the generator writes its whole document.
    const QByteArray& Document() {
        dc.reset();
        return bytes;
    }

    QByteArray bytes;
    QBuffer buffer;
    QSvgGenerator svg;
    std::unique_ptr<TClientDC> dc;
    std::vector<std::string> runs;  // the path data of each run of lines, in order
};

// Joins the documents of the parts into one on out.
class TJoiner {
public:
    explicit TJoiner(QIODevice& out) : out_(out) {}

    // The head ends with the line of the generator's default group, before any drawing.
    bool Add(const QByteArray& document, const std::vector<std::string>& runs) {
        const qsizetype group = document.indexOf("\n<g ");
        const qsizetype body = group < 0 ? -1 : document.indexOf('\n', group + 1) + 1;
        const qsizetype tail = document.size() - qsizetype(sizeof kTail - 1);
        if (body <= 0 || tail < body || !document.endsWith(kTail)) return false;
        // Every part's head is the same (nothing drawn puts anything into its definitions).
        const QByteArray head = document.left(body);
        if (head_.isEmpty()) {
            head_ = head;
            out_.write(head_);
        } else if (head != head_) {
            return false;
        }
        // The body, each stand-in replaced by its run's own path data. The generator may draw
        // a run more than once (a dashed pen's opaque gaps, then its dashes); a stand-in that
        // names no run is left as the generator wrote it, so the document stays whole.
        const std::string_view text(document.constData() + body, std::size_t(tail - body));
        std::vector<bool> written(runs.size(), false);
        bool known = true;
        std::size_t at = 0;
        for (std::size_t found; (found = text.find(kStandIn, at)) != std::string_view::npos;) {
            const std::size_t number = found + kStandIn.size();
            std::size_t length = 0;
            const std::optional<std::size_t> run = RunNumber(text.substr(number), length);
            if (!run || *run >= runs.size()) {
                known = false;
                out_.write(text.data() + at, qint64(number - at));
                at = number;
                continue;
            }
            out_.write(text.data() + at, qint64(found - at));
            out_.write(runs[*run].data(), qint64(runs[*run].size()));
            written[*run] = true;
            at = number + length;
        }
        out_.write(text.data() + at, qint64(text.size() - at));
        return known && std::find(written.begin(), written.end(), false) == written.end();
    }
    void Finish() { out_.write(kTail, sizeof kTail - 1); }

private:
    QIODevice& out_;
    QByteArray head_;
};

}  // namespace

bool WriteSvgInParts(QIODevice& out, TSize client, const TClientDC& like) {
    // As the picture's own drawing does: the attribute state is left as it was found.
    const TAttributeState saved = attributeState;
    TJoiner joiner(out);
    bool joined = true;
    auto part = std::make_unique<TPart>(client, like);
    part->dc->Erase(kViewerBackground);
    const std::size_t count = displayList.GetItemsInContainer();
    for (std::size_t first = 0; first < count; first += kItemsPerPart) {
        if (first > 0) {
            auto next = std::make_unique<TPart>(client, *part->dc);
            joined = joiner.Add(part->Document(), part->runs) && joined;
            part = std::move(next);
        }
        ReplayItems(*part->dc, first, std::min(count, first + kItemsPerPart));
    }
    joined = joiner.Add(part->Document(), part->runs) && joined;
    joiner.Finish();
    attributeState = saved;
    return joined;
}
