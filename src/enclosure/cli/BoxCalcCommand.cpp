#include "enclosure/cli/BoxCalc.h"

#include "cli/CliCommand.h"

namespace voxtrel::cli {

int runBoxCalc(const QStringList &) { return fail(QStringLiteral("box calc: not available yet")); }

} // namespace voxtrel::cli
