/*
 * Asks the user for element sizes, materials and positions through a prompt callback, and
 * validates the answers. Every number goes through askNumber, which repeats until a finite value
 * within 10000 comes or the user cancels. EingabeElementdaten edits a copy of the slot and
 * dispatches by type to the limiter material choice, the sub-enclosure questions or a table of
 * size questions. positionProblem decides whether a place is allowed, both for typed positions and
 * for dragging.
 */
#include "construction/ElementInput.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <cmath>
#include <vector>

namespace voxtrel {
namespace {

QString inputInCm() { return LookupText(QStringLiteral("Input in cm"), 1433); }

// A pointer to an ElementTyp field lets the one loop in askSizes fill whichever size a question is
// about.
struct SizeQuestion {
  float ElementTyp::*size;
  QString prompt;
};

// The sizes asked for each type, in the order they are asked.
std::vector<SizeQuestion> sizeQuestions(uint8_t typ) {
  // The order of the entries is the order of asking; for example, type 5 asks the front height D
  // before the depth C.
  const QString cutout = LookupText(QStringLiteral("Driver cutout Ø"), 1440);
  const QString frontDiameter = LookupText(QStringLiteral("Driver front diameter Ø"), 1441);
  const QString depth = LookupText(QStringLiteral("Driver depth"), 1437);
  const QString frontWidth = LookupText(QStringLiteral("Driver front width"), 1435);
  const QString frontHeight = LookupText(QStringLiteral("Driver front height"), 1436);
  switch (typ) {
  case GehType::TweeterRound:
  case GehType::ConeRound:
    return {{&ElementTyp::A, cutout}, {&ElementTyp::B, frontDiameter}, {&ElementTyp::C, depth}};
  case GehType::TweeterSquare:
    return {{&ElementTyp::A, LookupText(QStringLiteral("Driver enclosure cutout Ø"), 1434)},
            {&ElementTyp::B, frontWidth},
            {&ElementTyp::D, frontHeight},
            {&ElementTyp::C, depth}};
  case GehType::TweeterSquare2:
    return {{&ElementTyp::A, LookupText(QStringLiteral("Driver enclosure cutout Width"), 1438)},
            {&ElementTyp::E, LookupText(QStringLiteral("Driver cutout Height"), 1439)},
            {&ElementTyp::B, frontWidth},
            {&ElementTyp::D, frontHeight},
            {&ElementTyp::C, depth}};
  case GehType::CutoutRectangle:
    return {{&ElementTyp::A, LookupText(QStringLiteral("Height"), 1404)},
            {&ElementTyp::B, LookupText(QStringLiteral("Width"), 1403)}};
  case GehType::CutoutRound:
    return {{&ElementTyp::A, LookupText(QStringLiteral("Diameter Ø"), 1432)}};
  case GehType::BassReflexPort:
    return {{&ElementTyp::A, LookupText(QStringLiteral("Assembling diameter Ø in cm (enclosure)"), 1447)},
            {&ElementTyp::B, LookupText(QStringLiteral("Front diameter Ø in cm"), 1448)},
            {&ElementTyp::C, LookupText(QStringLiteral("Length in cm"), 1449)}};
  default:
    // Limiters and sub-enclosures have their own questions, and unknown types get none, so
    // askSizes accepts them unchanged.
    return {};
  }
}

// Asks a positive number, repeating with `fallback` shown until one comes.
std::optional<float> askPositive(const AskValue &ask, const QString &caption, const QString &prompt, float value,
                                 int shownDigits, float fallback) {
  for (;;) {
    const std::optional<float> answer = askNumber(ask, caption, prompt, value, shownDigits);
    // askNumber already refuses negatives, so only 0 repeats here. After the first 0, the fallback
    // is shown instead of the old value.
    if (!answer || *answer > 0)
      return answer;
    value = fallback;
  }
}

// The material of a limiter or sub-enclosure: take the selected one, or offer
// to replace the element's own. A sub-enclosure's walls (D) are always as
// thick as its material; a limiter (A) takes the thickness when it is new or
// its material is replaced, and keeps its own when it only lacked the name
// (older files). False when a thickness to take cannot be read (nothing
// changed then).
bool chooseMaterial(ElementTyp &e, bool isNew, const std::optional<PanelMaterial> &selected, const QString &question) {
  // Without a selected material the element keeps its own, and the questions count as answered.
  if (!selected)
    return true;
  const bool same = e.Holztyp == selected->name;
  // There are three cases: no material yet (it is taken silently), the same one (the user is told,
  // then it is taken again), or another one (the user is asked first).
  const bool replace = !e.Holztyp.isEmpty() && !same;
  if (replace) {
    const QString text = question + QStringLiteral(" <") + e.Holztyp + QStringLiteral("> ") +
                         LookupText(QStringLiteral("with"), 1121) + QStringLiteral(" <") + selected->name +
                         QStringLiteral("> ?");
    // Declining keeps the element's material and thickness, and the call still counts as answered.
    if (askQuestion(text, Buttons::YesNo) != Answer::Yes)
      return true;
  } else if (same) {
    showInformation(LookupText(QStringLiteral("To change the wood type select first another wood type under "
                                              "\"enclosure material\""),
                               1505));
  }
  const bool limiter = e.Typ == GehType::VolumeLimiter;
  // Example: an existing limiter that only lacked a name keeps its A, while a new limiter or any
  // sub-enclosure takes the material's thickness.
  const bool takeThickness = !limiter || isNew || replace;
  const std::optional<float> thickness = materialThickness(*selected);
  if (takeThickness && !thickness) {
    ShowErrorBox(
        LookupText(QStringLiteral("Error enclosure material thickness. Check the article database values."), 1430));
    // Nothing has been written yet, so the element is unchanged on this failure.
    return false;
  }
  e.Holztyp = selected->name;
  // A limiter's thickness is its size A, and a sub-enclosure's is its wall thickness D.
  if (takeThickness)
    (limiter ? e.A : e.D) = *thickness;
  return true;
}

// Sizes of a midrange sub-enclosure: its front A, its volume, its material.
bool askMidrange(ElementTyp &e, bool isNew, const EditContext &context, float panelThickness) {
  const std::optional<float> a =
      askPositive(context.ask, inputInCm(),
                  LookupText(QStringLiteral("MID-range speaker width or speaker outer-diameter Ø"), 1444), e.A, 2, 10);
  if (!a)
    return false;
  const std::optional<float> volume = askPositive(context.ask, LookupText(QStringLiteral("Volume"), 1445),
                                                  LookupText(QStringLiteral("Liter"), 7506), e.B, 1, 10);
  if (!volume)
    return false;
  e.A = *a;
  e.B = *volume;
  if (!chooseMaterial(e, isNew, context.material, LookupText(QStringLiteral("Replace enclosure material type"), 1446)))
    return false;
  // For a new sub-enclosure with no selected material, this gives walls as thick as the box
  // panels.
  if (!(e.D > 0)) // no material to take the walls from
    e.D = panelThickness;
  // C is derived, not asked: A 10 and 2 litres give 20 cm.
  e.C = midrangeDepth(e);
  return true;
}

bool askSizes(ElementTyp &e, bool isNew, const EditContext &context, float panelThickness) {
  // A limiter is asked no sizes. Its thickness comes only from a material, so without one a new
  // limiter keeps the default 2.2 cm.
  if (e.Typ == GehType::VolumeLimiter)
    return chooseMaterial(e, isNew, context.material, LookupText(QStringLiteral("Replace enclosure material"), 1442));
  if (e.Typ == GehType::MidrangeVolume)
    return askMidrange(e, isNew, context, panelThickness);
  const bool port = e.Typ == GehType::BassReflexPort;
  const QString caption = port ? LookupText(QStringLiteral("Bass reflex"), 7507) : inputInCm();
  for (const SizeQuestion &question : sizeQuestions(e.Typ)) {
    // Each answer is stored at once, so a cancel midway leaves earlier fields changed, but only in
    // the caller's copy.
    const std::optional<float> value = askNumber(context.ask, caption, question.prompt, e.*question.size, port ? 2 : 1);
    if (!value)
      return false;
    e.*question.size = *value;
  }
  return true;
}

bool insideRange(float value, float lowest, float highest) { return value >= lowest && value <= highest; }

} // namespace

std::optional<float> askNumber(const AskValue &ask, const QString &caption, const QString &prompt, float value,
                               int shownDigits, bool allowNegative) {
  QString shown = FormatFixed(shownDigits, value);
  for (;;) {
    const std::optional<QString> answer = ask(caption, prompt, shown);
    if (!answer)
      return std::nullopt;
    // kErrorText marks text that is not a number. Otherwise the text is converted and checked to
    // be finite, at most 10000 in size, and not negative unless allowNegative is set.
    const QString normalized = NormalizeNumberText(answer->trimmed(), 2);
    if (normalized != kErrorText) {
      const float number = numberFromNormalized(normalized);
      if (std::isfinite(number) && std::fabs(number) <= 10000 && (allowNegative || number >= 0))
        return number;
    }
    ShowErrorBox((allowNegative
                      ? LookupText(QStringLiteral("\"%1\" is not a number."), 7508)
                      : LookupText(QStringLiteral("\"%1\" is not a valid size: enter a number of 0 or more."), 7514))
                     .arg(*answer));
    // After a refused answer, the user's own text is shown again rather than the original value.
    shown = *answer;
  }
}

bool EingabeElementdaten(ConstructionModel &model, int slot, bool isNew, const EditContext &context) {
  // Working on a copy means a cancelled question leaves the slot exactly as it was.
  ElementTyp edited = model.element(slot);
  const bool answered = askSizes(edited, isNew, context, model.box.Holz);
  if (answered) {
    // Every accepted edit puts the element on the panel currently shown, so editing an element
    // moves it there.
    edited.Front = context.rear ? kRearPanel : kFrontPanel;
    model.element(slot) = edited;
    model.changed = true;
  }
  // An answered edit with A not above 0 is kept in the model but reported as a failure, which
  // makes NeuesElement offer the deletion. A cancelled new element also fails; a cancelled
  // existing one fails without a message.
  if ((answered && !(edited.A > 0)) || (!answered && isNew)) {
    showInformation(LookupText(QStringLiteral("Abort"), 1450));
    return false;
  }
  return answered;
}

QString positionProblem(const ConstructionModel &model, int slot, float x, float y) {
  const GehBox &box = model.box;
  const ElementTyp &e = model.element(slot);
  // Other elements only need a reference point within the outer width and height, edges included.
  if (e.Typ != GehType::VolumeLimiter) {
    if (insideRange(x, 0, box.Breite) && insideRange(y, 0, box.Hoehe))
      return {};
    return LookupText(QStringLiteral("The position lies outside the box (width %1 cm, height %2 cm)."), 7509)
        .arg(FormatFixed(1, box.Breite), FormatFixed(1, box.Hoehe));
  }
  // The limiter's centre must keep half its thickness clear of the inner panel faces. With height
  // 100, panels of 2.2 and A 2.2, y runs from 3.3 to 96.7.
  if (!insideRange(y, box.Holz + e.A / 2, box.Hoehe - box.Holz - e.A / 2))
    return LookupText(QStringLiteral("A volume limiter must lie inside the box, between %1 cm and %2 cm."), 7510)
        .arg(FormatFixed(1, box.Holz + e.A / 2), FormatFixed(1, box.Hoehe - box.Holz - e.A / 2));
  for (int other = 1; other <= model.highestSlot; ++other) {
    const ElementTyp &o = model.element(other);
    // Two limiters overlap when their centres are closer than half their summed thicknesses; two
    // of 2.2 cm must be at least 2.2 cm apart.
    if (other != slot && o.Typ == GehType::VolumeLimiter && std::fabs(y - o.Y) < (e.A + o.A) / 2)
      return LookupText(QStringLiteral("The volume limiter would overlap the volume limiter at %1 cm."), 7511)
          .arg(FormatFixed(1, o.Y));
  }
  return {};
}

bool EingabePosition(ConstructionModel &model, int slot, const EditContext &context) {
  ElementTyp &e = model.element(slot);
  // Ports get no position question, and the call reports that nothing changed.
  if (e.isEmpty() || e.Typ == GehType::BassReflexPort)
    return false;
  const QString caption = LookupText(QStringLiteral("Position in cm"), 1481);
  float x = e.X, y = e.Y;
  // A limiter spans the box, so only its height is asked and X keeps its value.
  if (e.Typ == GehType::VolumeLimiter) {
    const std::optional<float> height =
        askNumber(context.ask, caption, LookupText(QStringLiteral("Height in cm"), 1479), e.Y, 2);
    if (!height)
      return false;
    y = *height;
  } else {
    // Negatives are let through here so that positionProblem reports them together with the box
    // sizes.
    const std::optional<float> askedX =
        askNumber(context.ask, caption, LookupText(QStringLiteral("x-Position in cm"), 7512), e.X, 2, true);
    if (!askedX)
      return false;
    const QString yPrompt = e.Typ == GehType::MidrangeVolume
                                ? LookupText(QStringLiteral("y-Position from the top"), 1480)
                                : LookupText(QStringLiteral("y-Position in cm"), 7513);
    const std::optional<float> askedY = askNumber(context.ask, caption, yPrompt, e.Y, 2, true);
    if (!askedY)
      return false;
    x = *askedX;
    y = *askedY;
  }
  if (const QString problem = positionProblem(model, slot, x, y); !problem.isEmpty()) {
    ShowErrorBox(problem);
    return false;
  }
  e.X = x;
  e.Y = y;
  model.changed = true;
  return true;
}

} // namespace voxtrel
