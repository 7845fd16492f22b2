/*
 * Dispatches `print KIND`. Each PrintKind object adds its name, usage text and function to one
 * static map while the program starts. runPrint looks up the first argument and hands the
 * remaining ones to that function. The kinds share three helpers: takeReportArguments pulls out -o
 * and --author, reportLegend builds the title block from the user settings, and writeReport runs a
 * kind's page callback into a PDF job, abandoning the job on any failure.
 */
#include "print/cli/PrintCommand.h"

#include "app/AppState.h"
#include "cli/CliCommand.h"
#include "cli/CommandArguments.h"
#include "cli/UserSettings.h"
#include "print/PrintJob.h"
#include "print/PrintRequest.h"

#include <cstdio>
#include <map>

namespace voxtrel::cli {
namespace {

struct Kind {
  QString usage;
  PrintKindFunction run;
};

std::map<QString, Kind> &kinds() {
  // A function-local static is built on first use, so PrintKind objects in other files can
  // register whatever order their files initialise in.
  static std::map<QString, Kind> all;
  return all;
}

void printUsage() {
  std::printf("Usage: voxtrel-cli print KIND ... -o OUT.pdf [--author NAME]\n"
              "  writes the pages the workbench prints into a PDF file (A4); the file is\n"
              "  written whole or not at all. Kinds:\n");
  // std::map keeps the kinds sorted by name in the help text.
  for (const auto &[name, kind] : kinds())
    std::printf("    print %s\n", qPrintable(kind.usage));
}

int runPrint(const QStringList &arguments) {
  const QString name = arguments.value(0);
  if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
    printUsage();
    return 0;
  }
  const auto kind = kinds().find(name);
  if (kind == kinds().end()) {
    QStringList names;
    for (const auto &entry : kinds())
      names << entry.first;
    // An unknown or missing kind is reported with the list of known names.
    return failSubcommand(QStringLiteral("print"), name, names);
  }
  return kind->second.run(arguments.mid(1));
}

const Registration reg{"print", "printed reports as PDF files", &runPrint, true, true};

} // namespace

PrintKind::PrintKind(const char *name, const char *usage, PrintKindFunction run) {
  // A second kind with the same name replaces the first.
  kinds()[QString::fromUtf8(name)] = {QString::fromUtf8(usage), std::move(run)};
}

QString takeReportArguments(const QStringList &arguments, ReportArguments &out) {
  for (int i = 0; i < arguments.size(); ++i) {
    const QString &arg = arguments[i];
    // -o or --author as the last word, with no value after it, falls into rest like any other
    // word. A repeated -o keeps the last value.
    const bool hasValue = i + 1 < arguments.size();
    if (arg == QLatin1String("-o") && hasValue)
      out.output = arguments[++i];
    else if (arg == QLatin1String("--author") && hasValue)
      out.author = arguments[++i].left(kAuthorLength);
    else
      out.rest << arg;
  }
  if (out.output.isEmpty())
    return QStringLiteral("no output file given (-o OUT.pdf)");
  // The .pdf check ignores case, so "OUT.PDF" is accepted.
  if (!out.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    return QStringLiteral("the output file must end in .pdf: %1").arg(out.output);
  return {};
}

TLegendeText reportLegend(const ReportArguments &arguments) {
  // The settings are loaded before any appState setting is read.
  loadUserSettings();
  TLegendeText legend = programLegend(appState().settings.system.homeAddress);
  // The author is cut to kAuthorLength whether it comes from --author or from the settings.
  legend.Name = arguments.author.isEmpty() ? appState().settings.system.userName.left(kAuthorLength) : arguments.author;
  legend.pdfAusgabe = true;
  return legend;
}

int writeReport(const QString &output, const QString &title, const std::function<bool(PrintJob &job)> &pages) {
  PdfOutput pdf(output, title);
  PrintJob job(pdf);
  // A job that never became active, or pages that returned false, is abandoned so that no partial
  // file is left.
  if (!job.isActive() || !pages(job)) {
    job.abandon();
    return failOutput(QStringLiteral("print: %1 was not written").arg(output));
  }
  // A failed finish is reported the same way. Success returns 0.
  return job.finish() ? 0 : failOutput(QStringLiteral("print: %1 was not written").arg(output));
}

} // namespace voxtrel::cli
