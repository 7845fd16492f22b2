/*
 * Turns the text fields of a driver record into a basket shape index, an allowed-type verdict and
 * a list group with its icon. It also supplies the captions and help text those lists show. Shapes
 * and groups are numbered by the header's enums, so the name list for shapes must keep the enum
 * order.
 */
#include "drivers/DriverTypes.h"

#include "base/StringHelpers.h"
#include "base/TextCatalog.h"

namespace voxtrel {

const QStringList &basketShapeNames() {
  // Positions match BasketShape: ROUND 0, RECTANGLE 1, OTHER 2, RECTANGLE-RECTANGLE 3.
  static const QStringList names{QStringLiteral("ROUND"), QStringLiteral("RECTANGLE"), QStringLiteral("OTHER"),
                                 QStringLiteral("RECTANGLE-RECTANGLE")};
  return names;
}

const QStringList &basketShapePickList() {
  // The same four names in another order, so a position in this list is not a BasketShape; a
  // choice maps back through basketShapeIndex.
  static const QStringList names{QStringLiteral("RECTANGLE"), QStringLiteral("ROUND"), QStringLiteral("OTHER"),
                                 QStringLiteral("RECTANGLE-RECTANGLE")};
  return names;
}

int basketShapeIndex(const QString &shapeText) {
  // A text not in the list gives indexOf -1, which equals kShapeUnknown.
  return static_cast<int>(basketShapeNames().indexOf(FoldUpper(shapeText.trimmed())));
}

bool isAllowedDriverType(const QString &typeText) {
  static const QStringList prefixes{QStringLiteral("TW"), QStringLiteral("RA"), QStringLiteral("DM"),
                                    QStringLiteral("MI"), QStringLiteral("CO"), QStringLiteral("WO"),
                                    QStringLiteral("AI")};
  // "woofer300" passes as "WO"; a type shorter than two letters never matches.
  return prefixes.contains(typeText.left(2).toUpper());
}

QString driverTypesHelpText() {
  return QStringLiteral("Allowed driver types\r\nTWEETER: Like TWEETER25 = 25mm Dome Tweeter\r\n"
                        "AIRMOTION: Heil Airmotion transformer\r\nDMID: Dome-Midrange Dome tweeter\r\n"
                        "MID: Midrange, MID130 = 130mm Midrange loudspeaker\r\nWOOFER: Woofer, WOOFER300 = "
                        "300mm Woofer\r\nRADIATOR: Radiator driver\r\nCOAXIAL: Coaxial driver\r\nOTHER   : "
                        "Other driver");
}

DriverListClass classifyDriver(const QString &typeText, const QString &name, bool makersRecord) {
  struct Rule {
    const char *part;
    int group;
    int icon;
  };
  static const Rule rules[] = {
      {"AIR", kGroupAirMotion, 6}, {"RADIA", kGroupRadiator, 4}, {"NEW", kGroupNew, 0},     {"WOO", kGroupWoofer, 1},
      {"COA", kGroupCoaxial, 1},   {"MID", kGroupMidrange, 2},   {"TWE", kGroupTweeter, 3},
  };
  const QString type = FoldUpper(typeText);
  DriverListClass result;
  // Every rule is tested with no break, so the last match wins: "MIDTWEETER" takes MID, then TWE,
  // and ends as a tweeter with icon 3.
  for (const Rule &rule : rules)
    if (type.contains(QLatin1String(rule.part)))
      result = {rule.group, rule.icon};
  // Any of MT, HT or TT overrides the rules above with group Other and icon 5.
  for (const char *part : {"MT", "HT", "TT"}) {
    if (type.contains(QLatin1String(part))) {
      result = {kGroupOther, 5};
      break;
    }
  }
  // A name beginning with "#" overrides every match from the type.
  if (name.startsWith(QLatin1Char('#')))
    result = {kGroupNew, 4};
  // For the maker's records, icons 1 to 6 move to their cloud versions 7 to 12, so a woofer's icon
  // 1 becomes 7; icon 0 and the unmatched -1 stay.
  if (makersRecord && result.icon >= 1 && result.icon <= 6)
    result.icon += 6;
  return result;
}

QString driverGroupCaption(int group) {
  switch (group) {
  case kGroupNew:
    return LookupText(QStringLiteral("New"), 721);
  case kGroupWoofer:
    return LookupText(QStringLiteral("Woofer"), 722);
  case kGroupMidrange:
    return LookupText(QStringLiteral("Mid-range"), 723);
  case kGroupTweeter:
    return LookupText(QStringLiteral("Tweeter"), 724);
  case kGroupAirMotion:
    // The only caption not taken from the text catalogue.
    return QStringLiteral("AIRMOTION");
  case kGroupOther:
    return LookupText(QStringLiteral("OTHER"), 725);
  case kGroupRadiator:
    return LookupText(QStringLiteral("RADIATOR"), 726);
  case kGroupCoaxial:
    return LookupText(QStringLiteral("COAXIAL"), 727);
  // An unknown group, including the -1 from classifyDriver, gets the Other caption.
  default:
    return LookupText(QStringLiteral("OTHER"), 725);
  }
}

} // namespace voxtrel
