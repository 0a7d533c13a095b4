// SPDX-License-Identifier: GPL-2.0-or-later
// Message and command numbers, message-box styles and results of the window toolkit.
#pragma once

#include "toolkit/geometry.h"

constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;

// Keys and buttons held during a mouse message.
constexpr unsigned MK_LBUTTON = 0x01;
constexpr unsigned MK_SHIFT = 0x04;
constexpr unsigned MK_CONTROL = 0x08;
constexpr unsigned MK_MBUTTON = 0x10;

// One step of the mouse wheel, and the virtual keys the toolkit passes on.
constexpr int WHEEL_DELTA = 120;
constexpr unsigned VK_ESCAPE = 0x1B;

// Standard commands.
constexpr unsigned CM_EXIT = 24310;
constexpr unsigned CM_HELPABOUT = 24346;

// Size types of WM_SIZE.
constexpr unsigned SIZE_RESTORED = 0;

// Message-box styles and results.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr int IDOK = 1;

// One message as a handler receives it.
struct TMessage {
    unsigned msg = 0;
    unsigned id = 0;        // command id of WM_COMMAND, timer id of WM_TIMER
    unsigned sizeType = 0;  // WM_SIZE only
    TSize size{};           // WM_SIZE only: the new client size
    unsigned keys = 0;      // mouse messages: MK_ flags
    TPoint point{};         // mouse messages: the cursor in client pixels
    int delta = 0;          // WM_MOUSEWHEEL: away from the user positive, WHEEL_DELTA a step
};
