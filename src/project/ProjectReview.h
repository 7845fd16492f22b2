#pragma once
// The project review ("Review"): what is missing for each way and for the box.
#include "project/ProjectData.h"

#include <QStringList>

namespace voxtrel {

// The findings as note lines, "Project review result: No issues found."
// when there are none. Radiators are not asked for qes, qts, Re, a volume
// or a crossover; tweeters, dome midranges and air-motion drivers not for a
// volume.
QStringList reviewProject(const ProjectData &data);

} // namespace voxtrel
