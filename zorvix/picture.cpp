#include "zorvix/picture.h"

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"

namespace {

// The viewer's own drawing leaves the attribute state as it found it: a CLEAR reproduces that
// state, so a picture taken meanwhile (a snapshot, a copy) must not change what it sees.
void Draw(TClientDC& dc) {
    const TAttributeState saved = attributeState;
    dc.Erase(kViewerBackground);
    displayList.ForEach(DisplayItem, &dc);
    attributeState = saved;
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
