#pragma once
// The parameter filter of the driver database: which parts are ticked and
// their values, turned into a bound SQL condition.
#include "cloud/SqlCondition.h"

#include <optional>

namespace voxtrel {

enum class FilterCondition { Equal, Include, Range, YesNo };

struct DriverFilter {
  bool yours = false;
  bool manufacturerActive = false;
  QString manufacturer;
  bool typeActive = false;
  QString type;
  bool family = false; // match the first three letters of the type anywhere
  bool parameterActive = false;
  QString column; // a column of the table
  FilterCondition condition = FilterCondition::Equal;
  QString value1;
  QString value2;
};

// The condition of the ticked parts joined by " and ". A ticked part without
// its value shows its message and gives nullopt, as does a filter with no
// part ticked.
std::optional<SqlCondition> buildFilterCondition(const DriverFilter &filter, const QString &ownUserId);

} // namespace voxtrel
