#pragma once
// One article of the component database: an inductor, capacitor, resistor or
// enclosure material with its order code, price and value.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace voxtrel {

struct Article {
  qint64 id = 0;
  QString orderId; // the record's name, unique
  QString type;    // "C", "CE", "L", "LK", "R" or "W"
  QString note;    // title / description
  double price = 0;
  QString vendor;
  QString www;
  double rw = 0;    // resistance in ohm (R, L, LK) or thickness in cm (W)
  double l = 0;     // inductance in mH (L, LK)
  double c = 0;     // capacitance in uF (C, CE)
  QDateTime stand;  // last change
  QString userId;   // "0": the maker's record
  QString material; // state mark: "DEL" (trash), "SYNC" or empty
};

inline const QString kMakerUserId = QStringLiteral("0");

// The article types in the order of the sheet's pick list.
const QStringList &articleTypes();
bool isArticleType(const QString &type);

// The value shown in the list's "Value" column: C for capacitors, L for
// inductors, R_W for resistors and materials.
double articleValue(const Article &article);

// List group: 0 "New" (order code starting with "#"), 1 C, 2 CE, 3 L, 4 LK,
// 5 R, 6 W.
int articleGroup(const Article &article);

// Icon: 0 capacitor, 1 coil, 2 resistor, 3 wood, 4 question mark; the maker's
// records use the cloud variants 5..8.
int articleIcon(const Article &article);

} // namespace voxtrel
