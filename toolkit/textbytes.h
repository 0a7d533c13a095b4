// SPDX-License-Identifier: GPL-2.0-or-later
// The characters of a display file's text bytes: UTF-8 where the bytes are UTF-8, and each
// byte that is not part of a well-formed UTF-8 sequence as the Latin-1 character of its value,
// so that texts written in either encoding show as written.
#pragma once

#include <QString>

QString TextFromBytes(const char* bytes, int length);
