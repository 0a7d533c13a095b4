// Message and command numbers, message-box styles and results of the window toolkit.
#pragma once

#include "toolkit/geometry.h"

constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_TIMER = 0x0113;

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
};
