#pragma once
// What the project takes from the program's settings.
#include <QString>

namespace voxtrel {

struct ProjectContext {
  QString projectFolder;   // default folder of project files
  QString enclosureFolder; // default folder of enclosure files (".geh")
  QString crossoverFolder; // default folder of crossover files (".fwd")
  QString currency = QStringLiteral("EUR");
  int defaultWays = 2; // number of ways of a new project
};

} // namespace voxtrel
