// SPDX-License-Identifier: GPL-2.0-or-later
// zorvix --export as a real process: the picture files it writes, read back by independent
// readers and held against the snapshot that a real viewer leaves for the same stream; and
// the command line around it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/picturematch.h"
#include "common/pixels.h"
#include "common/programrun.h"
#include "common/renderers.h"
#include "common/records.h"
#include "common/scratchdir.h"
#include "version.h"
#include "zorvix/pictureformat.h"

namespace {

using namespace displayfile;

constexpr int kBoundMs = 30000;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramStart Zorvix(std::vector<std::string> args) {
    args.insert(args.begin(), ZorvixPath());
    return ProgramStart{ZorvixPath(), args, HeadlessEnv()};
}

RunResult RunZorvix(const std::vector<std::string>& args) {
    return RunProgram(Zorvix(args), kBoundMs);
}

// svg_check.py on the SVG at svg: status 0 when it is XML holding only what the writer makes.
RunResult CheckSvg(const std::string& svg) {
    return RunProgram(
        ProgramStart{"/usr/bin/python3",
                     {"python3", std::string(BOLTDRAW_TEST_DIR) + "/svg_check.py", svg},
                     {},
                     false,
                     false,
                     true},
        kBoundMs);
}

// The picture a real offscreen viewer keeps at close for the whole stream read at once.
QImage ViewerSnapshot(const ScratchDir& dir, const std::string& stream) {
    const std::string file = dir.File("viewer.tmp");
    WriteFile(file, stream);
    const std::string pictures = dir.File("viewer-pictures");
    std::filesystem::create_directory(pictures);
    ProgramStart run{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(pictures)};
    const RunResult result = RunProgram(run, kBoundMs);
    EXPECT_TRUE(result.ended && result.status == 0) << result.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pictures))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names.empty() ? QImage() : QImage(QString::fromStdString(names.back()));
}

struct TExportCase {
    const char* name;
    std::string records;  // between OPEN and CLOSE
    // How far the vector files' renderings may lie from the viewer's pixels: glyphs are laid
    // out by another engine, without the viewer's hinting, and drift by a pixel more.
    int reach = 1;
};

void PrintTo(const TExportCase& c, std::ostream* out) { *out << c.name; }

std::string EveryLineTypeAndWidth() {
    std::string records = FileRecord(LINE_COLOR, {255, 255, 0});
    int y = 40;
    for (int width : {0, 1, 2, 5}) {
        records += FileRecord(LINE_WIDTH, {width});
        for (int type = 1; type <= 4; ++type, y += 30) {
            records += FileRecord(LINE_TYPE, {type});
            records += Line(40, y, 760, y + 15);
        }
    }
    return records;
}

std::string CircleAndArcs() {
    return FileRecord(LINE_COLOR, {0, 255, 255}) + FileRecord(CIRCLE, {200, 300, 120}) +
           FileRecord(ARC, {550, 300, 100, 0, 90}) + FileRecord(LINE_TYPE, {2}) +
           FileRecord(ARC, {550, 300, 150, 45, 315}) + FileRecord(LINE_WIDTH, {3}) +
           FileRecord(ARC, {550, 300, 60, 270, 90}) + FileRecord(CIRCLE, {700, 100, 40});
}

std::string TextsInEveryAlignmentAndFont() {
    std::string records = FileRecord(LINE_COLOR, {0, 0, 255}) + Line(400, 0, 400, 600);
    int y = 560;
    for (const char* face : {"Arial", "Courier New", "Arial CE", ""}) {
        records += FileRecord(TEXT_FONT, {}, face);
        for (int height : {12, 28}) {
            records += FileRecord(TEXT_HEIGHT, {height});
            for (int alignment = 1; alignment <= 3; ++alignment, y -= 22) {
                records += FileRecord(TEXT_COLOR, {255, alignment * 80, 0});
                records += FileRecord(TEXT_ALIGNMENT, {alignment});
                records += Text(400, y, "Zorvix M20 x");
            }
        }
    }
    return records;
}

// The first drawing is gone after the CLEAR; the attributes it set stay in force.
std::string ClearInTheMiddle() {
    return FileRecord(LINE_COLOR, {255, 0, 0}) + FileRecord(LINE_WIDTH, {4}) +
           Line(50, 50, 750, 550) + Text(100, 500, "gone") + FileRecord(CLEAR, {}) +
           Line(50, 550, 750, 50) + FileRecord(TEXT_HEIGHT, {20}) +
           Text(300, 100, "after the clear");
}

// An unknown code, a line type out of range, a text without its length, a width that makes
// no pen: the reader keeps in step and the good records after them draw.
std::string MalformedThenGood() {
    return "4 3 0 255 0 99 2 7 7 7 1 9 " + Line(100, 100, 700, 120) + "3 1 6 1 -3 " +
           FileRecord(LINE_COLOR, {255, 255, 255}) + FileRecord(POLYLINE, {100, 400}) +
           FileRecord(POLYVERTEX, {400, 500}) + FileRecord(POLYVERTEX, {700, 400}) +
           Line(100, 300, 700, 300);
}

// More items than one part of the SVG holds (20,000): attributes set in one part stay in force
// in the next. The lines are short and none covers another, so every one of them shows.
std::string ManyItemsDrawnInParts() {
    std::string records;
    const int colours[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 128, 255}, {255, 255, 0}};
    for (int i = 0; i < 50000; ++i) {
        if (i % 3001 == 0) {
            const int* c = colours[(i / 3001) % 4];
            records += FileRecord(LINE_COLOR, {c[0], c[1], c[2]});
        }
        if (i % 13331 == 0) {
            records += FileRecord(TEXT_FONT, {}, i % 2 ? "Courier New" : "Arial") +
                       FileRecord(TEXT_COLOR, {255, 255, 255 - i / 200}) +
                       FileRecord(TEXT_HEIGHT, {16}) + Text(20 + i / 70, 590, "part");
        }
        const int x = 10 + (i % 390) * 2;
        const int y = 100 + (i / 390) * 4;
        records += Line(x, y, x, y + 2);
    }
    return records;
}

const TExportCase kCases[] = {
    {"LinesOfEveryTypeAndWidth", EveryLineTypeAndWidth()},
    {"CircleAndArcs", CircleAndArcs()},
    {"TextsInEveryAlignmentAndFont", TextsInEveryAlignmentAndFont(), 2},
    {"ClearInTheMiddle", ClearInTheMiddle()},
    {"MalformedRecordThenGoodOnes", MalformedThenGood()},
    {"ManyItemsDrawnInParts", ManyItemsDrawnInParts(), 2},
};

class ExportFormats : public testing::TestWithParam<TExportCase> {
protected:
    std::string Stream() const {
        return FileRecord(OPEN, {}) + GetParam().records + FileRecord(CLOSE, {});
    }
    // Exports the stream written as a file to OUT in the scratch folder; its path.
    std::string Export(const std::string& out) {
        const std::string file = dir_.File("drawing.dsp");
        WriteFile(file, Stream());
        const RunResult result = RunZorvix({"--export", dir_.File(out), file});
        EXPECT_TRUE(result.ended);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(std::filesystem::exists(file)) << "the display file is only read";
        return dir_.File(out);
    }
    ScratchDir dir_;
};

TEST_P(ExportFormats, PngIsTheViewersOwnSnapshotPixelForPixel) {
    const QImage exported(QString::fromStdString(Export("out.png")));
    const QImage snapshot = ViewerSnapshot(dir_, Stream());
    ASSERT_EQ(exported.size(), QSize(800, 600));
    ASSERT_EQ(snapshot.size(), QSize(800, 600));
    EXPECT_EQ(exported.convertToFormat(QImage::Format_RGB32),
              snapshot.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(EveryDrawnPixelNear(exported, exported)) << "something is drawn";
}

TEST_P(ExportFormats, SvgAndPdfDrawWhatThePngShows) {
    const QImage png(QString::fromStdString(Export("out.png")));
    const QImage svg = RenderSvg(Export("out.svg"), 800, 600);
    const QImage pdf = RenderPdf(Export("out.pdf"));
    ASSERT_FALSE(svg.isNull()) << "rsvg-convert reads the SVG";
    ASSERT_FALSE(pdf.isNull()) << "pdftoppm reads the PDF";
    const QImage exact = png.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(SamePictureWithin(exact, svg, GetParam().reach)) << "SVG";
    EXPECT_TRUE(SamePictureWithin(exact, pdf, GetParam().reach)) << "PDF";
}

INSTANTIATE_TEST_SUITE_P(DisplayFiles, ExportFormats, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TExportCase>& info) {
                             return info.param.name;
                         });

}  // namespace

namespace {

// The client area is as large as --size says, anchored bottom-left as the window's is.
TEST(Export, SizeSetsTheClientAreaAnchoredBottomLeft) {
    ScratchDir dir;
    const std::string file = dir.File("drawing.dsp");
    WriteFile(file, FileRecord(OPEN, {}) + FileRecord(LINE_COLOR, {255, 0, 0}) +
                        Line(10, 5, 290, 5) + FileRecord(CLOSE, {}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--size", "300x200", "--export", dir.File("a.png"), file},
          std::vector<std::string>{"--export=" + dir.File("a.png"), "--size=300x200", file}}) {
        SCOPED_TRACE(args[0]);
        const RunResult result = RunZorvix(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const QImage picture(QString::fromStdString(dir.File("a.png")));
        ASSERT_EQ(picture.size(), QSize(300, 200));
        EXPECT_EQ(picture.pixel(150, 200 - 5), qRgb(255, 0, 0));
        EXPECT_EQ(picture.pixel(150, 5), qRgb(0, 0, 0));
        std::filesystem::remove(dir.File("a.png"));
    }
}

// --background white maps the colours as the window's Black on White does, in every format;
// black, named or not, gives the pixels of today.
TEST(Export, BackgroundWhiteMapsTheColoursAsTheWindowsBlackOnWhite) {
    ScratchDir dir;
    const std::string file = dir.File("drawing.dsp");
    WriteFile(file, FileRecord(OPEN, {}) + Line(100, 100, 700, 100) +
                        FileRecord(LINE_COLOR, {255, 255, 0}) + Line(100, 200, 700, 200) +
                        FileRecord(LINE_COLOR, {200, 0, 0}) + Line(100, 300, 700, 300) +
                        FileRecord(CLOSE, {}));
    ASSERT_EQ(RunZorvix({"--export", dir.File("plain.png"), file}).status, 0);
    ASSERT_EQ(RunZorvix({"--background", "black", "--export", dir.File("black.png"), file}).status,
              0);
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("black.png"))),
              QImage(QString::fromStdString(dir.File("plain.png"))));

    for (const char* name : {"white.png", "white.svg", "white.pdf"}) {
        SCOPED_TRACE(name);
        const RunResult result =
            RunZorvix({"--background=white", "--export", dir.File(name), file});
        ASSERT_EQ(result.status, 0) << result.err;
    }
    const QImage white(QString::fromStdString(dir.File("white.png")));
    ASSERT_EQ(white.size(), QSize(800, 600));
    EXPECT_EQ(white.pixel(400, 50), qRgb(255, 255, 255)) << "the background";
    EXPECT_EQ(white.pixel(400, 600 - 100), qRgb(0, 0, 0)) << "a white item turns black";
    EXPECT_EQ(white.pixel(400, 600 - 200), qRgb(124, 124, 0)) << "yellow darkened";
    EXPECT_EQ(white.pixel(400, 600 - 300), qRgb(200, 0, 0)) << "a dark colour kept";
    // Inverted, the pictures compare as drawings on black do.
    const auto inverted = [](QImage image) {
        image = image.convertToFormat(QImage::Format_RGB32);
        image.invertPixels();
        return image;
    };
    EXPECT_TRUE(SamePictureWithin(inverted(white),
                                  inverted(RenderSvg(dir.File("white.svg"), 800, 600)), 2));
    EXPECT_TRUE(SamePictureWithin(inverted(white), inverted(RenderPdf(dir.File("white.pdf"))), 2));
}

// FILE "-" is standard input, read up to CLOSE: what follows it is never drawn.
TEST(Export, ReadsStandardInputUpToClose) {
    ScratchDir dir;
    ProgramStart run = Zorvix({"--export", dir.File("a.png"), "-"});
    run.withInputPipe = true;
    RunningProgram zorvix = StartProgram(run);
    WriteInput(zorvix, FileRecord(OPEN, {}) + Line(0, 100, 799, 100) + FileRecord(CLOSE, {}) +
                           Line(0, 300, 799, 300));
    const RunResult result = FinishProgram(zorvix, kBoundMs);
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage picture(QString::fromStdString(dir.File("a.png")));
    EXPECT_EQ(picture.pixel(400, 500), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(400, 300), qRgb(0, 0, 0)) << "after CLOSE";
}

// A file without CLOSE ends where it ends, with what it drew so far.
TEST(Export, AFileWithoutCloseShowsWhatItHas) {
    ScratchDir dir;
    const std::string file = dir.File("drawing.dsp");
    WriteFile(file, FileRecord(OPEN, {}) + Line(0, 100, 799, 100) + "2 4 0 200 799");
    ASSERT_EQ(RunZorvix({"--export", dir.File("a.png"), file}).status, 0);
    const QImage picture(QString::fromStdString(dir.File("a.png")));
    EXPECT_EQ(picture.pixel(400, 500), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(400, 400), qRgb(0, 0, 0)) << "the unfinished record";
}

// Items before their attributes draw on arrival with what stands, and again on the repaint
// with the attributes OPEN brings: both drawings show. Then lines in the background colour
// over the ink, and opaque gaps of a dashed pen. (Vector files hold the repaint alone.)
TEST(Export, PngHoldsTheDrawingOnArrivalAndTheRepaint) {
    ScratchDir dir;
    const std::string stream =
        FileRecord(OPEN, {}) + Line(50, 550, 750, 550) + FileRecord(TEXT_COLOR, {255, 0, 0}) +
        Text(100, 500, "before") + FileRecord(TEXT_HEIGHT, {30}) + Text(100, 500, "before") +
        FileRecord(LINE_COLOR, {0, 255, 0}) + Line(50, 300, 750, 300) +
        FileRecord(LINE_WIDTH, {7}) + Line(50, 250, 750, 250) + FileRecord(LINE_COLOR, {0, 0, 0}) +
        Line(400, 100, 400, 580) + FileRecord(LINE_TYPE, {2}) + Line(200, 100, 200, 580) +
        FileRecord(CLOSE, {});
    const std::string file = dir.File("drawing.dsp");
    WriteFile(file, stream);
    ASSERT_EQ(RunZorvix({"--export", dir.File("a.png"), file}).status, 0);
    const QImage exported(QString::fromStdString(dir.File("a.png")));
    EXPECT_EQ(exported.pixel(400, 300), qRgb(0, 0, 0)) << "the black line over the green";
    EXPECT_EQ(exported.convertToFormat(QImage::Format_RGB32),
              ViewerSnapshot(dir, stream).convertToFormat(QImage::Format_RGB32));
}

// What arrives before OPEN is drawn with the context's own first pen, font and opaque
// background, and stays under the drawing, which OPEN does not erase.
TEST(Export, RecordsBeforeOpenStayUnderTheDrawing) {
    ScratchDir dir;
    const std::string stream = FileRecord(LINE_TYPE, {2}) + Line(50, 500, 750, 500) +
                               Text(300, 400, "before the open") + FileRecord(OPEN, {}) +
                               Line(50, 100, 750, 520) + FileRecord(CLOSE, {});
    const std::string file = dir.File("drawing.dsp");
    WriteFile(file, stream);
    ASSERT_EQ(RunZorvix({"--export", dir.File("a.png"), file}).status, 0);
    const QImage exported(QString::fromStdString(dir.File("a.png")));
    EXPECT_GT(InkCount(exported, QRect(50, 90, 700, 20)), 100) << "the opaque dashes' gaps";
    EXPECT_EQ(exported.convertToFormat(QImage::Format_RGB32),
              ViewerSnapshot(dir, stream).convertToFormat(QImage::Format_RGB32));
}

// Every failure: one line naming the file and the reason, status 1, an existing OUT as it
// was and nothing else left in its folder.
TEST(Export, FailuresNameTheFileAndLeaveTheOutputAsItWas) {
    ScratchDir dir;
    const std::string good = dir.File("good.dsp");
    WriteFile(good, FileRecord(OPEN, {}) + Line(0, 100, 799, 100) + FileRecord(CLOSE, {}));
    const std::string out = dir.File("out.png");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const std::string missing = dir.File("missing.dsp");
    const std::string folder = dir.File("out");
    std::filesystem::create_directory(folder);
    const Case cases[] = {
        {"missing display file",
         {"--export", out, missing},
         "zorvix: " + missing + ": No such file or directory\n"},
        {"display file that is a folder",
         {"--export", out, folder},
         "zorvix: " + folder + ": Is a directory\n"},
        {"unknown extension",
         {"--export", dir.File("out.jpg"), good},
         "zorvix: " + dir.File("out.jpg") + ": unknown extension (use .png, .svg or .pdf)\n"},
        {"a name that is only an extension, as boltdraw refuses it",
         {"--export", dir.File(".png"), good},
         "zorvix: " + dir.File(".png") + ": unknown extension (use .png, .svg or .pdf)\n"},
        {"output in a missing folder",
         {"--export", dir.File("none/out.svg"), good},
         "zorvix: " + dir.File("none/out.svg") + ": No such file or directory\n"},
        {"output that is a folder", {"--export", folder + ".pdf", good}, ""},
    };
    std::filesystem::create_directory(folder + ".pdf");
    WriteFile(out, "an older picture");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunZorvix(c.args);
        ASSERT_TRUE(result.ended);
        EXPECT_EQ(result.status, 1);
        if (!c.err.empty()) {
            EXPECT_EQ(result.err, c.err);
        }
        EXPECT_TRUE(result.err.starts_with("zorvix: ") &&
                    result.err.find('\n') == result.err.size() - 1)
            << result.err;
        EXPECT_EQ(ReadFile(out), "an older picture");
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"good.dsp", "out", "out.pdf", "out.png"}));
}

// Whatever a stream's font names and texts hold, the SVG is XML that Python's parser reads,
// with no element or attribute the stream put there, and rsvg-convert renders it.
TEST(Export, SvgCarriesNoMarkupFromTheStream) {
    ScratchDir dir;
    const struct {
        const char* name;
        std::string font;
        std::string text;
    } cases[] = {
        {"handler in a font name", "\" onload=\"alert(1)", "text"},
        {"element in a font name", "\"/><script>alert(1)</script><g x=\"", "text"},
        {"ampersand and angle brackets in a font name", "A&B <C> &amp;", "text"},
        {"control bytes in a text", "Arial", "a\x01b\x1b[31mc\x7f\x0b\x0c"},
        {"control bytes in a font name",
         "Ari\x01\x1b"
         "al",
         "text"},
        {"markup in a text", "Arial", "</text><script>alert(1)</script>&lt;"},
        {"bytes above 127 in a text", "Arial", "\x80\x9f\xa0\xff"},
        {"a zero byte in a text", "Arial", std::string("a\0b", 3)},
        {"U+FFFE and U+FFFF in a text", "Arial",
         "a\xef\xbf\xbe"
         "b\xef\xbf\xbf"},
        {"U+FFFF in a font name",
         "Ari\xef\xbf\xbf"
         "al",
         "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File("hostile.dsp");
        WriteFile(file, FileRecord(OPEN, {}) + FileRecord(TEXT_FONT, {}, c.font) +
                            Text(100, 100, c.text) + FileRecord(TEXT_FONT, {}, "Arial") +
                            Text(100, 200, c.text) + FileRecord(CLOSE, {}));
        const std::string svg = dir.File("hostile.svg");
        const RunResult result = RunZorvix({"--export", svg, file});
        ASSERT_EQ(result.status, 0) << result.err;
        const RunResult check = CheckSvg(svg);
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_FALSE(RenderSvg(svg, 800, 600).isNull()) << "rsvg-convert reads it";
        EXPECT_EQ(ReadFile(svg).find("<script"), std::string::npos);
    }
}

// Dashed lines drawn on an opaque background, as before OPEN: the generator draws each run
// of lines twice, its gaps and then its dashes, and the SVG holds both with the run's own
// numbers, XML that Python's parser reads and that draws what the PNG shows.
TEST(Export, SvgOfDashedLinesOnAnOpaqueBackground) {
    ScratchDir dir;
    const std::string file = dir.File("dashed.dsp");
    WriteFile(file, FileRecord(LINE_TYPE, {2}) + FileRecord(LINE_COLOR, {255, 255, 0}) +
                        Line(50, 500, 750, 500) + Line(100, 100, 100, 550) +
                        FileRecord(LINE_TYPE, {3}) + Line(50, 80, 750, 300));
    const std::string svg = dir.File("dashed.svg");
    const RunResult result = RunZorvix({"--export", svg, file});
    ASSERT_EQ(result.status, 0) << result.err;
    const RunResult check = CheckSvg(svg);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(ReadFile(svg).find("L0.25,0.25"), std::string::npos) << "a stand-in is left";
    ASSERT_EQ(RunZorvix({"--export", dir.File("dashed.png"), file}).status, 0);
    const QImage png = QImage(QString::fromStdString(dir.File("dashed.png")))
                           .convertToFormat(QImage::Format_RGB32);
    const QImage rendered = RenderSvg(svg, 800, 600);
    ASSERT_FALSE(rendered.isNull());
    EXPECT_TRUE(SamePictureWithin(png, rendered, 1));
}

// Which channels make a pixel's hue, whatever its strength: those within 60 % of the strongest.
int Hue(QRgb p) {
    const int top = std::max({qRed(p), qGreen(p), qBlue(p)});
    return (qRed(p) * 10 > top * 6 ? 4 : 0) | (qGreen(p) * 10 > top * 6 ? 2 : 0) |
           (qBlue(p) * 10 > top * 6 ? 1 : 0);
}

// The SVG of a list longer than a part has each line in the colour the PNG gives it: every
// part starts from the drawing state the one before it left, not from the state at the end.
TEST(Export, SvgInPartsKeepsTheColoursInForceAtEachPart) {
    ScratchDir dir;
    const std::string file = dir.File("parts.dsp");
    WriteFile(file, FileRecord(OPEN, {}) + ManyItemsDrawnInParts() + FileRecord(CLOSE, {}));
    ASSERT_EQ(RunZorvix({"--export", dir.File("parts.png"), file}).status, 0);
    ASSERT_EQ(RunZorvix({"--export", dir.File("parts.svg"), file}).status, 0);
    const QImage png =
        QImage(QString::fromStdString(dir.File("parts.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage svg = RenderSvg(dir.File("parts.svg"), 800, 600);
    ASSERT_FALSE(svg.isNull());
    int compared = 0, differing = 0;
    for (int y = 0; y < 580; ++y)
        for (int x = 0; x < 800; ++x) {
            if (!IsDrawn(png, x, y, 100) || !IsDrawn(svg, x, y, 60)) continue;
            ++compared;
            if (Hue(png.pixel(x, y)) != Hue(svg.pixel(x, y))) ++differing;
        }
    EXPECT_GT(compared, 20000);
    EXPECT_LT(differing, compared / 200) << differing << " of " << compared;
}

// zorvix(1)'s formats of --export, in order: the ".B .png" lines from "picks the format:" on.
TEST(PictureFormats, TheManPageNamesEveryFormatOfTheTableInItsOrder) {
    std::ifstream page(BOLTDRAW_SOURCE_DIR "/packaging/man/zorvix.1");
    std::vector<std::string> named;
    bool inList = false;
    for (std::string line; std::getline(page, line);) {
        if (inList && line.starts_with(".I ")) break;
        if (line.find("picks the format:") != std::string::npos) inList = true;
        if (inList && line.starts_with(".B .")) named.push_back(line.substr(4));
    }
    std::vector<std::string> table;
    for (const FormatEntry<PictureFormat>& format : kPictureFormats) {
        table.emplace_back(format.extension);
    }
    EXPECT_EQ(named, table);
}

TEST(CommandLine, HelpAndVersion) {
    const RunResult help = RunZorvix({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.empty()) << "no pipe asked for";
    ProgramStart run = Zorvix({"--help"});
    run.withOutputPipe = true;
    const RunResult shown = RunProgram(run, kBoundMs);
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(shown.out.starts_with("usage: zorvix ")) << shown.out;
    EXPECT_NE(shown.out.find("--export OUT FILE"), std::string::npos);
    // Every picture format of the viewer's table is named.
    for (const FormatEntry<PictureFormat>& format : kPictureFormats) {
        EXPECT_NE(shown.out.find(std::string(".") + format.extension), std::string::npos)
            << format.extension;
    }
    EXPECT_EQ(shown.err, "");

    run = Zorvix({"--version"});
    run.withOutputPipe = true;
    const RunResult version = RunProgram(run, kBoundMs);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("zorvix ") + kProjectVersion + "\n");
}

// Where the viewer's own rules leave room, an unknown option or a misused one is a usage
// error: the reason and the usage line on standard error, status 2, no window.
TEST(CommandLine, UsageErrorsGiveTheUsageLineAndStatus2) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {"lone unknown short option", {"-x"}, "unknown option '-x'"},
        {"lone unknown long option", {"--bogus"}, "unknown option '--bogus'"},
        {"long option before a file", {"--bogus", "file"}, "unknown option '--bogus'"},
        {"--export without FILE", {"--export", "a.png"}, "--export needs a display file to read"},
        {"--export without OUT", {"--export"}, "--export needs the name of the picture file"},
        {"--size without --export", {"--size", "10x10", "file"}, "--size goes with --export"},
        {"--size not WxH",
         {"--size", "10", "--export", "a.png", "f"},
         "--size needs WIDTHxHEIGHT, each from 1 to 10000"},
        {"--size zero",
         {"--size", "0x10", "--export", "a.png", "f"},
         "--size needs WIDTHxHEIGHT, each from 1 to 10000"},
        {"--size too large",
         {"--size=10001x10", "--export", "a.png", "f"},
         "--size needs WIDTHxHEIGHT, each from 1 to 10000"},
        {"FILE before an option",
         {"--export", "a.png", "f", "--size", "9x9"},
         "the display file comes last, once"},
        {"two files", {"--export", "a.png", "f", "g"}, "the display file comes last, once"},
        {"--background not black or white",
         {"--background", "grey", "--export", "a.png", "f"},
         "--background needs black or white"},
        {"--background without a value",
         {"--export", "a.png", "--background"},
         "--background needs black or white"},
        {"--background without --export",
         {"--background", "white", "f"},
         "--background goes with --export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = RunZorvix(c.args);
        ASSERT_TRUE(result.ended);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.starts_with(std::string("zorvix: ") + c.reason + "\nusage: zorvix "))
            << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2);
    }
}

}  // namespace

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The vector files of 50,000 lines: the SVG holds a path for each run of lines in one pen,
// not an element a line (SVG readers refuse more than a million elements), and the PDF's
// Flate streams carry the zlib header of the fastest level; the pictures of both are checked
// against the PNG by the table above.
TEST(Export, VectorFilesJoinTheirLinesAndCompressFast) {
    ScratchDir dir;
    const std::string file = dir.File("drawing.dsp");
    WriteFile(file, FileRecord(OPEN, {}) + ManyItemsDrawnInParts() + FileRecord(CLOSE, {}));
    for (const char* out : {"out.svg", "out.pdf"})
        ASSERT_EQ(RunZorvix({"--export", dir.File(out), file}).status, 0) << out;
    const std::string svg = ReadAll(dir.File("out.svg"));
    EXPECT_EQ(Count(svg, "<polyline"), 0u);
    EXPECT_GT(Count(svg, "<path"), 0u);
    EXPECT_LT(Count(svg, "<path"), 100u) << "a path for each run of lines";
    const std::string pdf = ReadAll(dir.File("out.pdf"));
    int flate = 0;
    for (std::size_t at = pdf.find("stream\n"); at != std::string::npos;
         at = pdf.find("stream\n", at + 1)) {
        const std::size_t body = at + 7;
        if (body + 2 > pdf.size() || static_cast<unsigned char>(pdf[body]) != 0x78) continue;
        ++flate;
        // FLEVEL, the top two bits of the header's second byte: 0 is the fastest level.
        EXPECT_EQ(static_cast<unsigned char>(pdf[body + 1]) >> 6, 0) << "stream at " << at;
    }
    EXPECT_GT(flate, 0) << "the content is Flate-compressed";
}

}  // namespace
