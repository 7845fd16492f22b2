#pragma once
// The questions the construction editor asks about an element: its sizes and
// material, and its position. The answers come through an AskValue, which the
// editor window implements with input boxes and tests with a script.
#include "construction/ConstructionModel.h"
#include "construction/PanelMaterials.h"

#include <QString>

#include <functional>
#include <optional>

namespace voxtrel {

// Asks for one value (caption, prompt, the value shown); nullopt when cancelled.
using AskValue =
    std::function<std::optional<QString>(const QString &caption, const QString &prompt, const QString &value)>;

struct EditContext {
  AskValue ask;
  std::optional<PanelMaterial> material; // the material selected in the editor's list
  bool rear = false;                     // the rear panel is shown
};

// Asks for a number until the answer is one (2 decimals; not negative unless
// allowed); nullopt when cancelled.
std::optional<float> askNumber(const AskValue &ask, const QString &caption, const QString &prompt, float value,
                               int shownDigits, bool allowNegative = false);

// Asks the sizes of the element in `slot` (and the material of limiters and
// sub-enclosures) and sets its panel from the shown view. Cancelling keeps the
// element as it was. True when the element has a size A above 0; else
// "Abort" is shown (for a new element also when cancelled).
bool EingabeElementdaten(ConstructionModel &model, int slot, bool isNew, const EditContext &context);

// "Position x/y": asks the position of the element (a limiter: only its
// height; a port has none). A position outside the box, or a limiter outside
// the inner height or overlapping another limiter, is refused with a message.
// True when the position changed.
bool EingabePosition(ConstructionModel &model, int slot, const EditContext &context);

// Why an element cannot stand at (x, y); empty when it can. A limiter must lie
// within the inner height and clear of every other limiter; any other element
// must have its reference point on the panel.
QString positionProblem(const ConstructionModel &model, int slot, float x, float y);

} // namespace voxtrel
