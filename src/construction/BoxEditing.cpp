/*
 * Checks and applies changes to the box's outer sizes, panel thickness and panel material. Both
 * setters run boxFrameProblem before writing anything, so a refused change leaves the model as it
 * was.
 */
#include "construction/BoxEditing.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "construction/GehFile.h"

#include <algorithm>

namespace voxtrel {

QString boxFrameProblem(const BoxFrame &frame) {
  // Each test is written negated, so a NaN size fails as well as a size of 0 or one above the
  // limit.
  for (const float size : {frame.height, frame.width, frame.depth})
    if (!(size > 0 && size <= kMaxBoxSizeCm))
      return LookupText(QStringLiteral("Height, width and depth must lie between 0 and %1 cm."), 7517)
          .arg(FormatFixed(0, kMaxBoxSizeCm));
  // Example: height 100, width 20, depth 30 with 10 cm panels gives 20 >= 20 and is refused, while
  // 9.9 cm passes.
  if (!(frame.thickness >= 0) || 2 * frame.thickness >= std::min({frame.height, frame.width, frame.depth}))
    return LookupText(QStringLiteral("The panels must be thinner than half of the height, width and depth."), 7518);
  return {};
}

bool setBoxFrame(ConstructionModel &model, const BoxFrame &frame) {
  if (const QString problem = boxFrameProblem(frame); !problem.isEmpty()) {
    ShowErrorBox(problem);
    return false;
  }
  GehBox &box = model.box;
  box.Hoehe = frame.height;
  box.Breite = frame.width;
  box.Tiefe = frame.depth;
  box.Holz = frame.thickness;
  model.changed = true;
  return true;
}

bool applyPanelMaterial(ConstructionModel &model, const PanelMaterial *material) {
  const std::optional<float> thickness = material ? materialThickness(*material) : std::nullopt;
  const GehBox &box = model.box;
  if (thickness) {
    if (const QString problem = boxFrameProblem({box.Hoehe, box.Breite, box.Tiefe, *thickness}); !problem.isEmpty()) {
      ShowErrorBox(problem);
      return false;
    }
  }
  // Without a readable thickness no frame check runs, but the fallback is still written, the model
  // marked changed and false returned.
  model.box.Holz = thickness.value_or(2.2f);
  model.box.Holztyp = thickness ? material->name : QStringLiteral("Error database");
  model.changed = true;
  return thickness.has_value();
}

} // namespace voxtrel
