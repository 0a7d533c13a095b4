// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's resources: the menu "DRAW_MENU" and the icon group 32000.
#pragma once

#include <QIcon>

#include "toolkit/menuresource.h"

constexpr unsigned CM_COPYTOCLIPBOARD = 100;
constexpr unsigned CM_SAVEPICTUREAS = 101;
constexpr unsigned CM_PRINTPICTURE = 102;
constexpr unsigned CM_VIEWZOOMIN = 110;
constexpr unsigned CM_VIEWZOOMOUT = 111;
constexpr unsigned CM_VIEWACTUALSIZE = 112;
constexpr unsigned CM_VIEWFIT = 113;
constexpr unsigned CM_VIEWMEASURE = 114;
constexpr unsigned CM_VIEWBLACKONWHITE = 115;
constexpr int IDI_ZORVIX = 32000;

const TMenuResource& DrawMenu();  // "DRAW_MENU"
QIcon ZorvixIcon();  // icon 32000, painted at 16 and 32 pixels; needs the Qt application
