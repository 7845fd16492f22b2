#pragma once
// T-S results of the measurement program into the driver parameter sheet.
#include "measlink/Pw5Link.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace voxtrel {

// Rows of the driver parameter sheet that the fields of the T-S reply fill,
// in reply order: Vas, Qts, Qes, Qms, fs, Nref, BL, Cms, Mms, SPL, SD, Re.
inline constexpr std::array<int, 12> kThsSheetRows{12, 13, 15, 14, 11, 20, 19, 17, 18, 9, 22, 26};

using SheetRowValue = std::pair<int, QString>; // sheet row (1-based), value text

// The sheet rows and values of a T-S reply; an empty list when the reply
// holds no T-S data (empty, or a first field that is 0 or not a number).
std::vector<SheetRowValue> thsSheetValues(const QStringList &fields);

// The driver database's "Get T-S data": asks whether to import, fetches the
// T-S reply and writes it row by row through `setRow`, reporting the result.
// True when rows were written.
bool importTsIntoSheet(const Pw5Link &link, const std::function<void(int row, const QString &value)> &setRow);

} // namespace voxtrel
