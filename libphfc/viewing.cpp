// SPDX-License-Identifier: LGPL-2.1-or-later
// Evaluating the view mapping, workstation windows and viewports, and point conversion.
#include "libphfc/viewing.h"

#include "libphfc/errors.h"
#include "libphfc/phigs.h"
#include "libphfc/state.h"
#include "libphfc/truncate.h"

float view_matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

namespace {

// Maps [lo, hi] onto [0, 1]. A zero-size extent leaves scale and offset 0, so every
// coordinate lands on 0 instead of becoming infinite.
void UnitMapping(float lo, float hi, float& scale, float& offset) {
    const float extent = hi - lo;
    scale = extent == 0.0f ? 0.0f : 1 / extent;
    offset = extent == 0.0f ? 0.0f : -lo / extent;
}

void SetDiagonal(float m[9], float sx, float sy, float tx, float ty) {
    const float values[9] = {sx, 0, 0, 0, sy, 0, tx, ty, 1};
    for (int i = 0; i < 9; ++i) m[i] = values[i];
}

// Pixels per metre of a screen extent; a screen without a size gives 0.
float PixelsPerMetre(float metres, int pixels, float screenMm) {
    return screenMm == 0.0f ? 0.0f : metres * 1000 * pixels / screenMm;
}

void MultiplyPoint(float p[3], const float m[9]) {
    const float x = p[0], y = p[1], w = p[2];
    for (int j = 0; j < 3; ++j) {
        float sum = 0;
        sum += x * m[j];
        sum += y * m[3 + j];
        sum += w * m[6 + j];
        p[j] = sum;
    }
}

}  // namespace

void multi_matrix(const float a[9], const float b[9]) {
    if (a == nullptr || b == nullptr) return;
    float product[9];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += a[3 * i + k] * b[3 * k + j];
            product[3 * i + j] = sum;
        }
    }
    for (int i = 0; i < 9; ++i) view_matrix[i] = product[i];
}

void peval_view_map_matrix(const float limits[8], int*, float result[9]) {
    if (limits == nullptr || result == nullptr) return;
    const WsEntry* entry = CurrentEntry();
    if (entry == nullptr || !entry->open) {
        dispError(kWsNotOpen);
        return;
    }
    float sx, tx, sy, ty;
    UnitMapping(limits[0], limits[1], sx, tx);
    UnitMapping(limits[2], limits[3], sy, ty);
    float toUnit[9], toViewport[9];
    SetDiagonal(toUnit, sx, sy, tx, ty);
    SetDiagonal(toViewport, limits[5] - limits[4], limits[7] - limits[6], limits[4], limits[6]);
    multi_matrix(toUnit, toViewport);
    for (int i = 0; i < 9; ++i) result[i] = view_matrix[i];
}

void pset_ws_win(int wsId, float xmin, float xmax, float ymin, float ymax) {
    WsEntry* entry = EntryOf(wsId);  // outside 1 to 32: a workstation that is never open
    if (entry == nullptr || !entry->open) {
        dispError(kWsNotOpen);
        return;
    }
    curWS = wsId - 1;
    float sx, tx, sy, ty;
    UnitMapping(xmin, xmax, sx, tx);
    UnitMapping(ymin, ymax, sy, ty);
    SetDiagonal(entry->winMatrix, sx, sy, tx, ty);
    entry->winXScale = sx;
}

void pset_ws_vp(int wsId, float xmin, float xmax, float ymin, float ymax) {
    WsEntry* entry = EntryOf(wsId);
    if (entry == nullptr || !entry->open) {
        dispError(kWsNotOpen);
        return;
    }
    curWS = wsId - 1;
    const Resolution& px = ResolutionOf(entry->type);
    const float wmm = entry->screenWidthMm, hmm = entry->screenHeightMm;
    SetDiagonal(entry->vpMatrix, PixelsPerMetre(xmax - xmin, px.width, wmm),
                PixelsPerMetre(ymax - ymin, px.height, hmm), PixelsPerMetre(xmin, px.width, wmm),
                PixelsPerMetre(ymin, px.height, hmm));
    entry->vpXScale = entry->vpMatrix[0];
}

void tr_matrix(float point[3]) {
    if (point != nullptr) MultiplyPoint(point, view_matrix);
}

void trans_form_w(float point[3]) {
    const WsEntry* entry = CurrentEntry();
    if (entry != nullptr && point != nullptr) MultiplyPoint(point, entry->winMatrix);
}

void trans_form_v(float point[3]) {
    const WsEntry* entry = CurrentEntry();
    if (entry != nullptr && point != nullptr) MultiplyPoint(point, entry->vpMatrix);
}

// Non-finite or huge results still give a defined pixel: NaN becomes 0, and values beyond
// the int range are clamped (see RoundToPixel).
DevicePoint ToDevice(float x, float y) {
    float p[3] = {x, y, 1};
    tr_matrix(p);
    trans_form_w(p);
    trans_form_v(p);
    return {RoundToPixel(p[0]), RoundToPixel(p[1])};
}

int ToDeviceLength(float length) {
    const WsEntry* entry = CurrentEntry();
    if (entry == nullptr) return RoundToPixel(length);
    return RoundToPixel(length * entry->winXScale * entry->vpXScale);
}
