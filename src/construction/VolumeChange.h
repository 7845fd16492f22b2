#pragma once
// "Volume size (change)": shows the net volume of the chamber at a height and
// offers to change it, by moving the selected volume limiter or, in a box
// without limiters, by changing its width, depth or height.
#include "construction/ElementInput.h"

namespace voxtrel {

// Shows "Volume in ltr. " with the volume of the chamber at ycm and asks
// "Change the volume?". On yes:
//  - the current element is a volume limiter bounding that chamber: asks the
//    new volume and moves the limiter so that the chamber holds it;
//  - another element is current while the box has limiters: "No "vol.
//    limiter" selected.";
//  - no limiters: asks which outer size to change (W, D or H) and the new
//    volume, sets that size so that the box holds the new net volume, and
//    centres all elements.
// A change that would move a limiter out of the box or onto another one, or
// make a size impossible, is refused with a message. Returns the chamber's
// volume afterwards (litres).
float CalcVolumenChange(ConstructionModel &model, float ycm, const AskValue &ask);

} // namespace voxtrel
