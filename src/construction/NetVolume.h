#pragma once
// Net volume of the chambers of a box. Volume limiters (inner walls across the
// whole inner width and depth) divide the box into chambers; a midrange
// sub-enclosure takes its place out of the chamber its top edge lies in.
// Drivers, cut-outs and ports are not subtracted.
#include "construction/ConstructionModel.h"

#include <optional>
#include <vector>

namespace voxtrel {

// One side of a chamber: a volume limiter (slot > 0) or the top or bottom
// panel (slot 0), with its centre plane and thickness.
struct ChamberBound {
  int slot = 0;
  float position = 0; // cm from the outer top edge
  float thickness = 0;
};

struct Chamber {
  ChamberBound above;
  ChamberBound below;
  float top() const { return above.position + above.thickness / 2; } // inner face of the upper bound
  float bottom() const { return below.position - below.thickness / 2; }
  float litres = 0;
};

// The chamber at height ycm: bounded above by the limiter with the largest Y
// not greater than ycm (else the top panel) and below by the limiter with the
// smallest Y not less than ycm (else the bottom panel). nullopt when an inner
// size of the box is not positive.
std::optional<Chamber> chamberAt(const ConstructionModel &model, float ycm);

// Every chamber from top to bottom; empty when an inner size is not positive.
std::vector<Chamber> chambers(const ConstructionModel &model);

// The space a midrange sub-enclosure takes in the box, litres: its inner
// A x A x C box with walls of thickness D on four sides and at the rear (it
// is open to the front panel).
float midrangeSolidLitres(const ElementTyp &element);

// The net volume in litres of the chamber at height ycm. When an inner size is
// not positive: the message "Size W,H or D <0!" and 0.
float CalcVolumen(const ConstructionModel &model, float ycm);

} // namespace voxtrel
