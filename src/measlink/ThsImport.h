#pragma once
// Where the fields of the measurement program's T-S reply belong in the
// driver parameter sheet.
#include "drivers/DriverSheet.h"

#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace voxtrel {

// Rows of the driver parameter sheet that the fields of the T-S reply fill,
// in reply order.
inline constexpr std::array<int, 12> kThsSheetRows{
    DriverSheet::Vas, DriverSheet::Qts, DriverSheet::Qes, DriverSheet::Qms, DriverSheet::Fs, DriverSheet::Nref,
    DriverSheet::Bl,  DriverSheet::Cms, DriverSheet::Mms, DriverSheet::Spl, DriverSheet::Sd, DriverSheet::Re};

using SheetRowValue = std::pair<int, QString>; // sheet row (1-based), value text

// Longest T-S field: no number needs more.
inline constexpr qsizetype kMaxThsFieldChars = 64;

// The sheet rows and values of a T-S reply; an empty list when the reply
// holds no T-S data (empty, a first field that is 0 or not a number, or a
// field longer than kMaxThsFieldChars).
std::vector<SheetRowValue> thsSheetValues(const QStringList &fields);

} // namespace voxtrel
