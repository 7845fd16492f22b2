#pragma once
// The measurement program as the settings name it.
#include <QString>

namespace voxtrel {

// The program from the setting "MessSoftware" (`setting`), else from the
// measurement program's own installation record; empty when neither names an
// existing file.
QString configuredMeasurementProgram(const QString &setting);

} // namespace voxtrel
