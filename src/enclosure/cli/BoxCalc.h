#pragma once
#include <QStringList>

namespace voxtrel::cli {

// `voxtrel-cli box calc ...`: the enclosure calculator's formulas.
int runBoxCalc(const QStringList &arguments);

} // namespace voxtrel::cli
