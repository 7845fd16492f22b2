/*
 * Prints a project: an overview page first, then the schematics and parts lists of each way's
 * crossover file, then the enclosure's pages. printableProjectPages clears the page bits whose
 * files are missing. printProject runs the sections in that fixed order and stops at the first one
 * that fails. The overview page can run onto further pages through room() and printTextTable, each
 * of which appends " S. " and a page number to the legend's Info. Unreadable crossover or
 * enclosure files are skipped without a failure, so only printer trouble makes the printout false.
 */
#include "print/ProjectReport.h"

#include "base/NumberText.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "construction/GehFile.h"
#include "crossover/FwdFile.h"
#include "print/ConstructionReport.h"
#include "print/CrossoverReport.h"
#include "print/PrintJob.h"
#include "print/ReportPages.h"
#include "project/Project.h"
#include "project/ProjectCosts.h"
#include "project/ProjectWays.h"
#include "project/WayPicture.h"

#include <QFileInfo>

#include <memory>

namespace voxtrel {
namespace {

// Paths on the overview's file lines are shortened to this many characters by reference().
constexpr int kBoxFileLength = 100;
constexpr double kCostTop = 133; // the cost line, below the frame's top
constexpr double kCostTableWidth = 170;
constexpr double kCostTextSize = 3; // the notes fit below a long table
constexpr PrintFont kHeading{Typeface::Sans, Bold, 4};
constexpr PrintFont kLine{Typeface::Sans, Plain, 3};
constexpr double kLineStep = 4.5;
constexpr double kNoteStep = 4;

// An unset file gives an empty string, so the line shows only its label.
QString reference(const QString &file) { return isSet(file) ? ShortenPath(file, kBoxFileLength) : QString(); }

// Moves on to a further page when `height` mm do not fit below y any more.
std::optional<double> room(PrintJob &job, const TLegendeText &legend, double y, double height, int &pageNumber) {
  // A block that fits returns y unchanged. Otherwise a new framed page is begun, and pageNumber is
  // raised first, so the first overflow reads " S. 2". pageNumber is a reference so that later
  // calls keep counting.
  if (y + height <= job.canvas().page().contentBottom())
    return y;
  TLegendeText continued = legend;
  continued.Info += QStringLiteral(" S. ") + QString::number(++pageNumber);
  if (!startReportPage(job, continued))
    return std::nullopt;
  // After a page break the caller continues at the top of the new content area, not at the old y.
  return contentArea(job.canvas().page()).top();
}

bool printOverviewPage(PrintJob &job, const ProjectPrint &print) {
  const ProjectData &data = print.project.data();
  const ProjectOverview overview = projectOverview(data, print.currency);
  TLegendeText legend =
      fileLegend(print.legend, overview.info, LookupText(QStringLiteral("Project overview"), 495), data.ProjektDatei);
  if (!startReportPage(job, legend))
    return false;
  PageCanvas &canvas = job.canvas();
  const Seitenparameter &page = canvas.page();
  const double x = page.xstart;
  canvas.text(x + 2, page.ystart + 1, overview.heading, kHeading);
  double y = page.ystart + 5;
  for (const QString &line : overview.wayLines) {
    canvas.text(x + 2, y, line, kLine);
    y += kLineStep;
  }
  // The front of the box with its ways fills the room above the costs.
  const double pictureTop = y + 3, pictureBottom = page.ystart + kCostTop - 3;
  // The picture is drawn only when more than 20 mm are left. std::max gives it at least one way
  // even when wayCount is 0 or negative.
  if (pictureBottom - pictureTop > 20)
    paintWayPicture(canvas.painter(), canvas.deviceRect(x + 5, pictureTop, page.xende - 10, pictureBottom - pictureTop),
                    std::max(1, data.wayCount));

  canvas.text(x + 4, page.ystart + kCostTop, overview.costLine, kHeading);
  y = page.ystart + kCostTop + 6;
  // fittedTextTable takes the first row as the header, so a single row would be a header with
  // nothing under it; the table is then left out.
  if (overview.costs.size() > 1) {
    // Stretch column 0 takes the spare characters, so the cost table spans the full 170 mm.
    const TextTable table = fittedTextTable(overview.costs, canvas, kCostTableWidth, 0, kCostTextSize);
    const std::optional<double> below = printTextTable(job, legend, x + 4, y, table, kCostTextSize);
    if (!below)
      return false;
    // A 4 mm gap is left below the table's frame before the file lines.
    y = *below + 4;
  }
  int pageNumber = 1;
  // Each line checks the room for itself, so the enclosure line can stay on this page while the
  // measurement line moves to the next.
  for (const QString &line : {overview.enclosureLine, overview.measurementLine}) {
    const std::optional<double> at = room(job, legend, y, kLineStep, pageNumber);
    if (!at)
      return false;
    job.canvas().text(x + 4, *at, line, kLine);
    y = *at + kLineStep;
  }
  // The notes are kept together: 6 mm for the heading plus 4 mm per note, for example 46 mm for 10
  // notes. When the whole block does not fit, it moves to a new page.
  const std::optional<double> notesAt =
      room(job, legend, y + 2, 6 + kNoteStep * double(overview.notes.size()), pageNumber);
  if (!notesAt)
    return false;
  y = *notesAt;
  job.canvas().text(x + 4, y, overview.notesHeading, {Typeface::Sans, Bold | Underline, 4});
  y += 6;
  for (const QString &line : overview.notes) {
    job.canvas().text(x + 4, y, line, kLine);
    y += kNoteStep;
  }
  return true;
}

// The crossover files of the ways that exist.
QStringList crossoverFiles(const Project &project) {
  QStringList files;
  // A way counts only when its crossover field is set and the resolved path is an existing file;
  // other ways are dropped without a message.
  for (int n = 1; n <= kProjectWays; ++n)
    if (isSet(project.data().way(n).FWDatei) && QFileInfo(project.crossoverPath(n)).isFile())
      files << project.crossoverPath(n);
  return files;
}

bool hasEnclosureFile(const Project &project) {
  return isSet(project.data().enclosureFile) && QFileInfo(project.enclosurePath()).isFile();
}

bool printCrossoverFiles(PrintJob &job, const ProjectPrint &print, unsigned crossoverPages) {
  for (const QString &path : crossoverFiles(print.project)) {
    // Each file gets a fresh design. A file that cannot be read is skipped rather than failing the
    // printout.
    auto design = std::make_unique<CrossoverDesign>();
    if (!ReadFwdFile(path, *design))
      continue;
    // No channel store is passed, so these pages have no simulation. crossoverPages picks the
    // schematic pass or the parts-list pass, and each pass runs over every file.
    if (!printCrossover(job, {*design, path, print.digits, print.currency, print.legend, nullptr}, crossoverPages))
      return false;
  }
  return true;
}

bool printEnclosure(PrintJob &job, const ProjectPrint &print) {
  // A missing or unreadable enclosure file returns true, so it does not fail the rest of the
  // printout.
  if (!hasEnclosureFile(print.project))
    return true;
  const QString path = print.project.enclosurePath();
  auto model = std::make_unique<ConstructionModel>();
  if (GehFileOPen(path, *model) != GehReadResult::Read)
    return true;
  // All three construction pages are printed; there is no choice among them here.
  return printConstruction(job, {*model, path, print.printDivisor, print.legend},
                           ConstructionPages::Front | ConstructionPages::Rear | ConstructionPages::Bom);
}

} // namespace

ProjectOverview projectOverview(const ProjectData &data, const QString &currency) {
  ProjectOverview page;
  // kNotSet stands in the title when the project has no file name.
  const QString name = data.ProjektDatei.isEmpty() ? kNotSet : QFileInfo(data.ProjektDatei).fileName();
  page.info = LookupText(QStringLiteral("Project: "), 8802) + name;
  page.heading = LookupText(QStringLiteral("Driver | Enclosure | X-Over "), 1733);
  page.wayLines = overviewWayLines(data);
  page.costLine =
      LookupText(QStringLiteral("Project cost: "), 496) + FormatFixed(2, costTotal(data)) + QLatin1Char(' ') + currency;
  for (const CostRow &row : data.costs)
    page.costs << QStringList{row.text, row.amount, row.total};
  page.enclosureLine = LookupText(QStringLiteral("Enclosure file: "), 497) + reference(data.enclosureFile);
  page.measurementLine = LookupText(QStringLiteral("Measuring file: "), 498) + reference(data.measurementFile);
  page.notesHeading = LookupText(QStringLiteral("Project notes"), 499);
  for (const QString &line : data.notes) {
    // Notes stop at the first empty line or at kProjectNoteLines lines, whichever comes first;
    // lines after a blank one are never printed.
    if (line.isEmpty() || page.notes.size() == kProjectNoteLines)
      break;
    page.notes << line;
  }
  return page;
}

unsigned printableProjectPages(const Project &project, unsigned pages) {
  // Schematics and parts lists come from the same files, so both bits are cleared together when no
  // crossover file exists.
  if (crossoverFiles(project).isEmpty())
    pages &= ~(ProjectPages::Crossovers | ProjectPages::PartsLists);
  if (!hasEnclosureFile(project))
    pages &= ~ProjectPages::Enclosure;
  return pages;
}

bool printProject(PrintJob &job, const ProjectPrint &print, unsigned pages) {
  // Each section runs only when its bit is set. The first failure returns false, and the later
  // sections are not started.
  if ((pages & ProjectPages::Overview) && !printOverviewPage(job, print))
    return false;
  if ((pages & ProjectPages::Crossovers) && !printCrossoverFiles(job, print, CrossoverPages::Schematic))
    return false;
  if ((pages & ProjectPages::PartsLists) && !printCrossoverFiles(job, print, CrossoverPages::PartsList))
    return false;
  if ((pages & ProjectPages::Enclosure) && !printEnclosure(job, print))
    return false;
  return true;
}

} // namespace voxtrel
