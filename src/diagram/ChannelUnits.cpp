/*
 * Normalises unit strings and uses them to decide which y axis a curve sits on, whether it is
 * drawn against the x axis, and what labels, legends and read-outs show. unitsOnAxis gathers the
 * distinct units of the drawn curves on one y axis; placeOnAxis and yAxisLabel are built on it.
 * xAxisUnit reads the unit from the x axis text, and drawnOnXAxis, curveDrawn and
 * followCurveOnXAxis compare each channel's xUnit against it. DATAMODE 2 means y2; every other
 * mode counts as y1.
 */
#include "diagram/ChannelUnits.h"

#include "base/TextCatalog.h"

#include <algorithm>

namespace voxtrel {
namespace {

// The units of the curves drawn on y axis `axis`, each once; `except` is left out.
QStringList unitsOnAxis(const ChannelStore &store, int axis, int except = 0) {
  QStringList units;
  for (int channel = 1; channel <= 6; ++channel) {
    const tdata &data = store.Data[channel];
    // Hidden, empty or x-mismatched curves do not claim an axis, and neither does `except`, so a
    // curve being placed does not count against itself.
    if (channel == except || !curveDrawn(store, channel) || (data.DATAMODE == 2 ? 2 : 1) != axis)
      continue;
    const QString unit = canonicalUnit(data.dataeinheit);
    // Curves without a unit are ignored and each unit is listed once. Two dB curves give {"dB"}.
    if (!unit.isEmpty() && !units.contains(unit))
      units << unit;
  }
  return units;
}

bool axisTakes(const QStringList &units, const QString &unit) {
  // An axis accepts a unit when it holds no units, or exactly that one. {"dB"} takes "dB"; {"dB",
  // "Ω"} takes nothing.
  return units.isEmpty() || (units.size() == 1 && units.front() == unit);
}

bool endsWithUnit(const QString &text, const QString &unit) {
  // An empty unit never matches, because every text ends with the empty string.
  return !unit.isEmpty() && canonicalUnit(text).endsWith(unit);
}

} // namespace

QString canonicalUnit(const QString &unit) {
  // Trimming happens first. Both replacements are case-sensitive, so " 10 Ohm " becomes "10 Ω"
  // while "OHM" stays as it is.
  QString text = unit.trimmed();
  text.replace(QStringLiteral("Ohm"), kUnitOhm);
  text.replace(QStringLiteral("ohm"), kUnitOhm);
  return text;
}

QString xAxisUnit(const ChannelStore &store) {
  const QString info = canonicalUnit(store.xAchse.INFO);
  // The unit is taken from the end of the axis text: "f/Hz" gives "Hz".
  for (const QString &unit : {kUnitMs, kUnitHz})
    if (info.endsWith(unit))
      return unit;
  return {};
}

bool drawnOnXAxis(const ChannelStore &store, int channel) {
  const QString unit = canonicalUnit(store.Data[channel].xUnit);
  const QString axis = xAxisUnit(store);
  // A curve is hidden only when both units are known and differ.
  return unit.isEmpty() || axis.isEmpty() || unit == axis;
}

bool curveDrawn(const ChannelStore &store, int channel) {
  const tdata &data = store.Data[channel];
  return data.DATAVISIBLE && data.DATAxCount > 0 && drawnOnXAxis(store, channel);
}

void placeOnAxis(ChannelStore &store, int channel) {
  tdata &data = store.Data[channel];
  const QString unit = canonicalUnit(data.dataeinheit);
  if (unit.isEmpty())
    return;
  // Example: a new Ω curve prefers y2. If y2 already holds dB curves and y1 is empty, it goes to
  // y1.
  const int preferred = unit == kUnitOhm ? 2 : 1;
  int axis = data.DATAMODE == 2 ? 2 : 1; // both taken by other units: stays, "mixed"
  if (axisTakes(unitsOnAxis(store, preferred, channel), unit))
    axis = preferred;
  else if (axisTakes(unitsOnAxis(store, 3 - preferred, channel), unit))
    axis = 3 - preferred;
  data.DATAMODE = static_cast<uint8_t>(axis);
  // Moving a curve to y2 switches y2's labels on.
  if (axis == 2)
    store.YAchse[2].ACHSEOFF = false;
}

void followCurveOnXAxis(ChannelStore &store, int channel) {
  const QString unit = canonicalUnit(store.Data[channel].xUnit);
  const QString axisUnit = xAxisUnit(store);
  // Nothing changes when the units match or either one is unknown. A unit other than Hz or ms also
  // falls through both branches below.
  if (unit.isEmpty() || axisUnit.isEmpty() || unit == axisUnit)
    return;
  tachse &x = store.xAchse;
  if (unit == kUnitHz) {
    x.LOGMODE = true;
    x.MIN = 20;
    x.MAX = 20000;
    x.Lines = 3;
    x.INFO = QStringLiteral("f/Hz");
  } else if (unit == kUnitMs) {
    const tdata &data = store.Data[channel];
    x.LOGMODE = false;
    x.MIN = 0;
    // The axis ends at the curve's last x, but at least 1. A last x of 0.4 gives MAX 1; an empty
    // curve gives 100.
    x.MAX = data.DATAxCount > 0 ? std::max(data.DATAx[data.DATAxCount - 1], 1.0f) : 100;
    x.Lines = 10;
    x.INFO = kUnitMs;
  }
}

QString yAxisLabel(const ChannelStore &store, int axis) {
  const QString &info = store.YAchse[axis].INFO;
  const QStringList units = unitsOnAxis(store, axis);
  if (units.isEmpty())
    return info;
  if (units.size() > 1)
    return LookupText(QStringLiteral("mixed"), 8101);
  // The axis text "Vu/dB" over dB curves stays "Vu/dB". The text "y" over Ω curves becomes "Ω".
  return endsWithUnit(info, units.front()) ? info : units.front();
}

QString legendUnitLine(const ChannelStore &store, int channel) {
  const tdata &data = store.Data[channel];
  if (!drawnOnXAxis(store, channel))
    return QStringLiteral("%1: ").arg(channel) +
           LookupText(QStringLiteral("hidden, x in %1"), 8102).arg(canonicalUnit(data.xUnit));
  const QString unit = canonicalUnit(data.dataeinheit);
  // y2 curves get the unit then '>', as in "4:Ω>". Other curves get '<' then the unit, as in
  // "3:<dB".
  return QStringLiteral("%1:").arg(channel) + (data.DATAMODE == 2 ? unit + QLatin1Char('>') : QLatin1Char('<') + unit);
}

QString withUnit(const QString &number, const QString &unit) {
  // When either part is empty, the number is returned unchanged.
  return number.isEmpty() || unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

QString readoutXUnit(const ChannelStore &store) { return xAxisUnit(store); }

QString readoutYUnit(const ChannelStore &store, int channel) {
  const tdata &data = store.Data[std::clamp(channel, 1, 6)];
  const QString unit = canonicalUnit(data.dataeinheit);
  if (!unit.isEmpty())
    return unit;
  // A curve without a unit of its own reads in the unit its axis shows.
  const QString axis = canonicalUnit(store.YAchse[data.DATAMODE == 2 ? 2 : 1].INFO);
  for (const QString &known : {QStringLiteral("m/s"), kUnitDb, kUnitOhm, QStringLiteral("mm"), QStringLiteral("%")})
    if (axis.endsWith(known))
      return known;
  return {};
}

} // namespace voxtrel
