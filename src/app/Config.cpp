/*
 * Reads and writes the program settings through a SettingsStore, section by section. Most keys go
 * through the kPlainKeys table, whose entries each point at one Settings field and serve both
 * reading and writing; user ids, form positions, folders, database files, number texts and
 * recent-file lists have their own rules. readAllSettings reads the earlier product's root only to
 * keep its two database file paths, then resets the settings, reads the program's own root and
 * leaves it open. saveconfig writes into the currently open root, or the program's own root if
 * none is open, and closes it. createDefaultFolders makes the configured folders that lie under
 * the documents folder.
 */
#include "app/Config.h"

#include "base/NumberText.h"
#include "base/Paths.h"
#include "base/SettingsStore.h"
#include "base/UserId.h"

#include <QDir>
#include <QFileInfo>

#include <variant>

namespace voxtrel {
namespace {

// Section names as they stand in the stored settings; changing any of these texts loses the values
// saved under the old one.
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
const QString kRecent = QStringLiteral("Recent files");

// The kinds of recent files, each under its own key prefix.
const std::pair<const char *, RecentFiles RecentFileSettings::*> kRecentKinds[] = {
    {"Crossover", &RecentFileSettings::crossover},
    {"Enclosure", &RecentFileSettings::construction},
    {"EQ", &RecentFileSettings::eq},
    {"Snapshot", &RecentFileSettings::snapshot},
    {"Curve", &RecentFileSettings::curves}};

// Default window positions: slot 1 has its own place (20, 150), the others step by 20 to the right
// and 50 down, for example slot 0 gives (1, 1) and slot 3 gives (61, 151).
int defaultFormLeft(int i) { return i == 1 ? 20 : i * 20 + 1; }
int defaultFormTop(int i) { return i == 1 ? 150 : i * 50 + 1; }

// Nothing is put between documentsFolder and "Voxtrel", so documentsFolder has to end in a
// separator.
QString sub(const ConfigEnvironment &environment, const QString &relative) {
  return environment.documentsFolder + QStringLiteral("Voxtrel") + QDir::separator() + relative;
}

// An empty name gives the Voxtrel folder itself with a trailing separator, which serves as the
// measurement folder default.
QString defaultFolder(const ConfigEnvironment &environment, const QString &name) {
  return withTrailingSeparator(sub(environment, name));
}

// A folder setting without a folder part gets its default folder.
QString folderOrDefault(const QString &read, const QString &fallback) {
  // QFileInfo gives "." as the path of a bare name, so "projects" and an empty text both get the
  // fallback, while "/home/u/p" becomes "/home/u/p/".
  return QFileInfo(read).path() == QLatin1String(".") || read.isEmpty() ? fallback : withTrailingSeparator(read);
}

// A database file setting without a folder part lies in the database folder.
QString databaseFile(const QString &read, const ConfigEnvironment &environment) {
  // Either separator counts as a folder part: "lsp_db.db" becomes
  // <documents>Voxtrel/database/lsp_db.db, while "D:/data/lsp_db.db" is kept as it is.
  if (read.contains(QDir::separator()) || read.contains(QLatin1Char('/')))
    return read;
  return defaultFolder(environment, QStringLiteral("database")) + read;
}

// A box dimension text: the stored text when it is a number, else the fallback.
QString numberTextOr(const QString &text, const QString &fallback) { return parseNumberText(text) ? text : fallback; }

// NormalizeNumberText marks text it cannot read with kErrorText; only then is the fallback used,
// otherwise the normalized text is converted.
float parsedOr(const QString &text, int digits, float fallback) {
  const QString normalized = NormalizeNumberText(text, digits);
  return normalized == kErrorText ? fallback : numberFromNormalized(normalized);
}

// Keys without a rule of their own: read with the default of a fresh
// Settings, written back as they stand.
template <class T> using Field = T &(*)(Settings &);
// section refers to one of the section constants above, defined earlier in this file and so
// initialized before the table.
struct PlainKey {
  const QString &section;
  const char *name;
  std::variant<Field<QString>, Field<int>, Field<bool>> field;
};

// Both readPlainKeys and writePlainKeys walk this table, so a row added here is read and written
// back without further code.
const PlainKey kPlainKeys[] = {
    {kSystem, "CloudSync", +[](Settings &s) -> int & { return s.system.cloudSync; }},
    {kSystem, "MessSoftware", +[](Settings &s) -> QString & { return s.system.measurementProgram; }},
    {kSystem, "small UI", +[](Settings &s) -> bool & { return s.system.smallUi; }},
    {kSystem, "Drucker", +[](Settings &s) -> int & { return s.system.printerIndex; }},
    {kSystem, "User", +[](Settings &s) -> QString & { return s.system.userName; }},
    {kSystem, "xyx", +[](Settings &s) -> int & { return s.system.diagramLeft; }},
    {kSystem, "xyy", +[](Settings &s) -> int & { return s.system.diagramTop; }},
    {kSystem, "xyw", +[](Settings &s) -> int & { return s.system.diagramWidth; }},
    {kSystem, "xyh", +[](Settings &s) -> int & { return s.system.diagramHeight; }},
    {kWeb, "Speaker files", +[](Settings &s) -> QString & { return s.system.speakerFilesAddress; }},
    {kWeb, "Home", +[](Settings &s) -> QString & { return s.system.homeAddress; }},
    {kDatabase, "Drucke Foto", +[](Settings &s) -> bool & { return s.database.printPhoto; }},
    {kDatabase, "Drucke Preis", +[](Settings &s) -> bool & { return s.database.printPrice; }},
    {kProject, "Wege", +[](Settings &s) -> int & { return s.project.ways; }},
    {kProject, "Farbe", +[](Settings &s) -> int & { return s.project.color; }},
    {kProject, "Zuletzt1", +[](Settings &s) -> QString & { return s.project.recentFiles[0]; }},
    {kProject, "Zuletzt2", +[](Settings &s) -> QString & { return s.project.recentFiles[1]; }},
    {kProject, "Zuletzt3", +[](Settings &s) -> QString & { return s.project.recentFiles[2]; }},
    {kProject, "Zuletzt4", +[](Settings &s) -> QString & { return s.project.recentFiles[3]; }},
    {kProject, "Zuletzt5", +[](Settings &s) -> QString & { return s.project.recentFiles[4]; }},
    {kConstruction, "Box Holztyp", +[](Settings &s) -> QString & { return s.construction.woodType; }},
    {kConstruction, "Farbe", +[](Settings &s) -> int & { return s.construction.color; }},
    {kCrossover, "Farbe", +[](Settings &s) -> int & { return s.crossover.color; }},
    {kCrossover, "Digit0", +[](Settings &s) -> int & { return s.crossover.digit0; }},
    {kCrossover, "Digit1", +[](Settings &s) -> int & { return s.crossover.digit1; }},
    {kCrossover, "Digit10", +[](Settings &s) -> int & { return s.crossover.digit10; }},
    {kCrossover, "Digit100", +[](Settings &s) -> int & { return s.crossover.digit100; }},
    {kCrossover, "Suchtiefe", +[](Settings &s) -> int & { return s.crossover.searchDepth; }},
    {kCrossover, "Suchgenauigkeit%", +[](Settings &s) -> int & { return s.crossover.searchAccuracyPercent; }},
    {kCrossover, "LmOhm", +[](Settings &s) -> int & { return s.crossover.lmOhm; }},
    {kCrossover, "Realizer Save", +[](Settings &s) -> bool & { return s.crossover.realizerSave; }},
    {kCrossover, "Realizer Replace", +[](Settings &s) -> bool & { return s.crossover.realizerReplace; }},
    {kCrossover, "Simu y auto", +[](Settings &s) -> bool & { return s.crossover.simuYAuto; }},
    {kCalculator, "Geschlossen QBox", +[](Settings &s) -> QString & { return s.calculator.closedQBox; }},
    {kCalculator, "Geschlossen VolOffset", +[](Settings &s) -> QString & { return s.calculator.closedVolumeOffset; }},
    {kCalculator, "Geschlossen VolOffset Set",
     +[](Settings &s) -> bool & { return s.calculator.closedVolumeOffsetSet; }},
    {kCalculator, "Bassreflex Kanal rund", +[](Settings &s) -> QString & { return s.calculator.portRound; }},
    {kCalculator, "Bassreflex Kanal breit", +[](Settings &s) -> QString & { return s.calculator.portWidth; }},
    {kCalculator, "Bassreflex Kanal hoch", +[](Settings &s) -> QString & { return s.calculator.portHeight; }},
    {kCalculator, "Rg", +[](Settings &s) -> QString & { return s.calculator.rg; }},
    {kCalculator, "C", +[](Settings &s) -> int & { return s.calculator.speedOfSound; }},
    {kCalculator, "Bassreflex airspeed max", +[](Settings &s) -> int & { return s.calculator.maxAirSpeed; }},
    {kCalculator, "Simu auto y", +[](Settings &s) -> bool & { return s.calculator.simuAutoY; }},
    {kCalculator, "Simu port res", +[](Settings &s) -> bool & { return s.calculator.simuPortResonance; }},
    {kEq, "DCX2496 In1", +[](Settings &s) -> int & { return s.eq.dcxInput1; }},
    {kEq, "DCX2496 In2", +[](Settings &s) -> int & { return s.eq.dcxInput2; }},
    {kCloud, "Server", +[](Settings &s) -> QString & { return s.cloud.server; }},
    {kCloud, "Port", +[](Settings &s) -> int & { return s.cloud.port; }},
    {kCloud, "Datenbank", +[](Settings &s) -> QString & { return s.cloud.database; }},
    {kCloud, "Benutzer", +[](Settings &s) -> QString & { return s.cloud.user; }},
};

// The read and write overloads are picked by the type of the field the table entry returns.
void readValue(const SettingsStore &s, const QString &section, const QString &name, QString &value,
               const QString &fallback) {
  value = s.ReadString(section, name, fallback);
}
void readValue(const SettingsStore &s, const QString &section, const QString &name, int &value, int fallback) {
  value = s.ReadInteger(section, name, fallback);
}
void readValue(const SettingsStore &s, const QString &section, const QString &name, bool &value, bool fallback) {
  value = s.ReadBool(section, name, fallback);
}
void writeValue(SettingsStore &s, const QString &section, const QString &name, const QString &value) {
  s.WriteString(section, name, value);
}
void writeValue(SettingsStore &s, const QString &section, const QString &name, int value) {
  s.WriteInteger(section, name, value);
}
void writeValue(SettingsStore &s, const QString &section, const QString &name, bool value) {
  s.WriteBool(section, name, value);
}

void readPlainKeys(const SettingsStore &s, Settings &settings) {
  // A missing key gets the value a fresh Settings holds, not the value already in settings.
  Settings defaults;
  for (const PlainKey &key : kPlainKeys)
    std::visit(
        [&](auto field) { readValue(s, key.section, QString::fromUtf8(key.name), field(settings), field(defaults)); },
        key.field);
}

void writePlainKeys(SettingsStore &s, Settings &settings) {
  for (const PlainKey &key : kPlainKeys)
    std::visit([&](auto field) { writeValue(s, key.section, QString::fromUtf8(key.name), field(settings)); },
               key.field);
}

// The keys with rules of their own.
void readSystem(const SettingsStore &s, Settings &settings, const ConfigEnvironment &environment) {
  SystemSettings &system = settings.system;
  // Slots are read as Spkey0 up to Spkey(kUserIdSlots - 1), empty when absent.
  for (int i = 0; i < kUserIdSlots; ++i)
    system.userIds[i] = s.ReadString(kSystem, QStringLiteral("Spkey%1").arg(i), QString());
  // path sits outside any section; a stored empty text also falls back to the program folder.
  system.path = s.ReadString(QString(), QStringLiteral("path"), environment.programFolder);
  if (system.path.isEmpty())
    system.path = environment.programFolder;
  system.userId = s.ReadString(kSystem, QStringLiteral("UserId"), QString());
  // A new id is made only when none is stored; saveconfig writes it back under UserId, so it stays
  // the same in later runs once saved.
  if (system.userId.isEmpty())
    system.userId = generateUserId();
  // Slot 1 always mirrors the user id, overriding what Spkey1 held.
  system.userIds[1] = system.userId;
  for (int i = 0; i < kFormPositions; ++i) {
    system.formLeft[i] = s.ReadInteger(kSystem, QStringLiteral("FormL%1").arg(i), defaultFormLeft(i));
    system.formTop[i] = s.ReadInteger(kSystem, QStringLiteral("FormT%1").arg(i), defaultFormTop(i));
  }
  system.currency = s.ReadString(kSystem, QStringLiteral("Waehrung"), QStringLiteral("EUR"));
}

// The measurement folder defaults to the Voxtrel folder itself, the other folders to subfolders of
// it.
void readFoldersAndDatabases(const SettingsStore &s, Settings &settings, const ConfigEnvironment &environment) {
  settings.project.measurementFolder = folderOrDefault(s.ReadString(kProject, QStringLiteral("Messdaten"), QString()),
                                                       defaultFolder(environment, QString()));
  settings.project.folder = folderOrDefault(s.ReadString(kProject, QStringLiteral("Pfad"), QString()),
                                            defaultFolder(environment, QStringLiteral("project")));
  settings.construction.folder = folderOrDefault(s.ReadString(kConstruction, QStringLiteral("Pfad"), QString()),
                                                 defaultFolder(environment, QStringLiteral("enclosure")));
  settings.crossover.folder = folderOrDefault(s.ReadString(kCrossover, QStringLiteral("Pfad"), QString()),
                                              defaultFolder(environment, QStringLiteral("crossover")));
  DatabaseSettings &database = settings.database;
  database.pdfFolder = folderOrDefault(s.ReadString(kDatabase, QStringLiteral("PDF Pfad"), QString()),
                                       defaultFolder(environment, QStringLiteral("PDF files")));
  database.componentFile =
      databaseFile(s.ReadString(kComponents, QStringLiteral("Datei"), QStringLiteral("bauteil_db.db")), environment);
  // The existence flags are taken at reading time and reflect the files as they were then.
  database.componentFileExists = QFileInfo::exists(database.componentFile);
  database.driverFile =
      databaseFile(s.ReadString(kDatabase, QStringLiteral("Datei"), QStringLiteral("lsp_db.db")), environment);
  database.driverFileExists = QFileInfo::exists(database.driverFile);
  // The database folder follows the driver file's folder, in native separators with a trailing
  // separator.
  database.databaseFolder = withTrailingSeparator(QDir::toNativeSeparators(QFileInfo(database.driverFile).path()));
}

void readNumberTexts(const SettingsStore &s, Settings &settings) {
  CalculatorSettings &c = settings.calculator;
  // Each number text is normalized with the given digits; unreadable text falls back to the float
  // given last.
  c.cd = parsedOr(s.ReadString(kCalculator, QStringLiteral("CD"), QStringLiteral("0,8")), 3, 0.8f);
  c.vf = parsedOr(s.ReadString(kCalculator, QStringLiteral("VF"), QStringLiteral("0,15")), 3, 0.15f);
  CrossoverEditorSettings &x = settings.crossover;
  x.inductorThreshold =
      parsedOr(s.ReadString(kCrossover, QStringLiteral("L Schwelle"), QStringLiteral("3.3")), 2, 3.3f);
  x.capacitorThreshold = parsedOr(s.ReadString(kCrossover, QStringLiteral("C Schwelle"), QStringLiteral("15")), 2, 15);
  ConstructionSettings &b = settings.construction;
  b.boxHeight = numberTextOr(s.ReadString(kConstruction, QStringLiteral("Box hoch"), QStringLiteral("100")),
                             QStringLiteral("100"));
  b.boxDepth =
      numberTextOr(s.ReadString(kConstruction, QStringLiteral("Box tief"), QStringLiteral("30")), QStringLiteral("30"));
  b.boxWidth = numberTextOr(s.ReadString(kConstruction, QStringLiteral("Box breit"), QStringLiteral("20")),
                            QStringLiteral("20"));
  b.wallThickness = s.ReadString(kConstruction, QStringLiteral("Box Holz"), QStringLiteral("2.2"));
  // A readable thickness below 0.5 is replaced by "1.9", for example "0.3"; text that is not a
  // number is kept as it stands.
  if (const auto thickness = parseNumberText(b.wallThickness); thickness && *thickness < 0.5f)
    b.wallThickness = QStringLiteral("1.9");
  // The stored default text is "4", but a text that cannot be read yields 5.
  b.printDivisor = parsedOr(s.ReadString(kConstruction, QStringLiteral("Druck-Div"), QStringLiteral("4")), 1, 5);
  b.interval3d = s.ReadInteger(kConstruction, QStringLiteral("3D-Intervall"), 100);
  // Zero or a negative interval is reset to 100.
  if (b.interval3d < 1)
    b.interval3d = 100;
}

void readRecentFiles(const SettingsStore &s, RecentFileSettings &recent) {
  for (const auto &kind : kRecentKinds) {
    // The member pointer of the table picks the list of this kind out of RecentFileSettings.
    RecentFiles &files = recent.*kind.second;
    const QString prefix = QString::fromLatin1(kind.first);
    for (int i = 0; i < kRecentFileCount; ++i)
      files.files[i] = s.ReadString(kRecent, prefix + QString::number(i + 1), QString());
    files.folder = s.ReadString(kRecent, prefix + QStringLiteral(" folder"), QString());
  }
}

void writeRecentFiles(SettingsStore &s, const RecentFileSettings &recent) {
  for (const auto &kind : kRecentKinds) {
    const RecentFiles &files = recent.*kind.second;
    const QString prefix = QString::fromLatin1(kind.first);
    for (int i = 0; i < kRecentFileCount; ++i)
      s.WriteString(kRecent, prefix + QString::number(i + 1), files.files[i]);
    s.WriteString(kRecent, prefix + QStringLiteral(" folder"), files.folder);
  }
}

} // namespace

// Slot 0 is fixed to "0" and slot 1 to the user id; saveconfig calls this before writing the
// slots.
void normalizeUserIdSlots(SystemSettings &system) {
  system.userIds[0] = QStringLiteral("0");
  system.userIds[1] = system.userId;
}

// Plain keys are read first and the keys with their own rules after them; the root is closed once
// all is read, so a caller who wants to write must open a root again.
void readconfig(SettingsStore &s, Settings &settings, const ConfigEnvironment &environment) {
  readPlainKeys(s, settings);
  readSystem(s, settings, environment);
  readFoldersAndDatabases(s, settings, environment);
  readNumberTexts(s, settings);
  readRecentFiles(s, settings.recent);
  s.CloseRoot();
  // A stored empty currency bypasses the default of the read, so it is replaced here.
  if (settings.system.currency.isEmpty())
    settings.system.currency = QStringLiteral("EUR");
  // The current folder moves to the stored program path only when that path is an existing folder.
  if (QFileInfo(settings.system.path).isDir())
    QDir::setCurrent(settings.system.path);
}

void readAllSettings(SettingsStore &store, Settings &settings, const ConfigEnvironment &environment) {
  // The earlier product's settings are read in full, but only its two database file paths are kept
  // from them.
  if (store.OpenRoot(kRootEarlierProduct, true)) {
    readconfig(store, settings, environment);
    settings.database.earlierDriverFile = settings.database.driverFile;
    settings.database.earlierComponentFile = settings.database.componentFile;
  }
  // When the earlier root does not open, these keep whatever earlier paths the settings held on
  // entry.
  const QString earlierDriver = settings.database.earlierDriverFile;
  const QString earlierComponent = settings.database.earlierComponentFile;
  // Resetting keeps every other earlier value out; keys missing from the own root then get a fresh
  // Settings' defaults.
  settings = Settings{};
  settings.database.earlierDriverFile = earlierDriver;
  settings.database.earlierComponentFile = earlierComponent;
  store.OpenRoot(kRootVoxtrel, true);
  readconfig(store, settings, environment);
  // readconfig closed the root, so it is opened again to leave the own root current for a later
  // saveconfig.
  store.OpenRoot(kRootVoxtrel, true);
}

bool saveconfig(SettingsStore &s, Settings &settings, const ConfigEnvironment &environment, QString *failure) {
  // Writes back into the root that was read last, or the program's own root when none is open.
  const QString root = s.currentRoot().isEmpty() ? kRootVoxtrel : s.currentRoot();
  if (!s.OpenRoot(root, true)) {
    if (failure)
      *failure = QStringLiteral("the settings folder cannot be created: ") +
                 QDir::toNativeSeparators(SettingsStore::fileOfRoot(root));
    return false;
  }
  writePlainKeys(s, settings);
  SystemSettings &system = settings.system;
  // This changes the caller's settings as well as what is written.
  normalizeUserIdSlots(system);
  for (int i = 0; i < kUserIdSlots; ++i)
    s.WriteString(kSystem, QStringLiteral("Spkey%1").arg(i), system.userIds[i]);
  s.WriteString(kSystem, QStringLiteral("UserId"), system.userId);
  s.WriteString(kSystem, QStringLiteral("Waehrung"), system.currency);
  for (int i = 0; i < kFormPositions; ++i) {
    s.WriteInteger(kSystem, QStringLiteral("FormL%1").arg(i), system.formLeft[i]);
    s.WriteInteger(kSystem, QStringLiteral("FormT%1").arg(i), system.formTop[i]);
  }
  // Build and path come from the environment, not from the settings.
  s.WriteString(kSystem, QStringLiteral("Build"), environment.programVersion);
  s.WriteString(QString(), QStringLiteral("path"), environment.programFolder);

  const DatabaseSettings &database = settings.database;
  s.WriteString(kDatabase, QStringLiteral("Datei"), database.driverFile);
  s.WriteString(kDatabase, QStringLiteral("PDF Pfad"), database.pdfFolder);
  s.WriteString(kComponents, QStringLiteral("Datei"), database.componentFile);

  s.WriteString(kProject, QStringLiteral("Messdaten"), settings.project.measurementFolder);
  s.WriteString(kProject, QStringLiteral("Pfad"), settings.project.folder);

  ConstructionSettings &b = settings.construction;
  // The corrected texts are stored back into settings; here depth and width fall back to "25",
  // while reading uses "30" and "20".
  b.boxHeight = numberTextOr(b.boxHeight, QStringLiteral("100"));
  b.boxDepth = numberTextOr(b.boxDepth, QStringLiteral("25"));
  b.boxWidth = numberTextOr(b.boxWidth, QStringLiteral("25"));
  s.WriteString(kConstruction, QStringLiteral("Pfad"), b.folder);
  s.WriteString(kConstruction, QStringLiteral("Box hoch"), b.boxHeight);
  s.WriteString(kConstruction, QStringLiteral("Box tief"), b.boxDepth);
  s.WriteString(kConstruction, QStringLiteral("Box breit"), b.boxWidth);
  s.WriteString(kConstruction, QStringLiteral("Box Holz"), b.wallThickness);
  // An empty formatted divisor is written as "5".
  const QString divisor = FormatFixed(2, b.printDivisor);
  s.WriteString(kConstruction, QStringLiteral("Druck-Div"), divisor.isEmpty() ? QStringLiteral("5") : divisor);
  s.WriteInteger(kConstruction, QStringLiteral("3D-Intervall"), b.interval3d);

  const CrossoverEditorSettings &x = settings.crossover;
  s.WriteString(kCrossover, QStringLiteral("Pfad"), x.folder);
  s.WriteString(kCrossover, QStringLiteral("L Schwelle"), FormatFixed(2, x.inductorThreshold));
  s.WriteString(kCrossover, QStringLiteral("C Schwelle"), FormatFixed(2, x.capacitorThreshold));

  const CalculatorSettings &c = settings.calculator;
  s.WriteString(kCalculator, QStringLiteral("CD"), FormatFixed(3, c.cd));
  s.WriteString(kCalculator, QStringLiteral("VF"), FormatFixed(3, c.vf));
  writeRecentFiles(s, settings.recent);

  // The flush result, with its failure text, is what the caller gets; the root is closed whether
  // it succeeded or not.
  const bool written = s.flush(failure);
  s.CloseRoot();
  return written;
}

QStringList createDefaultFolders(const Settings &settings, const ConfigEnvironment &environment) {
  QStringList failed;
  // Without a documents folder nothing is made and the list is empty.
  if (environment.documentsFolder.isEmpty())
    return failed;
  const QStringList folders = {
      settings.project.folder,     settings.construction.folder,       settings.crossover.folder,
      settings.database.pdfFolder, settings.project.measurementFolder, settings.database.databaseFolder};
  for (const QString &folder : folders)
    if (folder.startsWith(environment.documentsFolder) && !QDir().mkpath(folder))
      failed << folder;
  return failed;
}

} // namespace voxtrel
