// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/svgstream.h"

#include <QBuffer>
#include <QByteArray>
#include <QSvgGenerator>
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>
#include <memory>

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

// The stand-in's path data as the generator writes it, and the attribute it stands in.
constexpr std::string_view kStandIn = "d=\"M0.5,0.5 L0.25,0.25\"";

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
        dc->JoinLines(
            [this](const std::vector<QLineF>& lines) { runs.push_back(PathData(lines)); });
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
        // The body, each stand-in replaced by its run's own path data, in order.
        const std::string_view text(document.constData() + body, std::size_t(tail - body));
        std::size_t at = 0, run = 0;
        for (std::size_t found; (found = text.find(kStandIn, at)) != std::string_view::npos;) {
            if (run == runs.size()) return false;
            out_.write(text.data() + at, qint64(found - at));
            out_.write(runs[run].data(), qint64(runs[run].size()));
            ++run;
            at = found + kStandIn.size();
        }
        out_.write(text.data() + at, qint64(text.size() - at));
        return run == runs.size();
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
