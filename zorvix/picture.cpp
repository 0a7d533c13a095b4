#include "zorvix/picture.h"

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"

namespace {

void Draw(TClientDC& dc) {
    dc.Erase(kViewerBackground);
    displayList.ForEach(DisplayItem, &dc);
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
