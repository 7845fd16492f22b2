#pragma once
// The driver database's "Print": the data sheets of the selected drivers.
#include <QStringList>

class QWidget;

namespace voxtrel {

class DriverStore;

// Asks the print choice and prints one page per named driver of the store.
// Nothing named: "Select a driver first!". Several: asks first.
void printDriverSelection(QWidget *parent, DriverStore &store, const QStringList &names);

} // namespace voxtrel
