#pragma once
// The printed data sheet of a driver of the driver database: one page each.
#include "drivers/SpeakerTable.h"
#include "print/PageFrame.h"

namespace voxtrel {

class PrintJob;

struct DriverSheetPrint {
  TLegendeText legend;    // author, program subtitle, store file and its date
  QString currency;       // shown after the price
  bool printPrice = true; // "Drucke Preis"
};

// Draws one page for the stored record on a new page of the job; false after
// "Error: Check printer" when the page could not be drawn.
bool printDriverSheet(PrintJob &job, const DriverColumns &record, const DriverSheetPrint &options);

} // namespace voxtrel
