#pragma once
// The settings of the program, held as plain typed values. They are read once
// at start (readconfig) and written once at exit (saveconfig); in between the
// modules read and change these values directly. Each subsystem owns the
// struct of its section; Config knows their keys.
#include "base/RecentFiles.h"
#include "base/SystemSettings.h"
#include "cloud/CloudSettings.h"
#include "construction/ConstructionSettings.h"
#include "crossover/CrossoverEditorSettings.h"
#include "drivers/DatabaseSettings.h"
#include "enclosure/CalculatorSettings.h"
#include "eq/EqSettings.h"
#include "project/ProjectSettings.h"

namespace voxtrel {

struct Settings {
  SystemSettings system;
  DatabaseSettings database;
  ProjectSettings project;
  ConstructionSettings construction;
  CrossoverEditorSettings crossover;
  CalculatorSettings calculator;
  EqSettings eq;
  CloudSettings cloud;
  RecentFileSettings recent;
};

} // namespace voxtrel
