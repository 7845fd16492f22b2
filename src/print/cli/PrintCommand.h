#pragma once
// `voxtrel-cli print KIND ... -o OUT.pdf`: the printed reports as PDF files,
// the same pages the windows print. A report adds its kind with one line in
// a file of this folder:
//
//   static const PrintKind kind{"driver", "driver NAME --db FILE -o OUT.pdf", &printDriver};
//
// and draws its pages with writeReport().
#include "print/PageFrame.h"

#include <QStringList>

#include <functional>

namespace voxtrel {
class PrintJob;
}

namespace voxtrel::cli {

using PrintKindFunction = std::function<int(const QStringList &arguments)>;

struct PrintKind {
  PrintKind(const char *name, const char *usage, PrintKindFunction run);
};

// What every report takes: the PDF file (-o) and the author (--author).
struct ReportArguments {
  QString output;
  QString author;
  QStringList rest; // the report's own arguments, in order
};

// Takes -o and --author out of the arguments; an error message when -o is
// missing or does not name a .pdf file.
QString takeReportArguments(const QStringList &arguments, ReportArguments &out);

// The title block every page of a command-line report carries (author, the
// maker's address of the user's settings).
TLegendeText reportLegend(const ReportArguments &arguments);

// Draws the pages into the PDF file; the exit code: 0, or 1 after a message
// when the file could not be written (nothing is left behind then).
int writeReport(const QString &output, const QString &title, const std::function<bool(PrintJob &job)> &pages);

} // namespace voxtrel::cli
