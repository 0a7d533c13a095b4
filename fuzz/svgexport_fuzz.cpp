// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the SVG written for any stream is XML, with no element or attribute that the
// stream put there. The input is a display file; it is parsed as the viewer parses it (a NUL
// byte taken as a blank, as the reader takes it), drawn into an SVG, and the document read
// back with Qt's XML reader.
#include <QByteArray>
#include <QGuiApplication>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "zorvix/attributes.h"
#include "zorvix/displaylist.h"
#include "zorvix/imagesurface.h"
#include "zorvix/parse.h"
#include "zorvix/pictureformat.h"

namespace {

// What the SVG writer itself puts into a document.
const QSet<QString> kElements = {"svg",  "title",   "desc",   "defs",     "g",
                                 "text", "path",    "rect",   "polyline", "polygon",
                                 "line", "ellipse", "circle", "image"};

[[noreturn]] void Fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "svgexport_fuzz: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

void CheckSvg(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = xml.name().toString();
        if (!kElements.contains(name)) Fail("an element the writer never makes", name);
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QString key = attribute.qualifiedName().toString();
            if (key.startsWith(QLatin1String("on"), Qt::CaseInsensitive))
                Fail("an event handler", key);
        }
    }
    if (xml.hasError()) Fail("not XML", xml.errorString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // One application for the whole run; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    displayList.Flush();
    clearDisplayList = 1;
    attributeState.Reset();
    std::vector<char> buf(data, data + size);
    std::replace(buf.begin(), buf.end(), '\0', ' ');
    buf.push_back('\0');
    TImageSurface window(48, 32, true);
    ParseBuffer(buf.data(), window);
    CheckSvg(SvgPicture({48, 32}, window.Context()));
    displayList.Flush();
    return 0;
}
