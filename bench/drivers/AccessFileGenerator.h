#pragma once
// Large Access files for the import benchmark. mdbtools can read but not
// grow an Access file, so the generator copies the raw rows of a small
// file's table into new data pages appended to a copy of that file, and
// points the table's page map at them.
#include <QString>

namespace voxtrel::bench {

// Writes `target`: `source` with the table's rows repeated until it holds
// `rows` rows. False when the source cannot be read that way.
bool writeRepeatedAccessTable(const QString &source, const QString &table, int rows, const QString &target);

} // namespace voxtrel::bench
