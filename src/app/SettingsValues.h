#pragma once
// The settings of the program, held as plain typed values. They are read once
// at start (readconfig) and written once at exit (saveconfig); in between the
// modules read and change these values directly.
#include <QString>

#include <array>
#include <cstdint>

namespace voxtrel {

inline constexpr int kUserIdSlots = 10;
inline constexpr int kFormPositions = 8;

// Entries of the form position table.
enum FormPosition : int {
  kFormMain = 0,
  kFormProject = 1,
  kFormDriverDatabase = 2,
  kFormComponentDatabase = 3,
  kFormCrossoverEditor = 4,
  kFormEnclosureCalculator = 5,
  kFormEq = 6,
  kFormConstruction = 7,
};

struct SystemSettings {
  // Slot 0 is always "0" (the maker's records), slot 1 the own user id,
  // slots 2..9 other users whose shared records are shown.
  std::array<QString, kUserIdSlots> userIds;
  int cloudSync = 1;          // enabled when > 0
  QString measurementProgram; // MessSoftware
  bool smallUi = false;
  int printerIndex = 0;                     // Drucker
  QString userName;                         // User
  QString userId;                           // UserId
  QString currency = QStringLiteral("EUR"); // Waehrung
  std::array<int, kFormPositions> formLeft{};
  std::array<int, kFormPositions> formTop{};
  int diagramLeft = 80, diagramTop = 5, diagramWidth = 800, diagramHeight = 500;
  // Web/Speaker files and Web/Home: the maker's pages
  QString speakerFilesAddress = QStringLiteral("https://www.harvel-engineering.example/speaker-files");
  QString homeAddress = QStringLiteral("https://www.harvel-engineering.example");
  QString path; // root value "path"
};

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

struct ProjectSettings {
  QString measurementFolder; // Messdaten
  int ways = 2;              // Wege
  QString folder;            // Pfad
  int color = 0xFF0000;      // Farbe (blue-green-red byte order)
};

struct ConstructionSettings {
  QString folder;                                // Pfad
  QString boxHeight = QStringLiteral("100");     // Box hoch, cm
  QString boxDepth = QStringLiteral("30");       // Box tief
  QString boxWidth = QStringLiteral("20");       // Box breit
  QString wallThickness = QStringLiteral("2.2"); // Box Holz
  QString woodType;                              // Box Holztyp
  int color = 0xFF0000;                          // Farbe
  float printDivisor = 4;                        // Druck-Div
  int interval3d = 100;                          // 3D-Intervall, ms
};

struct CrossoverEditorSettings {
  QString folder;                                        // Pfad
  int color = 0;                                         // Farbe
  int digit0 = 2, digit1 = 2, digit10 = 1, digit100 = 0; // decimals by value range
  int searchDepth = 3;                                   // Suchtiefe
  int searchAccuracyPercent = 5;                         // Suchgenauigkeit%
  int lmOhm = 0;                                         // LmOhm
  float inductorThreshold = 3.3f;                        // L Schwelle, mH: air coil up to, ferrite above
  float capacitorThreshold = 15;                         // C Schwelle, uF: film up to, electrolytic above
  bool realizerSave = false;
  bool realizerReplace = false;
  bool simuYAuto = true; // Simu y auto
};

struct CalculatorSettings {
  QString closedQBox = QStringLiteral("0,707");      // Geschlossen QBox
  QString closedVolumeOffset = QStringLiteral("20"); // Geschlossen VolOffset
  bool closedVolumeOffsetSet = true;                 // Geschlossen VolOffset Set
  QString portRound = QStringLiteral("10");          // Bassreflex Kanal rund
  QString portWidth = QStringLiteral("10");          // Bassreflex Kanal breit
  QString portHeight = QStringLiteral("10");         // Bassreflex Kanal hoch
  QString rg = QStringLiteral("1");                  // Rg
  int speedOfSound = 343;                            // C, m/s
  int maxAirSpeed = 20;                              // Bassreflex airspeed max
  bool simuAutoY = true;                             // Simu auto y
  bool simuPortResonance = false;                    // Simu port res
  float cd = 0.8f;                                   // CD
  float vf = 0.15f;                                  // VF
};

struct EqSettings {
  int dcxInput1 = 7; // DCX2496 In1
  int dcxInput2 = 8; // DCX2496 In2
};

// Connection to the team's MySQL/MariaDB server (section "Cloud"). The
// password is never a setting: it lives in the system's secret store.
struct CloudSettings {
  QString server = QStringLiteral("127.0.0.1");
  int port = 3306;
  QString database = QStringLiteral("voxtrel");
  QString user;
};

struct Settings {
  SystemSettings system;
  DatabaseSettings database;
  ProjectSettings project;
  ConstructionSettings construction;
  CrossoverEditorSettings crossover;
  CalculatorSettings calculator;
  EqSettings eq;
  CloudSettings cloud;
};

} // namespace voxtrel
