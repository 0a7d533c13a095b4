// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots in the X window dump format that xwd writes: a header of 25 big-endian 32-bit
// fields, the window name, the colour map, then the pixel rows.
#pragma once

#include <QImage>
#include <string>

// The picture of a dump of a true-colour screen at 24 or 32 bits per pixel; a null image for
// anything else, or for a dump shorter than its header says.
QImage DecodeXwd(const std::string& bytes);
