/*
 * Turns a project's ways into a list of drivers, proposes one box size for all of them, checks the
 * box against their summed volume and places them in the construction model. The three texts in
 * `fields` link the steps: `propose` writes them, and `CheckVolumen` reads them back into the box.
 * `propose` therefore calls `CheckVolumen` again after writing the depth, so that the inner depth
 * it uses for the height is current. `arrange` reads only the depth field, stacks the drivers in
 * slots 1..n, optionally adds limiters and grows the box, then rewrites all three fields from the
 * box.
 */
#include "enclosure/EnclosureAssistant.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "construction/ElementEditing.h"
#include "construction/NetVolume.h"
#include "construction/PlaceDriver.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace voxtrel {
namespace {

// This floor applies to the proposed depth and height only; the width at the end of `propose` has
// no floor.
constexpr float kMinimumSize = 20; // cm, smallest outer size the proposal makes

// Rounds half to even, as the construction editor's sizes are rounded.
float whole(float value) { return std::nearbyint(value); }

// Box sizes are kept to a millimetre: the fields show whole centimetres, and
// one decimal where the arranging made a size grow.
float toMillimetre(float cm) { return std::nearbyint(cm * 10) / 10; }

// Text that is not a number reads as 0, so an empty field gives a box size of 0, and
// `CheckVolumen` then reports an inner volume of 0.
float fieldCm(const QString &text) { return toMillimetre(parseNumberText(text).value_or(0.0f)); }

QString fieldText(float cm) {
  const float size = toMillimetre(cm);
  // For example, 45.0 shows as "45", and 45.26 is kept as 45.3 and shows one decimal, using the
  // user's locale separator.
  return QLocale().toString(size, 'f', size == whole(size) ? 0 : 1);
}

// The constructor uses this both to collect drivers and to find the empty ways that lie before the
// last driver.
bool namesDriver(const LSPtyp &way) { return !way.LSPBezeichnung.isEmpty() && way.LSPBezeichnung != "?"; }

// The driver as an element with its sizes; nullopt (after naming the size
// that cannot be read) when one of them is no number.
std::optional<ElementTyp> driverElement(const AssistantDriver &driver) {
  const WandlerParTyp &w = driver.record.Wandler;
  ElementTyp e;
  // Each row holds the source text, the target field, the message and its catalog number. The
  // first unreadable size in A..E order is the one reported, and the partly filled element is then
  // dropped.
  const std::tuple<const QString *, float *, const char *, int> sizes[] = {
      {&w.A, &e.A, "Speaker inner dimension(A) faulty => ", 8750},
      {&w.B, &e.B, "Speaker outer dimension (B) faulty => ", 8751},
      {&w.C, &e.C, "Speaker depth (C) faulty => ", 8752},
      {&w.D, &e.D, "Speaker parameter (D) faulty => ", 8753},
      {&w.E, &e.E, "Speaker parameter (E) faulty => ", 8754},
  };
  for (const auto &[text, size, message, number] : sizes) {
    const std::optional<float> cm = driverSizeCm(*text);
    if (!cm) {
      ShowErrorBox(LookupText(QString::fromLatin1(message), number) + *text);
      return std::nullopt;
    }
    *size = *cm;
  }
  e.Typ = elementTypeForDriver(w);
  e.Holztyp = driver.name;
  e.Front = kFrontPanel;
  return e;
}

// A volume limiter of the box's material and thickness; its slot, or 0 when
// all slots are used.
int addLimiter(ConstructionModel &model, float x, float y) {
  // Callers treat a return of 0 as "no limiter"; `closeLastChamber` stops on it.
  const std::optional<int> slot = model.firstEmptySlot();
  if (!slot) {
    reportAllSlotsUsed();
    return 0;
  }
  ElementTyp limiter = defaultElement(GehType::VolumeLimiter);
  limiter.X = x;
  limiter.Y = y;
  // The limiter's thickness A is the wall thickness `Holz`.
  limiter.A = model.box.Holz;
  limiter.Holztyp = model.box.Holztyp;
  model.setElement(*slot, limiter);
  return *slot;
}

// A cone driver's chamber smaller than it needs: the box grows in depth or
// width, after asking, so that the chamber holds the volume.
void adjustChamber(ConstructionModel &model, int slot, float needed, AdjustBy adjustBy) {
  const ElementTyp &e = model.element(slot);
  // Only round cone drivers with a known volume need are grown.
  if (e.Typ != GehType::ConeRound || needed <= 0)
    return;
  const float volume = CalcVolumen(model, e.Y);
  // Nothing changes when `CalcVolumen` reports no volume or when the chamber already holds enough.
  if (volume <= 0 || volume >= needed)
    return;
  const float t = model.box.Holz;
  const bool depth = adjustBy == AdjustBy::Depth;
  // Scales the inner size by needed/volume. For example, inner depth 30, need 12 and chamber 8
  // give 45, so the outer depth becomes 45 + 2t, which is 48.8 for t = 1.9.
  const float inner = (depth ? model.innerDepth() : model.innerWidth()) * needed / volume;
  const QString size = depth ? LookupText(QStringLiteral("depth"), 8755) : LookupText(QStringLiteral("width"), 8756);
  // Answering anything but Yes leaves the box as it is.
  if (askQuestion(LookupText(QStringLiteral("Adjust enclosure "), 8757) + size + QStringLiteral("? New <") +
                      FormatFixed(1, 2 * t + inner) + QStringLiteral("> ") + size,
                  Buttons::YesNo) != Answer::Yes)
    return;
  (depth ? model.box.Tiefe : model.box.Breite) = toMillimetre(2 * t + inner);
  centerElements(model);
}

// The chamber of the last driver ends in a limiter placed so that it holds
// exactly what the driver needs; a chamber that is not larger gets none. The
// limiter never rises above the driver's lower edge.
void closeLastChamber(ConstructionModel &model, int slot, float needed) {
  const ElementTyp driver = model.element(slot);
  // A chamber that is not larger than the need gets no closing limiter.
  if (needed <= 0 || CalcVolumen(model, driver.Y - 2) <= needed)
    return;
  const float t = model.box.Holz;
  // The limiter starts against the wall at Hoehe - t; the space above it is measured after it has
  // been added.
  const int limiter = addLimiter(model, driver.X, model.box.Hoehe - t);
  if (limiter == 0)
    return;
  const float above = CalcVolumen(model, model.box.Hoehe - t - 2);
  // Turns the excess litres into a height: cm³ divided by the inner cross-section in cm². For
  // example, an excess of 3 L over 20 × 25 cm gives 3000 / 500 = 6 cm.
  const float rise = (above - needed) * 1000.0f / (model.innerWidth() * model.innerDepth());
  const float lowest = driver.Y + driver.B / 2 + t / 2;
  // Y grows downward here, so `max` keeps the limiter at or below `lowest`. For example, Hoehe 60,
  // t 2 and rise 6 give 52; a driver at Y 20 with B 16 gives lowest 29, so the result is 52.
  model.element(limiter).Y = std::max(model.box.Hoehe - t - rise, lowest);
}

} // namespace

std::optional<float> driverSizeCm(const QString &millimetres) {
  const QString normalized = NormalizeNumberText(millimetres, 1);
  if (normalized == kErrorText)
    return std::nullopt;
  // Millimetres to centimetres, so "165" becomes 16.5.
  return numberFromNormalized(normalized) / 10.0f;
}

EnclosureAssistant::EnclosureAssistant(std::span<const LSPtyp> ways) {
  for (size_t i = 0; i < ways.size(); ++i)
    if (namesDriver(ways[i]))
      drivers_.push_back({static_cast<int>(i) + 1, ways[i].LSPBezeichnung, ways[i].Gehaeuse.Volumen, ways[i]});
  // Ways after the last driver are simply unused; gaps before it are told.
  QStringList gaps;
  // Only ways before the last driver's way are checked. For example, with drivers on ways 1 and 3,
  // only "2" is reported.
  for (int n = 1; !drivers_.empty() && n < drivers_.back().way; ++n)
    if (!namesDriver(ways[static_cast<size_t>(n - 1)]))
      gaps << QString::number(n);
  if (!gaps.isEmpty())
    showInformation(LookupText(QStringLiteral("Ways without a driver are left out: "), 8730) +
                    gaps.join(QStringLiteral(", ")));
}

float EnclosureAssistant::frontHeight(float t) const {
  float height = 2 * t;
  for (const AssistantDriver &driver : drivers_)
    height += driverSizeCm(driver.record.Wandler.B).value_or(0.0f);
  return height;
}

bool EnclosureAssistant::CheckVolumen(ConstructionModel &model, VolumeCheck *shown) {
  VolumeCheck check;
  GehBox &box = model.box;
  const float t = box.Holz;
  check.drivers = static_cast<int>(drivers_.size());
  // Starting from 2t makes `Amax` at least 2t, even when every A is unreadable.
  check.Amax = 2 * t;
  for (const AssistantDriver &driver : drivers_) {
    check.Vp += driver.volume;
    check.Amax = std::max(check.Amax, driverSizeCm(driver.record.Wandler.A).value_or(0.0f));
  }
  check.Hneed = frontHeight(t);

  // The typed sizes go into the box before the inner sizes are read from the model.
  box.Hoehe = fieldCm(fields.height);
  box.Breite = fieldCm(fields.width);
  box.Tiefe = fieldCm(fields.depth);
  const float w = model.innerWidth();
  const float h = model.innerHeight();
  const float d = model.innerDepth();
  // Gives 0 when any inner size is not positive; otherwise cm³ / 1000 gives litres.
  check.Vbox = w > 0 && h > 0 && d > 0 ? h * w * d / 1000.0f : 0.0f;
  check.heightTooSmall = check.Hneed > box.Hoehe;
  check.widthTooSmall = box.Breite < 2 * t + check.Amax;

  bool result = true;
  // A box that is too small is only a verdict and still returns true. `MissingData` and false
  // arise only when the box is larger than Vp and Vp is below 1 litre, so Vbox 0 with Vp 0 counts
  // as `NotSufficient`.
  if (check.Vbox <= check.Vp) {
    check.verdict = VolumeVerdict::NotSufficient;
  } else if (check.Vp < 1) {
    check.verdict = VolumeVerdict::MissingData;
    ShowErrorBox(LookupText(QStringLiteral("Missing Project data or volume from project faulty!"), 8731) +
                 QLatin1Char('\n') + LookupText(QStringLiteral("Wizard abort."), 8732));
    result = false;
  }
  if (shown)
    *shown = check;
  return result;
}

bool EnclosureAssistant::propose(ConstructionModel &model) {
  // The model is marked changed even when the proposal stops early.
  model.changed = true;
  if (!CheckVolumen(model))
    return false;
  GehBox &box = model.box;
  const float t = box.Holz;
  // The height field is rewritten here, before the empty-driver return, as a whole number of at
  // least 20.
  fields.height = fieldText(std::max(whole(box.Hoehe), kMinimumSize));
  if (drivers_.empty())
    return false;

  float depth = 0;
  for (const AssistantDriver &driver : drivers_) {
    const float c = driverSizeCm(driver.record.Wandler.C).value_or(0.0f);
    if (c >= depth)
      depth = std::max(whole(c + 2 * t) + 2, kMinimumSize);
  }
  fields.depth = fieldText(depth);
  // This takes the new depth into the box, so `innerDepth` at the height step uses it.
  if (!CheckVolumen(model))
    return false;

  float widest = 0;
  float stacked = 0;
  for (const AssistantDriver &driver : drivers_) {
    const std::optional<float> b = driverSizeCm(driver.record.Wandler.B);
    // An unreadable B is reported but counts as 0, and the loop goes on.
    if (!b)
      ShowErrorBox(LookupText(QStringLiteral("Diameter for speaker <"), 8733) + driver.name + QStringLiteral("> ") +
                   LookupText(QStringLiteral("faulty!"), 8734));
    widest = std::max(widest, b.value_or(0.0f));
    stacked += b.value_or(0.0f);
  }
  if (widest <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Diameter for ALL speaker faulty!"), 8735));
    return false;
  }
  // For example, widest 16.5 with t 1.9 gives whole(20.3) + 2 = 22. The width goes straight into
  // the box, so `innerWidth` below uses it.
  box.Breite = whole(widest + 2 * t) + 2;
  fields.width = fieldText(box.Breite);

  float volume = 0;
  for (const AssistantDriver &driver : drivers_)
    volume += driver.volume;
  const float front = 2 * t + stacked;
  // The height that holds the summed volume. For example, 20 L over an inner 18.2 × 27.2 gives
  // about 40.4, plus 3.8 for t 1.9, which is 44.2.
  const float forVolume = volume * 1000.0f / (model.innerWidth() * model.innerDepth()) + 2 * t;
  // The larger of the front height and the volume height, rounded plus 2 and at least 20. In the
  // example, 44.2 becomes 46.
  box.Hoehe = std::max(whole(std::max(front, forVolume)) + 2, kMinimumSize);
  fields.height = fieldText(box.Hoehe);
  return true;
}

bool EnclosureAssistant::arrange(ConstructionModel &model, const ArrangeOptions &options) {
  // All drivers are checked before the model changes, so a failure leaves the model untouched.
  for (const AssistantDriver &driver : drivers_) {
    const QString abort = QLatin1Char('\n') + LookupText(QStringLiteral("Wizard abort."), 8732);
    if (driver.record.Wandler.Typ.trimmed().isEmpty()) {
      ShowErrorBox(LookupText(QStringLiteral("Speaker type missing for speaker <%1>!"), 8736).arg(driver.name) + abort);
      return false;
    }
    if (driverSizeCm(driver.record.Wandler.B).value_or(0.0f) <= 0) {
      ShowErrorBox(LookupText(QStringLiteral("Diameter missing for speaker <%1>!"), 8737).arg(driver.name) + abort);
      return false;
    }
  }
  model.changed = true;
  // Only the depth is read back; width and height stay as the box already holds them.
  model.box.Tiefe = fieldCm(fields.depth);
  const float t = model.box.Holz;

  std::vector<std::pair<int, const AssistantDriver *>> placed; // slot, driver
  float top = t;
  for (size_t i = 0; i < drivers_.size(); ++i) {
    const std::optional<ElementTyp> element = driverElement(drivers_[i]);
    // A driver whose sizes cannot be read is skipped after its message; its slot keeps whatever it
    // held.
    if (!element)
      continue;
    ElementTyp e = *element;
    e.X = model.box.Breite / 2;
    e.Y = top + e.B / 2;
    // For example, t 1.9 and B 16 give Y 9.9, and the next top is 17.9, or 19.8 with a wall-thick
    // gap.
    top = e.Y + e.B / 2 + (options.closeTogether ? 0 : t);
    const int slot = static_cast<int>(i) + 1;
    model.setElement(slot, e);
    placed.emplace_back(slot, &drivers_[i]);
  }
  // All limiters are placed before any chamber is grown, and each limiter sits at its driver's
  // upper edge.
  if (options.adjustVolume && !placed.empty()) {
    for (const auto &[slot, driver] : placed) {
      const ElementTyp &e = model.element(slot);
      if (e.Typ == GehType::ConeRound)
        addLimiter(model, e.X, e.Y - e.B / 2);
    }
    for (const auto &[slot, driver] : placed)
      adjustChamber(model, slot, driver->volume, options.adjustBy);
    closeLastChamber(model, placed.back().first, placed.back().second->volume);
  }
  // All three fields are rewritten, because `adjustChamber` may have changed the depth or the
  // width.
  fields = {fieldText(model.box.Breite), fieldText(model.box.Hoehe), fieldText(model.box.Tiefe)};
  showInformation(LookupText(QStringLiteral("Auto placer finished."), 8738) + QLatin1Char('\n') +
                  LookupText(QStringLiteral("Next with step 3."), 8739));
  return true;
}

} // namespace voxtrel
