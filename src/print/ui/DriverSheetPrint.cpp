/*
 * Prints one data sheet per driver selected in the database window. The names are checked first,
 * then the print choice is asked, then a confirmation if there are several. The matching records
 * are read from the store, and each becomes one page through printTo. Names without a record are
 * dropped silently; an error appears only when none is left. A progress dialog counts the sheets
 * drawn, and after a successful print of several sheets their number is reported.
 */
#include "print/ui/DriverSheetPrint.h"

#include "app/AppState.h"
#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "drivers/DriverStore.h"
#include "print/DriverSheetReport.h"
#include "print/ui/PrintSession.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include <vector>

namespace voxtrel {
namespace {

// The result keeps the order of the names and holds only those the store finds.
std::vector<DriverColumns> storedRecords(DriverStore &store, const QStringList &names) {
  std::vector<DriverColumns> records;
  for (const QString &name : names)
    if (std::optional<DriverColumns> record = store.recordNamed(name))
      records.push_back(std::move(*record));
  return records;
}

// Both slash kinds become underscores, so "8/4" gives "8_4.pdf" on every platform.
QString fileNameFor(const QString &name) {
  QString file = name;
  file.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  return file + QStringLiteral(".pdf");
}

} // namespace

void printDriverSelection(QWidget *parent, DriverStore &store, const QStringList &names) {
  if (names.isEmpty()) {
    showWarning(LookupText(QStringLiteral("Select a driver first!"), 759));
    return;
  }
  const Settings &settings = appState().settings;
  TDruck request = printRequest(LookupText(QStringLiteral("Print driver"), 760), {}, settings.system.userName,
                                settings.system.printerIndex);
  if (!askPrintChoice(parent, request))
    return;
  // This is asked only for several names, with their count in parentheses, e.g. "(3)?". Any answer
  // but Yes cancels, after the print choice has already been remembered.
  if (names.size() > 1 && askQuestion(LookupText(QStringLiteral("Print all selected driver"), 756) +
                                          QStringLiteral(" (") + QString::number(names.size()) + QStringLiteral(")?"),
                                      Buttons::YesNo) != Answer::Yes)
    return;
  const std::vector<DriverColumns> records = storedRecords(store, names);
  if (records.empty()) {
    ShowErrorBox(LookupText(QStringLiteral("Select a driver first!"), 759));
    return;
  }

  DriverSheetPrint options;
  options.legend = programLegend(settings.system.homeAddress);
  options.legend.Name = request.Name;
  options.legend.Dateiname = QFileInfo(store.path()).fileName();
  options.currency = settings.system.currency;
  options.printPrice = settings.database.printPrice;
  const QString title = LookupText(QStringLiteral("Driver Database"), 628);
  // The empty cancel text gives a dialog without a cancel button. It runs from 0 to the record
  // count and appears only after half a second.
  QProgressDialog progress(LookupText(QStringLiteral("Print..."), 757), QString(), 0, int(records.size()), parent);
  progress.setMinimumDuration(500);
  // The PDF name is proposed from the first selected name, even if that name had no record.
  const bool printed = printTo(parent, request, title, fileNameFor(names.first()), [&](PrintJob &job) {
    // This is set here because openPrintOutput may have forced PDF output when no printer exists.
    options.legend.pdfAusgabe = request.boPDFAusgabe;
    for (size_t i = 0; i < records.size(); ++i) {
      progress.setValue(int(i));
      options.legend.dateiDatum = records[i].value(QStringLiteral("stand")).toDateTime();
      if (!printDriverSheet(job, records[i], options))
        return false;
    }
    return true;
  });
  // Setting the maximum lets the progress dialog close itself, also when printing stopped early.
  progress.setValue(int(records.size()));
  if (printed && records.size() > 1)
    showInformation(LookupText(QStringLiteral("All records transferred to the printer. "), 758) +
                    QString::number(records.size()));
}

} // namespace voxtrel
