#pragma once
// The enclosure calculator's "Print" (DruckMain).
class QWidget;

namespace voxtrel {

struct CalculatorFields;
struct ChannelStore;

// Asks the print choice and prints the report page and the diagram.
void DruckMain(QWidget *parent, const CalculatorFields &fields, const ChannelStore &diagram);

} // namespace voxtrel
