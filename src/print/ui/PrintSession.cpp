/*
 * Runs a window's print from start to end. askPrintChoice shows the dialog through replaceable
 * hooks and remembers each accepted choice. openPrintOutput turns the request into either a PDF
 * file output or the one session printer. printTo then draws the pages into a PrintJob on that
 * output and finishes the job, or abandons it on failure. The hooks and the printer are
 * function-local statics shared by every print of the run; tests change the hooks through
 * printHooks() and restore them with resetPrintHooks().
 */
#include "print/ui/PrintSession.h"

#include "base/Paths.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/BusyCursor.h"
#include "print/ui/PrintChoiceDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace voxtrel {
namespace {

// Lets the session printer serve as a PrintOutput. finish() reports "Printer error" only when the
// printer ended in its error state, otherwise an empty text.
class PrinterOutput : public PrintOutput {
public:
  explicit PrinterOutput(QPrinter &printer) : printer_(printer) {}
  QPagedPaintDevice &device() override { return printer_; }
  QString finish() override {
    return printer_.printerState() == QPrinter::Error ? LookupText(QStringLiteral("Printer error"), 435) : QString();
  }

private:
  QPrinter &printer_;
};

PrintHooks systemHooks() {
  PrintHooks hooks;
  hooks.printers = [] { return QPrinterInfo::availablePrinterNames(); };
  // The dialog runs modally. The request is overwritten even on cancel, and its Abbruch tells the
  // caller which case happened.
  hooks.choose = [](QWidget *parent, TDruck &request, const QStringList &printers) {
    PrintChoiceDialog dialog(request, printers, parent);
    dialog.exec();
    request = dialog.result();
    return !request.Abbruch;
  };
  hooks.pdfFile = [](QWidget *parent, const QString &proposed) {
    return QFileDialog::getSaveFileName(parent, LookupText(QStringLiteral("Save PDF"), 8911), proposed,
                                        QStringLiteral("PDF (*.pdf)"));
  };
  return hooks;
}

} // namespace

QPrinter &sessionPrinter() {
  // A single high-resolution printer for the run, so settings made with Setup carry over to later
  // prints.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

PrintHooks &printHooks() {
  static PrintHooks hooks = systemHooks();
  return hooks;
}

void resetPrintHooks() { printHooks() = systemHooks(); }

bool askPrintChoice(QWidget *parent, TDruck &request, const QString &nothingChosenQuestion) {
  const QStringList printers = printHooks().printers();
  // Every accepted choice is remembered, even one that leads to the question. With no option
  // chosen and a question given, Yes shows the dialog again starting from the last choice. No
  // cancels and sets Abbruch.
  while (true) {
    request.Abbruch = !printHooks().choose(parent, request, printers);
    if (request.Abbruch)
      return false;
    rememberPrint(request);
    if (request.Wahl != 0 || nothingChosenQuestion.isEmpty())
      return true;
    if (askQuestion(nothingChosenQuestion, Buttons::YesNo) != Answer::Yes) {
      request.Abbruch = true;
      return false;
    }
  }
}

std::unique_ptr<PrintOutput> openPrintOutput(QWidget *parent, TDruck &request, const QString &title,
                                             const QString &proposedFile) {
  const QStringList printers = printHooks().printers();
  // Without printers, PDF output is forced even if the request asked for a printer. The flag is
  // written back so later steps see it.
  if (request.boPDFAusgabe || printers.isEmpty()) {
    request.boPDFAusgabe = true;
    RememberedPrint &last = rememberedPrint();
    // The proposed file lies in this run's last PDF folder, or the documents folder the first
    // time. The folder is remembered only after a file was chosen.
    const QString folder = last.pdfFolder.isEmpty() ? documentsFolder() : last.pdfFolder;
    const QString path = printHooks().pdfFile(parent, QDir(folder).filePath(proposedFile));
    if (path.isEmpty())
      return nullptr;
    last.pdfFolder = QFileInfo(path).absolutePath();
    request.pdfDatei = path;
    return std::make_unique<PdfOutput>(path, title);
  }
  QPrinter &printer = sessionPrinter();
  printer.setOutputFormat(QPrinter::NativeFormat);
  // A DrIndex outside the list falls back to the first printer.
  printer.setPrinterName(
      printers.value(request.DrIndex >= 0 && request.DrIndex < printers.size() ? request.DrIndex : 0));
  printer.setDocName(title);
  // With full-page mode, painting starts at the paper's corner instead of inside the printer's
  // margins.
  printer.setFullPage(true);
  if (!printer.isValid()) {
    ShowErrorBox(LookupText(QStringLiteral("Printer error"), 435));
    return nullptr;
  }
  return std::make_unique<PrinterOutput>(printer);
}

bool printTo(QWidget *parent, TDruck &request, const QString &title, const QString &proposedFile,
             const std::function<bool(PrintJob &job)> &pages) {
  const std::unique_ptr<PrintOutput> output = openPrintOutput(parent, request, title, proposedFile);
  if (!output)
    return false;
  // The busy cursor stays until the job is finished or abandoned. A job that did not start, or
  // pages that fail, abandon the output.
  BusyCursor busy;
  PrintJob job(*output);
  if (!job.isActive() || !pages(job)) {
    job.abandon();
    return false;
  }
  return job.finish();
}

} // namespace voxtrel
