#pragma once
// How a window prints: ask the print choice, open the chosen output (a
// printer or a PDF file asked for with a save dialog), draw the pages.
//
//   TDruck request = printRequest(caption, {option1, option2, {}}, user, printerSetting);
//   if (!askPrintChoice(this, request)) return;
//   printTo(this, request, title, proposedFileName, [&](PrintJob &job) { return drawMyPages(job, ...); });
#include "print/PrintJob.h"
#include "print/PrintRequest.h"

#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace voxtrel {

// The printer of the run: "Setup" configures it, every printout uses it.
QPrinter &sessionPrinter();

// What the session asks the system and the user; tests replace these.
struct PrintHooks {
  std::function<QStringList()> printers;
  // Shows the choice dialog; fills the request and returns false when cancelled.
  std::function<bool(QWidget *parent, TDruck &request, const QStringList &printers)> choose;
  // The PDF file to write; empty when the user cancelled.
  std::function<QString(QWidget *parent, const QString &proposed)> pdfFile;
};
PrintHooks &printHooks();
// Restores the dialogs and the system's printer list.
void resetPrintHooks();

// Shows the print choice and remembers author and printer for the next print.
// With `nothingChosenQuestion`, choosing no option asks it and shows the
// choice again on Yes. False when cancelled.
bool askPrintChoice(QWidget *parent, TDruck &request, const QString &nothingChosenQuestion = QString());

// Opens the chosen output; for PDF output asks for the file (proposed name in
// the last PDF folder). Null when the user cancelled or the printer cannot be
// prepared ("Printer error").
std::unique_ptr<PrintOutput> openPrintOutput(QWidget *parent, TDruck &request, const QString &title,
                                             const QString &proposedFile);

// The whole print: output, job, pages, finish. False when cancelled or failed
// (after a message).
bool printTo(QWidget *parent, TDruck &request, const QString &title, const QString &proposedFile,
             const std::function<bool(PrintJob &job)> &pages);

} // namespace voxtrel
