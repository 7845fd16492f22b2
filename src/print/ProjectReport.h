#pragma once
// The project printout: the overview page (ways, cost table, the box's files,
// notes), the crossovers of the ways and the enclosure.
#include "crossover/SchematicRenderer.h"
#include "print/PageFrame.h"
#include "project/ProjectData.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace voxtrel {

class PrintJob;
class Project;

struct ProjectOverview {
  QString info;             // "Project: " + the project file's name (the job's and the title block's)
  QString heading;          // "Driver | Enclosure | X-Over "
  QStringList wayLines;     // designation | volume | crossover file
  QString costLine;         // "Project cost: " + total + currency
  QList<QStringList> costs; // the cost table, its header first
  QString enclosureLine;    // "Enclosure file: " + file
  QString measurementLine;  // "Measuring file: " + file
  QString notesHeading;     // "Project notes"
  QStringList notes;        // up to the first empty line, at most 10
};

ProjectOverview projectOverview(const ProjectData &data, const QString &currency);

// What a project printout holds, as bits: the first three in the order the
// print choice offers them, the parts lists after their own question.
namespace ProjectPages {
inline constexpr unsigned Overview = 1;
inline constexpr unsigned Crossovers = 2; // the schematic of every way's crossover file
inline constexpr unsigned Enclosure = 4;  // front and rear views and the bill of materials
inline constexpr unsigned PartsLists = 8; // the parts list of every way's crossover file
} // namespace ProjectPages

struct ProjectPrint {
  const Project &project;
  QString currency;
  ValueDigits digits;     // of the crossover editor
  float printDivisor = 4; // "Druck-Div" of the construction editor
  TLegendeText legend;    // author and program of the title blocks
};

// The chosen pages that have something to print: crossovers only when a
// way's crossover file exists, the enclosure only when its file exists.
unsigned printableProjectPages(const Project &project, unsigned pages);

// The chosen pages, in the order overview, schematics, parts lists,
// enclosure. Crossover files and the enclosure file that do not exist print
// nothing. False after a message when the printer failed.
bool printProject(PrintJob &job, const ProjectPrint &print, unsigned pages);

} // namespace voxtrel
