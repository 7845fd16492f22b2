#pragma once
// The files beside the program that belong to each enclosure page: the list
// of simulation modes and the sketch of the box.
#include "enclosure/EnclosureCalculatorFields.h"

#include <QStringList>

namespace voxtrel {

// "_GES.def", "_BAS.def", "_PAS.def" or their German variants.
QString modeListFileName(EnclosurePage page, bool german);

// One mode name a line. A missing file gives the single mode "n/a"; a file
// that cannot be read shows a message and gives "n/a" too.
QStringList LoadModeList(const QString &folder, EnclosurePage page, bool german);

// Path of the page's sketch in `folder`, or empty when there is none.
QString pageSketchPath(const QString &folder, EnclosurePage page);

} // namespace voxtrel
