/*
 * Implements the volume-change dialog on top of NetVolume. CalcVolumenChange measures the chamber
 * at a height and asks whether to change it. On yes it either moves the selected limiter or
 * resizes a box that has no limiters, then measures again. Answers come through the caller's
 * AskValue. Invalid answers are asked again, and cancelling ends the change.
 */
#include "construction/VolumeChange.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "construction/BoxEditing.h"
#include "construction/ElementEditing.h"
#include "construction/NetVolume.h"

#include <cmath>

namespace voxtrel {
namespace {

std::optional<float> askNewVolume(const AskValue &ask, float litres) {
  // The question repeats until the user cancels (nullopt) or gives a value above 0.
  for (;;) {
    const std::optional<float> value = askNumber(ask, LookupText(QStringLiteral("New Volume"), 7519),
                                                 LookupText(QStringLiteral("Input in Ltr."), 7520), litres, 1);
    if (!value || *value > 0)
      return value;
    ShowErrorBox(LookupText(QStringLiteral("The volume must be above 0 litres."), 7521));
  }
}

bool hasLimiter(const ConstructionModel &model) {
  for (int slot = 1; slot <= model.highestSlot; ++slot)
    if (model.element(slot).Typ == GehType::VolumeLimiter)
      return true;
  return false;
}

// Moves the current limiter so that the chamber it bounds holds `litres`.
bool moveLimiter(ConstructionModel &model, const Chamber &chamber, const AskValue &ask) {
  const int slot = model.currentSlot;
  // The limiter must be one of the chamber's two bounds; otherwise moving it would not change this
  // chamber.
  if (chamber.above.slot != slot && chamber.below.slot != slot) {
    ShowErrorBox(LookupText(QStringLiteral("The selected volume limiter does not bound this chamber."), 7522));
    return false;
  }
  const std::optional<float> wanted = askNewVolume(ask, chamber.litres);
  if (!wanted)
    return false;
  // The litres difference is spread over the inner cross-section as a height: +3 litres with an
  // inner 30 x 20 cm gives 3000 / 600 = 5 cm.
  const float shift = (*wanted - chamber.litres) * 1000 / (model.innerWidth() * model.innerDepth());
  ElementTyp &limiter = model.element(slot);
  // As the upper bound the limiter moves up (smaller Y) to enlarge the chamber; as the lower bound
  // it moves down.
  const float y = chamber.above.slot == slot ? limiter.Y - shift : limiter.Y + shift;
  // The position is checked before Y is written, so a refused move leaves the limiter where it
  // was.
  if (const QString problem = positionProblem(model, slot, limiter.X, y); !problem.isEmpty()) {
    ShowErrorBox(problem);
    return false;
  }
  limiter.Y = y;
  return true;
}

// Asks W, D or H until the answer starts with one of them; nullopt when the
// answer is empty or cancelled.
std::optional<QChar> askDimension(const AskValue &ask) {
  const QString caption = LookupText(
      QStringLiteral("Volume change about the change of the enclosure dimension. Change (W)idth, (D)epth or (H)eight"),
      1485);
  const QString prompt = LookupText(QStringLiteral("Press W, D or H "), 1486);
  for (;;) {
    const std::optional<QString> answer = ask(caption, prompt, QString());
    const QString text = answer ? answer->trimmed().toUpper() : QString();
    if (text.isEmpty())
      return std::nullopt;
    // Only the first character counts, so "width" is taken as W.
    if (QStringLiteral("WDH").contains(text.front()))
      return text.front();
  }
}

// Sets the outer size so that the box (one chamber) holds `litres` net.
bool resizeBox(ConstructionModel &model, const Chamber &chamber, const AskValue &ask) {
  const std::optional<QChar> dimension = askDimension(ask);
  if (!dimension)
    return false;
  const std::optional<float> wanted = askNewVolume(ask, chamber.litres);
  if (!wanted)
    return false;
  const float w = model.innerWidth(), h = model.innerHeight(), d = model.innerDepth(), t = model.box.Holz;
  // Sub-enclosures keep their place, so the gross volume grows by the change.
  const float gross = *wanted + (w * h * d / 1000 - chamber.litres);
  const float others = *dimension == QLatin1Char('W') ? h * d : *dimension == QLatin1Char('D') ? w * h : w * d;
  // The inner length comes from the other two inner sizes; both panels are added and the result is
  // rounded to 0.1 cm. Example for W with inner h 40, d 30, t 2 and 30 litres: 30000 / 1200 + 4 =
  // 29.0 cm.
  const float outer = std::round((gross * 1000 / others + 2 * t) * 10) / 10;
  BoxFrame frame{model.box.Hoehe, model.box.Breite, model.box.Tiefe, t};
  (*dimension == QLatin1Char('W') ? frame.width : *dimension == QLatin1Char('D') ? frame.depth : frame.height) = outer;
  if (!setBoxFrame(model, frame))
    return false;
  // Elements are centred only once the new frame has been accepted.
  centerElements(model);
  return true;
}

} // namespace

float CalcVolumenChange(ConstructionModel &model, float ycm, const AskValue &ask) {
  // When an inner size is invalid, CalcVolumen shows the message and returns 0. chamberAt then
  // gives nullopt, and that 0 is returned without asking.
  const float litres = CalcVolumen(model, ycm);
  const std::optional<Chamber> chamber = chamberAt(model, ycm);
  if (!chamber)
    return litres;
  const QString question = LookupText(QStringLiteral("Volume in ltr. "), 1482) + FormatFixed(1, litres) +
                           QStringLiteral("\n") + LookupText(QStringLiteral("Change the volume?"), 1483);
  if (askQuestion(question, Buttons::YesNo) != Answer::Yes)
    return litres;
  // The model is marked changed as soon as the user answers yes, even if a later input is
  // cancelled.
  model.changed = true;
  const int current = model.currentSlot;
  if (current > 0 && model.element(current).Typ == GehType::VolumeLimiter) {
    moveLimiter(model, *chamber, ask);
  } else if (hasLimiter(model)) {
    ShowErrorBox(LookupText(QStringLiteral("No \"vol. limiter\" selected."), 1484));
    return litres;
  } else {
    resizeBox(model, *chamber, ask);
  }
  // The chamber at ycm is looked up again; after a limiter move this can be a different chamber
  // than before.
  return CalcVolumen(model, ycm);
}

} // namespace voxtrel
