#include "enclosure/EnclosureAssistant.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"

#include <algorithm>
#include <cmath>

namespace voxtrel {
namespace {

constexpr float kMinimumSize = 20; // cm, smallest outer size the proposal makes

// Rounds half to even, as the construction editor's sizes are rounded.
float whole(float value) { return std::nearbyint(value); }

float fieldCm(const QString &text) { return whole(parseNumberText(text).value_or(0.0f)); }

QString fieldText(float cm) { return QString::number(static_cast<int>(cm)); }

bool namesDriver(const LSPtyp &way) { return !way.LSPBezeichnung.isEmpty() && way.LSPBezeichnung != "?"; }

} // namespace

std::optional<float> driverSizeCm(const QString &millimetres) {
  const QString normalized = NormalizeNumberText(millimetres, 1);
  if (normalized == kErrorText)
    return std::nullopt;
  return numberFromNormalized(normalized) / 10.0f;
}

EnclosureAssistant::EnclosureAssistant(std::span<const LSPtyp> ways) {
  for (size_t i = 0; i < ways.size(); ++i)
    if (namesDriver(ways[i]))
      drivers_.push_back({static_cast<int>(i) + 1, ways[i].LSPBezeichnung, ways[i].Gehaeuse.Volumen, ways[i]});
  // Ways after the last driver are simply unused; gaps before it are told.
  QStringList gaps;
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

bool EnclosureAssistant::CheckVolumen(AssistantBox &box, VolumeCheck *shown) {
  VolumeCheck check;
  const float t = box.t;
  check.drivers = static_cast<int>(drivers_.size());
  check.Amax = 2 * t;
  for (const AssistantDriver &driver : drivers_) {
    check.Vp += driver.volume;
    check.Amax = std::max(check.Amax, driverSizeCm(driver.record.Wandler.A).value_or(0.0f));
  }
  check.Hneed = frontHeight(t);

  box.H = fieldCm(fields.height);
  box.W = fieldCm(fields.width);
  box.D = fieldCm(fields.depth);
  const float w = box.W - 2 * t;
  const float h = box.H - 2 * t;
  const float d = box.D - 2 * t;
  check.Vbox = w > 0 && h > 0 && d > 0 ? h * w * d / 1000.0f : 0.0f;
  check.heightTooSmall = check.Hneed > box.H;
  check.widthTooSmall = box.W < 2 * t + check.Amax;

  bool result = true;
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

bool EnclosureAssistant::propose(AssistantBox &box) {
  if (!CheckVolumen(box))
    return false;
  const float t = box.t;
  fields.height = fieldText(std::max(whole(box.H), kMinimumSize));
  if (drivers_.empty())
    return false;

  float depth = 0;
  for (const AssistantDriver &driver : drivers_) {
    const float c = driverSizeCm(driver.record.Wandler.C).value_or(0.0f);
    if (c >= depth)
      depth = std::max(whole(c + 2 * t) + 2, kMinimumSize);
  }
  fields.depth = fieldText(depth);
  box.D = depth;
  if (!CheckVolumen(box))
    return false;

  float widest = 0;
  float stacked = 0;
  for (const AssistantDriver &driver : drivers_) {
    const std::optional<float> b = driverSizeCm(driver.record.Wandler.B);
    if (!b)
      ShowErrorBox(LookupText(QStringLiteral("Diameterer for speaker <"), 8733) + driver.name + QStringLiteral("> ") +
                   LookupText(QStringLiteral("faulty!"), 8734));
    widest = std::max(widest, b.value_or(0.0f));
    stacked += b.value_or(0.0f);
  }
  if (widest <= 0) {
    ShowErrorBox(LookupText(QStringLiteral("Diameter for ALL speaker faulty!"), 8735));
    return false;
  }
  box.W = whole(widest + 2 * t) + 2;
  fields.width = fieldText(box.W);

  float volume = 0;
  for (const AssistantDriver &driver : drivers_)
    volume += driver.volume;
  const float front = 2 * t + stacked;
  const float forVolume = volume * 1000.0f / ((box.W - 2 * t) * (box.D - 2 * t)) + 2 * t;
  box.H = std::max(whole(std::max(front, forVolume)) + 2, kMinimumSize);
  fields.height = fieldText(box.H);
  return true;
}

} // namespace voxtrel
