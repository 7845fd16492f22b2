// `voxtrel-cli print driver NAME... [--db FILE] -o OUT.pdf`: the driver data
// sheets, one page per driver.
#include "app/AppState.h"
#include "cli/CliCommand.h"
#include "drivers/DriverStore.h"
#include "print/DriverSheetReport.h"
#include "print/PrintJob.h"
#include "print/cli/PrintCommand.h"

#include <QFileInfo>

#include <vector>

namespace voxtrel::cli {
namespace {

// The shared -o and --author are taken out first. In the rest, --db takes the next word as the
// database file, and any other word starting with "--" is an error. A trailing --db with no value
// is an error too. Everything else is a driver name: "A --db x.db B" gives file x.db and names A
// and B.
int printDriver(const QStringList &arguments) {
  ReportArguments report;
  if (const QString error = takeReportArguments(arguments, report); !error.isEmpty())
    return fail(QStringLiteral("print driver: ") + error);
  QString file;
  QStringList names;
  for (int i = 0; i < report.rest.size(); ++i) {
    if (report.rest[i] == QLatin1String("--db") && i + 1 < report.rest.size())
      file = report.rest[++i];
    else if (report.rest[i].startsWith(QLatin1String("--")))
      return fail(QStringLiteral("print driver: unexpected argument '%1' (see print --help)").arg(report.rest[i]));
    else
      names << report.rest[i];
  }
  if (names.isEmpty())
    return fail(QStringLiteral("print driver: name the driver to print"));
  TLegendeText legend = reportLegend(report);
  // Without --db the driver database of the user's settings is used.
  if (file.isEmpty())
    file = appState().settings.database.driverFile;
  DriverStore store;
  // A missing path or a directory fails here, before the store tries to open it.
  if (!QFileInfo(file).isFile() || !store.open(file))
    return fail(QStringLiteral("print driver: cannot open the driver database ") + file);

  // Every record is looked up before the PDF is started. One unknown name ends the command with no
  // file written.
  std::vector<DriverColumns> records;
  for (const QString &name : names) {
    std::optional<DriverColumns> record = store.recordNamed(name);
    if (!record)
      return fail(QStringLiteral("print driver: driver not found: ") + name);
    records.push_back(std::move(*record));
  }
  const Settings &settings = appState().settings;
  DriverSheetPrint options;
  options.currency = settings.system.currency;
  options.printPrice = settings.database.printPrice;
  options.legend = legend;
  options.legend.Dateiname = QFileInfo(file).fileName();
  // The report title is the names joined by ", ". Each sheet's legend takes its date from the
  // record's "stand" column. A sheet that fails to draw returns false, so writeReport gives exit
  // code 1.
  return writeReport(report.output, names.join(QStringLiteral(", ")), [&](PrintJob &job) {
    for (const DriverColumns &record : records) {
      options.legend.dateiDatum = record.value(QStringLiteral("stand")).toDateTime();
      if (!printDriverSheet(job, record, options))
        return false;
    }
    return true;
  });
}

// Built at static initialization, so the kind exists before main runs. The text after the command
// shape is its one-line description.
const PrintKind kind{"driver", "driver NAME... [--db FILE] -o OUT.pdf   data sheet of each driver, one page each",
                     &printDriver};

} // namespace
} // namespace voxtrel::cli
