// SPDX-License-Identifier: LGPL-2.1-or-later
// The view mapping and the conversion of world points and lengths into device pixels.
#pragma once

extern float view_matrix[9];  // the view mapping, shared by all workstations

struct DevicePoint {
    int x;
    int y;
};

DevicePoint ToDevice(float x, float y);  // view mapping, workstation window and viewport, rounded
int ToDeviceLength(float length);        // a radius in pixels through the two x scales
