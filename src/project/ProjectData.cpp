/*
 * Small tests over ProjectData: whether a way or a file reference is set, how many ways a project
 * file holds, the display name of an enclosure kind, and the driver family read from the leading
 * letters of the type text.
 */
#include "project/ProjectData.h"

#include "base/TextCatalog.h"

namespace voxtrel {

bool hasDriver(const LSPtyp &way) { return isSet(way.LSPBezeichnung); }

int lastNamedWay(const ProjectData &data) {
  // This tests isEmpty rather than hasDriver, so a way holding "?" still counts. With all five
  // designations empty the result stays 1.
  int last = 1;
  for (int n = 1; n <= kProjectWays; ++n)
    if (!data.way(n).LSPBezeichnung.isEmpty())
      last = n;
  return last;
}

bool isSet(const QString &reference) { return !reference.isEmpty() && reference != kNotSet; }

QString enclosureTypeName(int type) {
  switch (type) {
  case ProjectEnclosure::Sealed:
    return LookupText(QStringLiteral("Sealed"), 8700);
  case ProjectEnclosure::Vented:
    return LookupText(QStringLiteral("Vented"), 8701);
  case ProjectEnclosure::Radiator:
    return LookupText(QStringLiteral("Radiator"), 8702);
  case ProjectEnclosure::TransmissionLine:
    return LookupText(QStringLiteral("TL"), 8703);
  default:
    return QStringLiteral("n/A");
  }
}

// A type text is a family word, optionally followed by a size ("RADIATOR200").
bool isRadiator(const LSPtyp &way) {
  // The prefix test ignores case, so "radiator200" matches as well.
  return way.Wandler.Typ.startsWith(QLatin1String("RADIATOR"), Qt::CaseInsensitive);
}

bool needsNoVolume(const LSPtyp &way) {
  // Only the first two letters are compared after upper-casing, so "tw25" counts. An empty type
  // matches no family.
  const QString family = way.Wandler.Typ.left(2).toUpper();
  return family == QLatin1String("TW") || family == QLatin1String("DM") || family == QLatin1String("AI");
}

} // namespace voxtrel
