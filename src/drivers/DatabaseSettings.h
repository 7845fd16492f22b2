#pragma once
// The sections "Datenbank" and "BauteilDB": where the two local databases
// and the drivers' PDF sheets lie, and what a printed driver sheet shows.
#include <QString>

namespace voxtrel {

struct DatabaseSettings {
  QString driverFile; // full path of the driver database
  bool driverFileExists = false;
  QString componentFile; // full path of the component database
  bool componentFileExists = false;
  QString databaseFolder; // folder of the driver database file
  QString pdfFolder;      // PDF Pfad
  bool printPhoto = true; // Drucke Foto
  bool printPrice = true; // Drucke Preis
  // Database files named under the earlier product's settings root.
  QString earlierDriverFile;
  QString earlierComponentFile;
};

} // namespace voxtrel
