#include "zorvix/picture.h"

#include <string>

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"

namespace {

// The attribute state that drawing items keeps, as it stands before a picture is drawn.
struct TSavedAttributes {
    std::string font = fontName;
    int height = fontHeight;
    TColor text = textColor;
    unsigned alignment = textAlig;
    TColor line = lineColor;
    int width = lineWidth;
    int type = lineType;

    void Restore() const {
        fontName = font;
        fontHeight = height;
        textColor = text;
        textAlig = alignment;
        lineColor = line;
        lineWidth = width;
        lineType = type;
    }
};

// The viewer's own drawing leaves the attribute state as it found it: a CLEAR reproduces that
// state, so a picture taken meanwhile (a snapshot, a copy) must not change what it sees.
void Draw(TClientDC& dc) {
    const TSavedAttributes saved;
    dc.Erase(kViewerBackground);
    displayList.ForEach(DisplayItem, &dc);
    saved.Restore();
}

}  // namespace

void DrawPicture(QPaintDevice& device, const TClientDC& like) {
    TClientDC dc(device, like);
    Draw(dc);
}

void DrawPictureFitted(QPaintDevice& device, const TClientDC& like, TSize client, TRect target) {
    TClientDC dc(device, like);
    dc.FitClientArea(client, target);
    Draw(dc);
}
