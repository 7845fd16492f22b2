/*
 * Prints the enclosure calculator's report page and diagram. It first asks the print choice with
 * the saved author and printer, then builds the legend from the home address and the chosen
 * author. Finally it hands the page drawing to printTo with a PDF name proposed from the driver.
 */
#include "print/ui/CalculatorPrint.h"

#include "app/AppState.h"
#include "base/TextCatalog.h"
#include "print/CalculatorReport.h"
#include "print/ui/PrintSession.h"

namespace voxtrel {

void DruckMain(QWidget *parent, const CalculatorFields &fields, const ChannelStore &diagram) {
  const Settings &settings = appState().settings;
  TDruck request = printRequest(LookupText(QStringLiteral("Print enclosure"), 1701), {}, settings.system.userName,
                                settings.system.printerIndex);
  if (!askPrintChoice(parent, request))
    return;
  CalculatorPrint options;
  options.legend = programLegend(settings.system.homeAddress);
  options.legend.Name = request.Name;
  options.diagram = &diagram;
  // The proposed PDF is named after the driver, or "enclosure" when there is none. A slash becomes
  // an underscore so the name cannot point into a folder: "8/4 Woofer" gives "8_4 Woofer.pdf".
  QString file = fields.driverName.isEmpty() ? QStringLiteral("enclosure") : fields.driverName;
  file.replace(QLatin1Char('/'), QLatin1Char('_'));
  printTo(parent, request, LookupText(QStringLiteral("Enclosure size calculator"), 1064), file + QStringLiteral(".pdf"),
          [&](PrintJob &job) {
            // This is set inside the callback, not before printTo, because openPrintOutput
            // switches the request to PDF output when no printer is installed.
            options.legend.pdfAusgabe = request.boPDFAusgabe;
            return printCalculatorReport(job, fields, options);
          });
}

} // namespace voxtrel
