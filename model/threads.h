// SPDX-License-Identifier: GPL-2.0-or-later
// Modelled ISO metric threads (ISO 68-1, 60 degrees, right-hand): the stud and the nut with the
// thread surface built directly as planar facets along helices, one solid each without any
// Boolean operation.
#pragma once

#include "model/solids.h"

// The stud with both threads along b, fading out over the run-out r: the crest at d / 2, the
// root at the minor radius, the ends chamfered at 45 degrees down to it.
PartSolid ModelledStud(const Stud& stud);

// The nut with the matching internal thread, crest at D1 / 2, a small clearance off the stud's
// flanks and crest, and a 90 degree countersink at each face. Its thread matches the stud at
// every place NutFaces gives, unturned.
PartSolid ModelledNut(const Stud& stud);
