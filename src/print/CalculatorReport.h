#pragma once
// The enclosure calculator's printout: the report page with the driver's T-S
// values and the calculated enclosure, and for the simulated enclosure types
// the diagram on a second page.
#include "enclosure/EnclosureCalculatorFields.h"
#include "print/PageFrame.h"

namespace voxtrel {

class PrintJob;
struct ChannelStore;

struct CalculatorPrint {
  TLegendeText legend;                   // author and program subtitle
  const ChannelStore *diagram = nullptr; // the curves of the last simulation
};

// The lines of the report page's enclosure block, as printed.
QStringList enclosureReportLines(const CalculatorFields &fields);

// Draws the report page (and the diagram page for sealed, vented and radiator
// boxes) as new pages of the job; false after "Error: Check printer".
bool printCalculatorReport(PrintJob &job, const CalculatorFields &fields, const CalculatorPrint &options);

} // namespace voxtrel
