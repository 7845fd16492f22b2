#pragma once
// The cost table of a project: the stored cost of each way's crossover, the
// enclosure's cost and each driver's price, followed by the rows the user
// added. Amounts are texts with 2 decimals in the user's locale.
#include "project/ProjectContext.h"
#include "project/ProjectData.h"

#include <QDate>

#include <functional>
#include <optional>

namespace voxtrel {

class DriverStore;

inline constexpr int kMaxCostRows = 20; // rows the user may extend the table to
inline constexpr int kMaxKeptUserRows = 50;

struct CostSources {
  ProjectContext context;
  DriverStore *drivers = nullptr;
  QDate today = QDate::currentDate();
};

// `Kostenberechnung`: rebuilds the table and keeps the rows after "Driver
// total" (text and total). Every missing file or unreadable cost is reported
// and counts 0.
void Kostenberechnung(ProjectData &data, const CostSources &sources);

// The row "Driver total" (the last one the calculation writes); 0 when the
// table was not calculated.
int lastCalculatedRow(const ProjectData &data);

// "Insert": an empty user row, at most 20 rows; false after the message.
bool insertCostRow(ProjectData &data);
// "Remove": asks, then removes the last row when it is a user row.
bool removeCostRow(ProjectData &data);

// The sum of the totals of rows 1 to the last (unreadable cells count 0).
float costTotal(const ProjectData &data);
// "Total for a single loudspeaker box " + total + " " + currency.
QString costTotalText(const ProjectData &data, const QString &currency);

// A cost as the crossover and enclosure files store it: nullopt when it is no
// number; `complete` is false when its calculation was marked "<Issue>".
struct StoredCost {
  std::optional<float> value;
  bool complete = true;
};
StoredCost parseStoredCost(const QString &text);

// The enclosure cost stored in an enclosure file; nullopt when the file
// cannot be read.
std::optional<QString> readEnclosureCostText(const QString &path);

} // namespace voxtrel
