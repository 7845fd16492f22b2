#pragma once
// Changing the box itself: its outer sizes and panel thickness, its material.
#include "construction/ConstructionModel.h"
#include "construction/PanelMaterials.h"

namespace voxtrel {

struct BoxFrame {
  float height = 0, width = 0, depth = 0, thickness = 0; // cm
};

// Why the frame cannot be a box; empty when it can: every outer size above 0
// and at most 10 m, the panels thinner than half of each size.
QString boxFrameProblem(const BoxFrame &frame);

// Sets the outer sizes and the panel thickness; a frame that cannot be a box
// is refused with a message and changes nothing.
bool setBoxFrame(ConstructionModel &model, const BoxFrame &frame);

// "Set": the material becomes the panel material and its thickness the panel
// thickness. Without a usable material the box gets 2.2 cm and the material
// name "Error database" (false). A material too thick for the box is refused
// with a message and changes nothing (false).
bool applyPanelMaterial(ConstructionModel &model, const PanelMaterial *material);

} // namespace voxtrel
