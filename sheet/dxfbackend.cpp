#include "sheet/dxfbackend.h"

#include <dxflib/dl_dxf.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "sheet/canvas.h"
#include "sheet/linestyle.h"

namespace {

constexpr int kMillimetres = 4;  // $INSUNITS
constexpr int kBlack = 7;        // black on a white page, white on a dark screen
constexpr const char* kCenterLinetype = "ISO04W025";
constexpr const char* kTextStyle = "Standard";

// dxflib's ASCII writer, collecting the groups in memory so that the file is written in one
// piece, beside its target, by the caller. dxflib opens its own stream on the name given;
// nothing is written there.
class DxfBuffer : public DL_WriterA {
public:
    explicit DxfBuffer(DL_Codes::version version) : DL_WriterA("/dev/null", version) {}

    void dxfReal(int gc, double value) const override {
        char text[64];
        std::snprintf(text, sizeof text, "%.9f", value);
        std::string s(text);
        // Trailing zeros say nothing; one digit stays after the point.
        while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
        if (s == "-0.0") s = "0.0";
        dxfString(gc, s);
    }
    void dxfInt(int gc, int value) const override { dxfString(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        char text[32];
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
        dxfString(gc, text);
    }
    void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value)); }
    void dxfString(int gc, const std::string& value) const override {
        char code[8];
        std::snprintf(code, sizeof code, "%3d\n", gc);
        out_ += code;
        out_ += value;
        out_ += '\n';
    }

    std::string& Bytes() { return out_; }

private:
    mutable std::string out_;
};

// Characters beyond ASCII as the \U+XXXX escapes that CAD programs read in DXF R2000 text.
std::string DxfText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += utf8[i++];
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned code = lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (utf8[i + k] & 0x3F);
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\U+%04X", code);
        out += escape;
        i += length;
    }
    return out;
}

int LineweightOf(LineClass lineClass) {
    return static_cast<int>(std::lround(StyleOf(lineClass).width * 100.0));
}

const char* LinetypeOf(LineClass lineClass) {
    return StyleOf(lineClass).dashDotted ? kCenterLinetype : "CONTINUOUS";
}

class DxfCanvas : public Canvas {
public:
    DxfCanvas(DL_Dxf& dxf, DxfBuffer& out, const Sheet& sheet)
        : dxf_(dxf), out_(out), sheet_(sheet) {}

    void Line(const LineItem& line) override {
        const Vec2 a = Model(line.from);
        const Vec2 b = Model(line.to);
        dxf_.writeLine(out_, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0), Attributes(line.lineClass));
    }
    void Circle(const CircleItem& c) override {
        const Vec2 centre = Model(c.centre);
        dxf_.writeCircle(out_, DL_CircleData(centre.x, centre.y, 0.0, c.radius / sheet_.scale),
                         Attributes(c.lineClass));
    }
    void Arc(const ArcItem& a) override {
        const Vec2 centre = Model(a.centre);
        dxf_.writeArc(out_,
                      DL_ArcData(centre.x, centre.y, 0.0, a.radius / sheet_.scale, a.startDegrees,
                                 a.endDegrees),
                      Attributes(a.lineClass));
    }
    // DXF alignment: horizontal 0 left, 1 centre, 2 right; vertical 0 baseline, 2 middle, 3 top.
    void Text(const TextItem& t) override {
        const Vec2 p = Model(t.anchor);
        const int h = t.hAlign == HAlign::kLeft ? 0 : t.hAlign == HAlign::kCentre ? 1 : 2;
        const int v = t.vAlign == VAlign::kBaseline ? 0 : t.vAlign == VAlign::kMiddle ? 2 : 3;
        const DL_TextData data(p.x, p.y, 0.0, p.x, p.y, 0.0, t.height / sheet_.scale, 1.0, 0, h, v,
                               DxfText(t.text), kTextStyle, t.degrees * M_PI / 180.0);
        dxf_.writeText(out_, data, Attributes(t.lineClass));
    }

private:
    Vec2 Model(Vec2 p) const {
        return Vec2{(p.x - sheet_.modelOrigin.x) / sheet_.scale,
                    (p.y - sheet_.modelOrigin.y) / sheet_.scale};
    }
    // Colour, linetype and lineweight all come from the layer.
    static DL_Attributes Attributes(LineClass lineClass) {
        DL_Attributes attributes(StyleOf(lineClass).layer, 256, -1, "BYLAYER", 1.0);
        // The sheet's frame and rules share a layer; the wide ones say so themselves.
        if (lineClass == LineClass::kFrame) attributes.setWidth(LineweightOf(lineClass));
        return attributes;
    }

    DL_Dxf& dxf_;
    DxfBuffer& out_;
    const Sheet& sheet_;
};

void WriteHeader(DL_Dxf& dxf, DxfBuffer& out, const Sheet& sheet) {
    dxf.writeHeader(out);
    out.dxfString(9, "$INSUNITS");
    out.dxfInt(70, kMillimetres);
    out.dxfString(9, "$MEASUREMENT");
    out.dxfInt(70, 1);
    out.dxfString(9, "$LWDISPLAY");
    out.dxfInt(290, 1);
    // Linetype patterns are paper millimetres; a sheet at 1:5 is five times larger in the model.
    out.dxfString(9, "$LTSCALE");
    out.dxfReal(40, 1.0 / sheet.scale);
    out.dxfString(9, "$EXTMIN");
    out.dxfReal(10, -sheet.modelOrigin.x / sheet.scale);
    out.dxfReal(20, -sheet.modelOrigin.y / sheet.scale);
    out.dxfReal(30, 0.0);
    out.dxfString(9, "$EXTMAX");
    out.dxfReal(10, (sheet.width - sheet.modelOrigin.x) / sheet.scale);
    out.dxfReal(20, (sheet.height - sheet.modelOrigin.y) / sheet.scale);
    out.dxfReal(30, 0.0);
    out.sectionEnd();
}

void WriteTables(DL_Dxf& dxf, DxfBuffer& out) {
    out.sectionTables();
    dxf.writeVPort(out);

    const double w = kNarrowLine;
    double pattern[4] = {kDashPattern[0] * w, -kDashPattern[1] * w, 0.0, -kDashPattern[3] * w};
    const double patternLength =
        (kDashPattern[0] + kDashPattern[1] + kDashPattern[2] + kDashPattern[3]) * w;
    out.tableLinetypes(4);
    dxf.writeLinetype(out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData(kCenterLinetype, "ISO long-dash dotted __ . __ . __ .",
                                           0, 4, patternLength, pattern));
    out.tableEnd();

    const LineClass classes[] = {LineClass::kOutline, LineClass::kThread, LineClass::kCenter,
                                 LineClass::kDimension, LineClass::kRule};
    out.tableLayers(static_cast<int>(std::size(classes)) + 1);
    dxf.writeLayer(out, DL_LayerData("0", 0),
                   DL_Attributes("", kBlack, LineweightOf(LineClass::kRule), "CONTINUOUS", 1.0));
    for (LineClass lineClass : classes) {
        dxf.writeLayer(
            out, DL_LayerData(StyleOf(lineClass).layer, 0),
            DL_Attributes("", kBlack, LineweightOf(lineClass), LinetypeOf(lineClass), 1.0));
    }
    out.tableEnd();

    out.tableStyle(1);
    // The layout measures its texts in an Arial-like face; CAD programs have one under this name.
    DL_StyleData style(kTextStyle, 0, 0.0, 1.0, 0.0, 0, 2.5, "arial.ttf", "");
    dxf.writeStyle(out, style);
    out.tableEnd();
    dxf.writeView(out);
    dxf.writeUcs(out);
    out.tableAppid(1);
    dxf.writeAppid(out, "ACAD");
    out.tableEnd();
    dxf.writeDimStyle(out, 2.5, 1.25, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(out);
    out.tableEnd();
    out.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DxfBuffer& out) {
    out.sectionBlocks();
    for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(out, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(out, name);
    }
    out.sectionEnd();
}

}  // namespace

std::string RenderDxf(const Sheet& sheet) {
    DL_Dxf dxf;
    DxfBuffer out(DL_Codes::AC1015);
    WriteHeader(dxf, out, sheet);
    WriteTables(dxf, out);
    WriteBlocks(dxf, out);
    out.sectionEntities();
    DxfCanvas canvas(dxf, out, sheet);
    DrawSheet(sheet, canvas);
    out.sectionEnd();
    dxf.writeObjects(out);
    dxf.writeObjectsEnd(out);
    out.dxfEOF();
    return std::move(out.Bytes());
}
