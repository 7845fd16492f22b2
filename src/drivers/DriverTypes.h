#pragma once
// Driver type families, basket shapes and the list groups that follow from a
// driver's type text.
#include <QString>
#include <QStringList>

namespace voxtrel {

// Basket shape indexes as kept in WandlerParTyp::Form.
enum BasketShape : int {
  kShapeUnknown = -1,
  kShapeRound = 0,
  kShapeRectangle = 1,
  kShapeOther = 2,
  kShapeRectangleRectangle = 3,
};

// "ROUND", "RECTANGLE", "OTHER", "RECTANGLE-RECTANGLE" (index order).
const QStringList &basketShapeNames();
// The shapes in the order the sheet's pick list offers them.
const QStringList &basketShapePickList();
// Index of a shape text (compared after FoldUpper); -1 for anything else.
int basketShapeIndex(const QString &shapeText);

// True when the first two letters of the type (any case) name a family that
// may be saved: TW, RA, DM, MI, CO, WO, AI.
bool isAllowedDriverType(const QString &typeText);
// The text of the "Driver types" help.
QString driverTypesHelpText();

// Groups of the driver list, in display order.
enum DriverGroup : int {
  kGroupNew = 0,
  kGroupWoofer,
  kGroupMidrange,
  kGroupTweeter,
  kGroupAirMotion,
  kGroupOther,
  kGroupRadiator,
  kGroupCoaxial,
  kGroupCount
};

// List icons: 0 question mark, 1 speaker, 2 small speaker, 3 tweeter,
// 4 loudspeaker, 5 loudspeaker 2, 6 air-motion; 7..12 the same six with a
// cloud sign (the maker's records).
inline constexpr int kDriverIconCount = 13;

struct DriverListClass {
  int group = -1; // -1: no group matched
  int icon = -1;
};

// Group and icon of a list entry from its type and name. Matches are tested
// in a fixed order and a later match wins, so a type containing both "MID"
// and "TWE" is a tweeter.
DriverListClass classifyDriver(const QString &typeText, const QString &name, bool makersRecord);

// Caption of a group (text catalogue).
QString driverGroupCaption(int group);

} // namespace voxtrel
