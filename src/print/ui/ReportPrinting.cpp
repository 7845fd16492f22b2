/*
 * Implements the Print command of the crossover editor, the construction editor and the project
 * window on top of the shared print session. Each builds a TDruck with three captioned options and
 * asks the choice, with a question when nothing is selected. It then passes its report function to
 * printTo, with a PDF name proposed from the window's file. While the pages are drawn,
 * PrintingCaption replaces the top window's title. For PDF output, the crossover print diverts a
 * requested parts list to a CSV file through a save dialog that tests can replace.
 */
#include "print/ui/ReportPrinting.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "crossover/CrossoverFiles.h"
#include "print/ConstructionReport.h"
#include "print/CrossoverReport.h"
#include "print/ProjectReport.h"
#include "print/ui/PrintSession.h"
#include "project/Project.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace voxtrel {
namespace {

// While the pages are drawn the window's caption says so.
class PrintingCaption {
public:
  // This works on the top-level window; with no parent it does nothing. The destructor restores
  // the saved title on every way out of the scope. Copying is deleted so the restore happens once.
  explicit PrintingCaption(QWidget *parent) : window_(parent ? parent->window() : nullptr) {
    if (!window_)
      return;
    caption_ = window_->windowTitle();
    window_->setWindowTitle(LookupText(QStringLiteral("Print ongoing! Please wait..."), 261));
  }
  ~PrintingCaption() {
    if (window_)
      window_->setWindowTitle(caption_);
  }
  PrintingCaption(const PrintingCaption &) = delete;
  PrintingCaption &operator=(const PrintingCaption &) = delete;

private:
  QWidget *window_;
  QString caption_;
};

// Starts from the program legend with the home address, then adds the author and the PDF flag from
// the chosen request.
TLegendeText signedLegend(const TDruck &request, const SystemSettings &settings) {
  TLegendeText legend = programLegend(settings.homeAddress);
  legend.Name = request.Name;
  legend.pdfAusgabe = request.boPDFAusgabe;
  return legend;
}

// Only the last suffix is dropped: "box.v2.geh" gives "box.v2.pdf". An empty name or "?" gives the
// fallback, e.g. "crossover.pdf".
QString pdfName(const QString &file, const QString &fallback) {
  const QString base = QFileInfo(file).completeBaseName();
  return (base.isEmpty() || base == QLatin1String("?") ? fallback : base) + QStringLiteral(".pdf");
}

// The default for partsListCsvDialog, a system save dialog filtered to CSV.
QString systemCsvDialog(QWidget *parent, const QString &proposed) {
  return QFileDialog::getSaveFileName(parent, LookupText(QStringLiteral("Save part list as CSV"), 9007), proposed,
                                      QStringLiteral("CSV (*.csv)"));
}

// A PDF takes no parts list: it may go into a CSV file instead.
void offerPartsListCsv(QWidget *parent, const CrossoverDesign &design, const QString &file) {
  // Declining shows the warning that the parts list cannot go into the PDF. Accepting proposes a
  // .csv beside the crossover file, or "partlist.csv" when the design has no file. A failed write
  // is shown as an error.
  if (askQuestion(LookupText(
          QStringLiteral("The part list cannot go into the PDF file. Save it as a CSV file instead?"), 9006)) !=
      Answer::Yes) {
    showWarning(LookupText(QStringLiteral("Output PDF BOM not possible!"), 9005));
    return;
  }
  const QFileInfo info(file);
  const QString proposed = hasFile(file) ? info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".csv"))
                                         : QStringLiteral("partlist.csv");
  const QString path = partsListCsvDialog()(parent, proposed);
  if (path.isEmpty())
    return;
  const QString problem = writeFileSafely(path, partsListCsv(design.grid));
  if (!problem.isEmpty())
    ShowErrorBox(problem);
}

} // namespace

// Returned by reference so tests can assign a dialog of their own; it starts as the system dialog.
std::function<QString(QWidget *, const QString &)> &partsListCsvDialog() {
  static std::function<QString(QWidget *, const QString &)> dialog = systemCsvDialog;
  return dialog;
}

void printCrossoverEditor(QWidget *parent, const CrossoverDesign &design, const QString &file,
                          const ChannelStore &channels, const ValueDigits &digits, const SystemSettings &settings) {
  TDruck request = printRequest(LookupText(QStringLiteral("Print crossover"), 9003),
                                {schematicPageName(), partsListPageName(), simulationPageName()}, settings.userName,
                                settings.printerIndex);
  if (!askPrintChoice(
          parent, request,
          LookupText(
              QStringLiteral("No printer or print option selected (schematic, BOM,...)! Return to the printer screen?"),
              9004)))
    return;
  // For PDF output the parts-list bit is cleared and the CSV is offered before the PDF is asked
  // for. If only the parts list was chosen, nothing else is printed.
  unsigned pages = request.Wahl;
  if (request.boPDFAusgabe && (pages & CrossoverPages::PartsList)) {
    pages &= ~CrossoverPages::PartsList;
    offerPartsListCsv(parent, design, file);
  }
  if (pages == 0)
    return;
  const CrossoverPrint print{design, file, digits, settings.currency, signedLegend(request, settings), &channels};
  // The caption changes inside the callback, so it shows only after the output is open, once the
  // save dialog is gone.
  printTo(parent, request, editorCaption(file), pdfName(file, QStringLiteral("crossover")), [&](PrintJob &job) {
    PrintingCaption caption(parent);
    return printCrossover(job, print, pages);
  });
}

void printConstructionEditor(QWidget *parent, const ConstructionModel &model, const QString &file, float printDivisor,
                             const SystemSettings &settings) {
  TDruck request = printRequest(LookupText(QStringLiteral("Print \"loudspeaker box enclosure\""), 1478),
                                {LookupText(QStringLiteral("Front"), 1476), LookupText(QStringLiteral("Rear"), 1501),
                                 LookupText(QStringLiteral("Part list (BOM)"), 1477)},
                                settings.userName, settings.printerIndex);
  if (!askPrintChoice(
          parent, request,
          LookupText(QStringLiteral("No printer or print option selected! Return to the printer screen?"), 421)))
    return;
  const ConstructionPrint print{model, file, printDivisor, signedLegend(request, settings)};
  printTo(parent, request, LookupText(QStringLiteral("Enclosure designer"), 1474),
          pdfName(file, QStringLiteral("enclosure")), [&](PrintJob &job) {
            PrintingCaption caption(parent);
            // The construction print passes the chosen options unchanged; its parts list has no
            // PDF restriction here.
            return printConstruction(job, print, request.Wahl);
          });
}

void printProjectWindow(QWidget *parent, const Project &project, const ValueDigits &digits, float printDivisor,
                        const SystemSettings &settings) {
  TDruck request =
      printRequest(LookupText(QStringLiteral("Print project"), 434),
                   {LookupText(QStringLiteral("Project overview"), 431), LookupText(QStringLiteral("Crossover"), 432),
                    LookupText(QStringLiteral("Enclosure"), 433)},
                   settings.userName, settings.printerIndex);
  if (!askPrintChoice(
          parent, request,
          LookupText(QStringLiteral("No printer or print output selected! Return to the printer screen?"), 421)))
    return;
  // The choice is reduced to the pages this project can print. A choice that leaves nothing ends
  // with a message.
  unsigned pages = printableProjectPages(project, request.Wahl);
  if (pages == 0) {
    showInformation(LookupText(QStringLiteral("The project has no crossover or enclosure file to print."), 9008));
    return;
  }
  // The parts-list question comes only when crossover pages are printed; Yes adds the PartsLists
  // bit.
  if ((pages & ProjectPages::Crossovers) &&
      askQuestion(LookupText(QStringLiteral("Print part list?"), 422)) == Answer::Yes)
    pages |= ProjectPages::PartsLists;
  const ProjectPrint print{project, settings.currency, digits, printDivisor, signedLegend(request, settings)};
  const QString title = projectOverview(project.data(), settings.currency).info;
  // "Printing finished" appears only when printTo reports success.
  if (printTo(parent, request, title, pdfName(project.data().ProjektDatei, QStringLiteral("project")),
              [&](PrintJob &job) {
                PrintingCaption caption(parent);
                return printProject(job, print, pages);
              }))
    showInformation(LookupText(QStringLiteral("Printing finished. Press \"Ok\""), 423));
}

} // namespace voxtrel
