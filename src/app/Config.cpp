#include "app/Config.h"

#include "app/NumberText.h"
#include "app/Paths.h"
#include "app/SettingsStore.h"
#include "app/UserId.h"

#include <QDir>
#include <QFileInfo>

namespace voxtrel {
namespace {

const QString kSystem = QStringLiteral("System");
const QString kWeb = QStringLiteral("Web");
const QString kDatabase = QStringLiteral("Datenbank");
const QString kComponents = QStringLiteral("BauteilDB");
const QString kProject = QStringLiteral("Projekt");
const QString kConstruction = QStringLiteral("Gehaeuseeditor");
const QString kCrossover = QStringLiteral("FWEditor");
const QString kCalculator = QStringLiteral("Volumenberechnung");
const QString kEq = QStringLiteral("EQ");
const QString kCloud = QStringLiteral("Cloud");

const QString kDefaultSpeakerFiles = QStringLiteral("https://www.harvel-engineering.example/speaker-files");
const QString kDefaultHome = QStringLiteral("https://www.harvel-engineering.example");

int defaultFormLeft(int i) { return i == 1 ? 20 : i * 20 + 1; }
int defaultFormTop(int i) { return i == 1 ? 150 : i * 50 + 1; }

QString sub(const ConfigEnvironment &environment, const QString &relative) {
  return environment.documentsFolder + QStringLiteral("Voxtrel") + QDir::separator() + relative;
}

QString defaultFolder(const ConfigEnvironment &environment, const QString &name) {
  return withTrailingSeparator(sub(environment, name));
}

// A folder setting without a folder part gets its default folder.
QString folderOrDefault(const QString &read, const QString &fallback) {
  return QFileInfo(read).path() == QLatin1String(".") || read.isEmpty() ? fallback : withTrailingSeparator(read);
}

// A database file setting without a folder part lies in the database folder.
QString databaseFile(const QString &read, const ConfigEnvironment &environment) {
  if (read.contains(QDir::separator()) || read.contains(QLatin1Char('/')))
    return read;
  return defaultFolder(environment, QStringLiteral("database")) + read;
}

// A box dimension text: the stored text when it is a number, else the fallback.
QString numberTextOr(const QString &text, const QString &fallback) {
  return parseNumberText(text) ? text : fallback;
}

float parsedOr(const QString &text, int digits, float fallback) {
  const QString normalized = NormalizeNumberText(text, digits);
  return normalized == kErrorText ? fallback : numberFromNormalized(normalized);
}

void readSystem(const SettingsStore &s, Settings &settings, const ConfigEnvironment &environment) {
  SystemSettings &system = settings.system;
  for (int i = 0; i < kUserIdSlots; ++i)
    system.userIds[i] = s.ReadString(kSystem, QStringLiteral("Spkey%1").arg(i), QString());
  system.speakerFilesAddress = s.ReadString(kWeb, QStringLiteral("Speaker files"), kDefaultSpeakerFiles);
  system.homeAddress = s.ReadString(kWeb, QStringLiteral("Home"), kDefaultHome);
  system.path = s.ReadString(QString(), QStringLiteral("path"), environment.programFolder);
  if (system.path.isEmpty())
    system.path = environment.programFolder;
  system.cloudSync = s.ReadInteger(kSystem, QStringLiteral("CloudSync"), 1);
  system.measurementProgram = s.ReadString(kSystem, QStringLiteral("MessSoftware"), QString());
  system.smallUi = s.ReadBool(kSystem, QStringLiteral("small UI"), false);
  system.printerIndex = s.ReadInteger(kSystem, QStringLiteral("Drucker"), 0);
  system.userName = s.ReadString(kSystem, QStringLiteral("User"), QString());
  system.userId = s.ReadString(kSystem, QStringLiteral("UserId"), QString());
  if (system.userId.isEmpty())
    system.userId = generateUserId();
  system.userIds[1] = system.userId;
  for (int i = 0; i < kFormPositions; ++i) {
    system.formLeft[i] = s.ReadInteger(kSystem, QStringLiteral("FormL%1").arg(i), defaultFormLeft(i));
    system.formTop[i] = s.ReadInteger(kSystem, QStringLiteral("FormT%1").arg(i), defaultFormTop(i));
  }
  system.diagramLeft = s.ReadInteger(kSystem, QStringLiteral("xyx"), 80);
  system.diagramTop = s.ReadInteger(kSystem, QStringLiteral("xyy"), 5);
  system.diagramWidth = s.ReadInteger(kSystem, QStringLiteral("xyw"), 800);
  system.diagramHeight = s.ReadInteger(kSystem, QStringLiteral("xyh"), 500);
  system.currency = s.ReadString(kSystem, QStringLiteral("Waehrung"), QStringLiteral("EUR"));
}

void readFoldersAndDatabases(const SettingsStore &s, Settings &settings, const ConfigEnvironment &environment) {
  settings.project.measurementFolder = folderOrDefault(
      s.ReadString(kProject, QStringLiteral("Messdaten"), QString()), defaultFolder(environment, QString()));
  settings.project.ways = s.ReadInteger(kProject, QStringLiteral("Wege"), 2);
  settings.project.folder = folderOrDefault(s.ReadString(kProject, QStringLiteral("Pfad"), QString()),
                                            defaultFolder(environment, QStringLiteral("project")));
  settings.construction.folder = folderOrDefault(s.ReadString(kConstruction, QStringLiteral("Pfad"), QString()),
                                                 defaultFolder(environment, QStringLiteral("enclosure")));
  settings.crossover.folder = folderOrDefault(s.ReadString(kCrossover, QStringLiteral("Pfad"), QString()),
                                              defaultFolder(environment, QStringLiteral("crossover")));
  DatabaseSettings &database = settings.database;
  database.pdfFolder = folderOrDefault(s.ReadString(kDatabase, QStringLiteral("PDF Pfad"), QString()),
                                       defaultFolder(environment, QStringLiteral("PDF files")));
  database.componentFile = databaseFile(
      s.ReadString(kComponents, QStringLiteral("Datei"), QStringLiteral("bauteil_db.db")), environment);
  database.componentFileExists = QFileInfo::exists(database.componentFile);
  database.driverFile =
      databaseFile(s.ReadString(kDatabase, QStringLiteral("Datei"), QStringLiteral("lsp_db.db")), environment);
  database.driverFileExists = QFileInfo::exists(database.driverFile);
  database.databaseFolder = withTrailingSeparator(QDir::toNativeSeparators(QFileInfo(database.driverFile).path()));
  database.printPhoto = s.ReadBool(kDatabase, QStringLiteral("Drucke Foto"), true);
  database.printPrice = s.ReadBool(kDatabase, QStringLiteral("Drucke Preis"), true);
}

void readCalculator(const SettingsStore &s, CalculatorSettings &c) {
  c.closedQBox = s.ReadString(kCalculator, QStringLiteral("Geschlossen QBox"), QStringLiteral("0,707"));
  c.closedVolumeOffset = s.ReadString(kCalculator, QStringLiteral("Geschlossen VolOffset"), QStringLiteral("20"));
  c.closedVolumeOffsetSet = s.ReadBool(kCalculator, QStringLiteral("Geschlossen VolOffset Set"), true);
  c.portRound = s.ReadString(kCalculator, QStringLiteral("Bassreflex Kanal rund"), QStringLiteral("10"));
  c.portWidth = s.ReadString(kCalculator, QStringLiteral("Bassreflex Kanal breit"), QStringLiteral("10"));
  c.portHeight = s.ReadString(kCalculator, QStringLiteral("Bassreflex Kanal hoch"), QStringLiteral("10"));
  c.rg = s.ReadString(kCalculator, QStringLiteral("Rg"), QStringLiteral("1"));
  c.speedOfSound = s.ReadInteger(kCalculator, QStringLiteral("C"), 343);
  c.maxAirSpeed = s.ReadInteger(kCalculator, QStringLiteral("Bassreflex airspeed max"), 20);
  c.simuAutoY = s.ReadBool(kCalculator, QStringLiteral("Simu auto y"), true);
  c.simuPortResonance = s.ReadBool(kCalculator, QStringLiteral("Simu port res"), false);
  c.cd = parsedOr(s.ReadString(kCalculator, QStringLiteral("CD"), QStringLiteral("0,8")), 3, 0.8f);
  c.vf = parsedOr(s.ReadString(kCalculator, QStringLiteral("VF"), QStringLiteral("0,15")), 3, 0.15f);
}

void readCrossover(const SettingsStore &s, CrossoverEditorSettings &x) {
  x.color = s.ReadInteger(kCrossover, QStringLiteral("Farbe"), 0);
  x.digit0 = s.ReadInteger(kCrossover, QStringLiteral("Digit0"), 2);
  x.digit1 = s.ReadInteger(kCrossover, QStringLiteral("Digit1"), 2);
  x.digit10 = s.ReadInteger(kCrossover, QStringLiteral("Digit10"), 1);
  x.digit100 = s.ReadInteger(kCrossover, QStringLiteral("Digit100"), 0);
  x.searchDepth = s.ReadInteger(kCrossover, QStringLiteral("Suchtiefe"), 3);
  x.searchAccuracyPercent = s.ReadInteger(kCrossover, QStringLiteral("Suchgenauigkeit%"), 5);
  x.lmOhm = s.ReadInteger(kCrossover, QStringLiteral("LmOhm"), 0);
  x.inductorThreshold = parsedOr(s.ReadString(kCrossover, QStringLiteral("L Schwelle"), QStringLiteral("3.3")), 2, 3.3f);
  x.capacitorThreshold = parsedOr(s.ReadString(kCrossover, QStringLiteral("C Schwelle"), QStringLiteral("15")), 2, 15);
  x.realizerSave = s.ReadBool(kCrossover, QStringLiteral("Realizer Save"), false);
  x.realizerReplace = s.ReadBool(kCrossover, QStringLiteral("Realizer Replace"), false);
  x.simuYAuto = s.ReadBool(kCrossover, QStringLiteral("Simu y auto"), true);
}

void readConstruction(const SettingsStore &s, ConstructionSettings &b) {
  b.boxHeight = numberTextOr(s.ReadString(kConstruction, QStringLiteral("Box hoch"), QStringLiteral("100")),
                             QStringLiteral("100"));
  b.boxDepth = numberTextOr(s.ReadString(kConstruction, QStringLiteral("Box tief"), QStringLiteral("30")),
                            QStringLiteral("30"));
  b.boxWidth = numberTextOr(s.ReadString(kConstruction, QStringLiteral("Box breit"), QStringLiteral("20")),
                            QStringLiteral("20"));
  b.wallThickness = s.ReadString(kConstruction, QStringLiteral("Box Holz"), QStringLiteral("2.2"));
  if (const auto thickness = parseNumberText(b.wallThickness); thickness && *thickness < 0.5f)
    b.wallThickness = QStringLiteral("1.9");
  b.woodType = s.ReadString(kConstruction, QStringLiteral("Box Holztyp"), QString());
  b.printDivisor = parsedOr(s.ReadString(kConstruction, QStringLiteral("Druck-Div"), QStringLiteral("4")), 1, 5);
}

} // namespace

void normalizeUserIdSlots(SystemSettings &system) {
  system.userIds[0] = QStringLiteral("0");
  system.userIds[1] = system.userId;
}

void readconfig(SettingsStore &s, Settings &settings, const ConfigEnvironment &environment) {
  readSystem(s, settings, environment);
  readFoldersAndDatabases(s, settings, environment);
  readCalculator(s, settings.calculator);
  readCrossover(s, settings.crossover);
  readConstruction(s, settings.construction);
  settings.project.color = s.ReadInteger(kProject, QStringLiteral("Farbe"), 0xFF0000);
  settings.construction.color = s.ReadInteger(kConstruction, QStringLiteral("Farbe"), 0xFF0000);
  settings.construction.interval3d = s.ReadInteger(kConstruction, QStringLiteral("3D-Intervall"), 100);
  if (settings.construction.interval3d < 1)
    settings.construction.interval3d = 100;
  settings.eq.dcxInput1 = s.ReadInteger(kEq, QStringLiteral("DCX2496 In1"), 7);
  settings.eq.dcxInput2 = s.ReadInteger(kEq, QStringLiteral("DCX2496 In2"), 8);
  settings.cloud.server = s.ReadString(kCloud, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
  settings.cloud.port = s.ReadInteger(kCloud, QStringLiteral("Port"), 3306);
  settings.cloud.database = s.ReadString(kCloud, QStringLiteral("Datenbank"), QStringLiteral("voxtrel"));
  settings.cloud.user = s.ReadString(kCloud, QStringLiteral("Benutzer"), QString());
  s.CloseRoot();
  if (settings.system.currency.isEmpty())
    settings.system.currency = QStringLiteral("EUR");
  if (QFileInfo(settings.system.path).isDir())
    QDir::setCurrent(settings.system.path);
}

void readAllSettings(SettingsStore &store, Settings &settings, const ConfigEnvironment &environment) {
  if (store.OpenRoot(kRootEarlierProduct, true)) {
    readconfig(store, settings, environment);
    settings.database.earlierDriverFile = settings.database.driverFile;
    settings.database.earlierComponentFile = settings.database.componentFile;
  }
  const QString earlierDriver = settings.database.earlierDriverFile;
  const QString earlierComponent = settings.database.earlierComponentFile;
  settings = Settings{};
  settings.database.earlierDriverFile = earlierDriver;
  settings.database.earlierComponentFile = earlierComponent;
  store.OpenRoot(kRootVoxtrel, true);
  readconfig(store, settings, environment);
  store.OpenRoot(kRootVoxtrel, true);
}

bool saveconfig(SettingsStore &s, Settings &settings, const ConfigEnvironment &environment, QString *failure) {
  const QString root = s.currentRoot().isEmpty() ? kRootVoxtrel : s.currentRoot();
  if (!s.OpenRoot(root, true)) {
    if (failure)
      *failure = QStringLiteral("the settings folder cannot be created: ") +
                 QDir::toNativeSeparators(SettingsStore::fileOfRoot(root));
    return false;
  }
  SystemSettings &system = settings.system;
  normalizeUserIdSlots(system);
  for (int i = 0; i < kUserIdSlots; ++i)
    s.WriteString(kSystem, QStringLiteral("Spkey%1").arg(i), system.userIds[i]);
  s.WriteInteger(kSystem, QStringLiteral("CloudSync"), system.cloudSync);
  s.WriteString(kSystem, QStringLiteral("MessSoftware"), system.measurementProgram);
  s.WriteBool(kSystem, QStringLiteral("small UI"), system.smallUi);
  s.WriteInteger(kSystem, QStringLiteral("Drucker"), system.printerIndex);
  s.WriteString(kSystem, QStringLiteral("User"), system.userName);
  s.WriteString(kSystem, QStringLiteral("UserId"), system.userId);
  s.WriteString(kSystem, QStringLiteral("Waehrung"), system.currency);
  for (int i = 0; i < kFormPositions; ++i) {
    s.WriteInteger(kSystem, QStringLiteral("FormL%1").arg(i), system.formLeft[i]);
    s.WriteInteger(kSystem, QStringLiteral("FormT%1").arg(i), system.formTop[i]);
  }
  s.WriteInteger(kSystem, QStringLiteral("xyx"), system.diagramLeft);
  s.WriteInteger(kSystem, QStringLiteral("xyy"), system.diagramTop);
  s.WriteInteger(kSystem, QStringLiteral("xyw"), system.diagramWidth);
  s.WriteInteger(kSystem, QStringLiteral("xyh"), system.diagramHeight);
  s.WriteString(kSystem, QStringLiteral("Build"), environment.programVersion);
  s.WriteString(kWeb, QStringLiteral("Speaker files"), system.speakerFilesAddress);
  s.WriteString(kWeb, QStringLiteral("Home"), system.homeAddress);
  s.WriteString(QString(), QStringLiteral("path"), environment.programFolder);

  const DatabaseSettings &database = settings.database;
  s.WriteString(kDatabase, QStringLiteral("Datei"), database.driverFile);
  s.WriteString(kDatabase, QStringLiteral("PDF Pfad"), database.pdfFolder);
  s.WriteBool(kDatabase, QStringLiteral("Drucke Foto"), database.printPhoto);
  s.WriteBool(kDatabase, QStringLiteral("Drucke Preis"), database.printPrice);
  s.WriteString(kComponents, QStringLiteral("Datei"), database.componentFile);

  s.WriteString(kProject, QStringLiteral("Messdaten"), settings.project.measurementFolder);
  s.WriteInteger(kProject, QStringLiteral("Wege"), settings.project.ways);
  s.WriteString(kProject, QStringLiteral("Pfad"), settings.project.folder);
  s.WriteInteger(kProject, QStringLiteral("Farbe"), settings.project.color);

  ConstructionSettings &b = settings.construction;
  b.boxHeight = numberTextOr(b.boxHeight, QStringLiteral("100"));
  b.boxDepth = numberTextOr(b.boxDepth, QStringLiteral("25"));
  b.boxWidth = numberTextOr(b.boxWidth, QStringLiteral("25"));
  s.WriteString(kConstruction, QStringLiteral("Pfad"), b.folder);
  s.WriteString(kConstruction, QStringLiteral("Box hoch"), b.boxHeight);
  s.WriteString(kConstruction, QStringLiteral("Box tief"), b.boxDepth);
  s.WriteString(kConstruction, QStringLiteral("Box breit"), b.boxWidth);
  s.WriteString(kConstruction, QStringLiteral("Box Holz"), b.wallThickness);
  s.WriteString(kConstruction, QStringLiteral("Box Holztyp"), b.woodType);
  s.WriteInteger(kConstruction, QStringLiteral("Farbe"), b.color);
  const QString divisor = FormatFixed(2, b.printDivisor);
  s.WriteString(kConstruction, QStringLiteral("Druck-Div"), divisor.isEmpty() ? QStringLiteral("5") : divisor);
  s.WriteInteger(kConstruction, QStringLiteral("3D-Intervall"), b.interval3d);

  const CrossoverEditorSettings &x = settings.crossover;
  s.WriteString(kCrossover, QStringLiteral("Pfad"), x.folder);
  s.WriteInteger(kCrossover, QStringLiteral("Farbe"), x.color);
  s.WriteInteger(kCrossover, QStringLiteral("Digit0"), x.digit0);
  s.WriteInteger(kCrossover, QStringLiteral("Digit1"), x.digit1);
  s.WriteInteger(kCrossover, QStringLiteral("Digit10"), x.digit10);
  s.WriteInteger(kCrossover, QStringLiteral("Digit100"), x.digit100);
  s.WriteInteger(kCrossover, QStringLiteral("Suchtiefe"), x.searchDepth);
  s.WriteInteger(kCrossover, QStringLiteral("Suchgenauigkeit%"), x.searchAccuracyPercent);
  s.WriteInteger(kCrossover, QStringLiteral("LmOhm"), x.lmOhm);
  s.WriteString(kCrossover, QStringLiteral("L Schwelle"), FormatFixed(2, x.inductorThreshold));
  s.WriteString(kCrossover, QStringLiteral("C Schwelle"), FormatFixed(2, x.capacitorThreshold));
  s.WriteBool(kCrossover, QStringLiteral("Realizer Save"), x.realizerSave);
  s.WriteBool(kCrossover, QStringLiteral("Realizer Replace"), x.realizerReplace);
  s.WriteBool(kCrossover, QStringLiteral("Simu y auto"), x.simuYAuto);

  const CalculatorSettings &c = settings.calculator;
  s.WriteString(kCalculator, QStringLiteral("Geschlossen QBox"), c.closedQBox);
  s.WriteString(kCalculator, QStringLiteral("Geschlossen VolOffset"), c.closedVolumeOffset);
  s.WriteBool(kCalculator, QStringLiteral("Geschlossen VolOffset Set"), c.closedVolumeOffsetSet);
  s.WriteString(kCalculator, QStringLiteral("Bassreflex Kanal rund"), c.portRound);
  s.WriteString(kCalculator, QStringLiteral("Bassreflex Kanal breit"), c.portWidth);
  s.WriteString(kCalculator, QStringLiteral("Bassreflex Kanal hoch"), c.portHeight);
  s.WriteString(kCalculator, QStringLiteral("Rg"), c.rg);
  s.WriteInteger(kCalculator, QStringLiteral("C"), c.speedOfSound);
  s.WriteInteger(kCalculator, QStringLiteral("Bassreflex airspeed max"), c.maxAirSpeed);
  s.WriteBool(kCalculator, QStringLiteral("Simu auto y"), c.simuAutoY);
  s.WriteBool(kCalculator, QStringLiteral("Simu port res"), c.simuPortResonance);
  s.WriteString(kCalculator, QStringLiteral("CD"), FormatFixed(3, c.cd));
  s.WriteString(kCalculator, QStringLiteral("VF"), FormatFixed(3, c.vf));

  s.WriteInteger(kEq, QStringLiteral("DCX2496 In1"), settings.eq.dcxInput1);
  s.WriteInteger(kEq, QStringLiteral("DCX2496 In2"), settings.eq.dcxInput2);

  s.WriteString(kCloud, QStringLiteral("Server"), settings.cloud.server);
  s.WriteInteger(kCloud, QStringLiteral("Port"), settings.cloud.port);
  s.WriteString(kCloud, QStringLiteral("Datenbank"), settings.cloud.database);
  s.WriteString(kCloud, QStringLiteral("Benutzer"), settings.cloud.user);

  const bool written = s.flush(failure);
  s.CloseRoot();
  return written;
}

QStringList createDefaultFolders(const Settings &settings, const ConfigEnvironment &environment) {
  QStringList failed;
  if (environment.documentsFolder.isEmpty())
    return failed;
  const QStringList folders = {settings.project.folder,         settings.construction.folder,
                               settings.crossover.folder,       settings.database.pdfFolder,
                               settings.project.measurementFolder, settings.database.databaseFolder};
  for (const QString &folder : folders)
    if (folder.startsWith(environment.documentsFolder) && !QDir().mkpath(folder))
      failed << folder;
  return failed;
}

} // namespace voxtrel
