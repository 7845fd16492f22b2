/*
 * Imports driver files into the database: enciphered .spk files and the two text formats .sdrv and
 * .wdr. importDriverFiles checks the key for .spk, then runs a FileImporter for each file inside
 * one store transaction. Each run checks that the file exists and its size, decodes it into an
 * ImportedDriver, refuses a name that is already stored and inserts through
 * DriverDatabase::insertImportedDriver. Afterwards the caller's database announces the new
 * structure, shows all drivers and moves to the last named driver. textsOf gives each format its
 * own message texts.
 */
#include "drivers/DriverImport.h"

#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "drivers/DriverDatabase.h"
#include "drivers/DriverFileKey.h"
#include "drivers/DriverTypes.h"
#include "drivers/SpkFile.h"
#include "drivers/TextDriverFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>

namespace voxtrel {
namespace {

// The text formats are a few hundred bytes; anything much larger is no
// driver file.
constexpr qint64 kTextFileSizeLimit = 1 << 20;

// Paths in messages use the platform's separators.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Texts of one format's messages.
struct FormatTexts {
  QString invalidContent; // 785, followed by the file
  QString invalidData;    // 785, the driver could not be stored
  QString alreadyPresent; // 786, followed by the name
};

// WinIsd leaves the switch, so every value, even one outside the enumeration, gets the last set of
// texts.
FormatTexts textsOf(DriverFileFormat format) {
  switch (format) {
  case DriverFileFormat::Spk:
    return {LookupText(QStringLiteral("Import: File content invalid: "), 785),
            LookupText(QStringLiteral("Error: Import driver data from file. Invalid file data."), 785),
            LookupText(QStringLiteral("Driver is ignored because already present: "), 786)};
  case DriverFileFormat::SpeakerSim:
    return {LookupText(QStringLiteral("Import SpeakerSIM: File content invalid: "), 785),
            LookupText(QStringLiteral("Error: Import driver data from SpeakerSIM file. Invalid file data."), 785),
            LookupText(QStringLiteral("Driver is ignored because already present incl. trash bin: "), 786)};
  case DriverFileFormat::WinIsd:
    break;
  }
  return {LookupText(QStringLiteral("Import WinISD: File content invalid: "), 785),
          LookupText(QStringLiteral("Error: Import driver data from WinISD file. Invalid file data."), 785),
          LookupText(QStringLiteral("Driver is ignored because already present: "), 786)};
}

// A driver read from a file: its sheet and notes.
struct ImportedDriver {
  DriverSheet sheet;
  QString notes;
  QString problem; // set when the file held no usable driver
};

// Dimension slots of a .spk record by basket shape: ROUND keeps its inner
// diameter in slot 11, the rectangular shapes use 9, 10, 11 and 35 in order.
void putSpkDimensions(DriverSheet &sheet, const SpkRecord &record) {
  const auto &s = record.texts;
  switch (sheet.GetKorbFormIndex()) {
  case kShapeRound:
    sheet.setValue(DriverSheet::Dimension1, s[9]);
    sheet.setValue(DriverSheet::Dimension2, s[11]);
    break;
  case kShapeRectangle:
  case kShapeOther:
    sheet.setValue(DriverSheet::Dimension1, s[9]);
    sheet.setValue(DriverSheet::Dimension2, s[10]);
    sheet.setValue(DriverSheet::Dimension3, s[11]);
    break;
  case kShapeRectangleRectangle:
    sheet.setValue(DriverSheet::Dimension1, s[9]);
    sheet.setValue(DriverSheet::Dimension2, s[10]);
    sheet.setValue(DriverSheet::Dimension3, s[11]);
    sheet.setValue(DriverSheet::Dimension4, s[35]);
    break;
  // Any other shape index writes no dimension at all.
  default:
    break;
  }
}

// Maps the fixed text slots of a .spk record onto sheet rows. An empty type becomes "NEW" and an
// empty shape "ROUND". The shape is written before putSpkDimensions, which picks its slots from
// the sheet's GetKorbFormIndex.
ImportedDriver driverFromSpk(const SpkRecord &record) {
  ImportedDriver driver;
  DriverSheet &sheet = driver.sheet;
  const auto &s = record.texts;
  const QString type = FoldUpper(s[2]);
  const QString shape = FoldUpper(s[8]);
  sheet.setValue(DriverSheet::Type, type.isEmpty() ? QStringLiteral("NEW") : type);
  sheet.setValue(DriverSheet::Name, s[0].trimmed());
  sheet.setValue(DriverSheet::Manufacturer, FoldUpper(s[1]));
  sheet.setValue(DriverSheet::ArticleNumber, s[3]);
  sheet.setValue(DriverSheet::Price, s[4]);
  sheet.setValue(DriverSheet::Pdf, s[6]);
  sheet.setValue(DriverSheet::Web, s[7]);
  sheet.setValue(DriverSheet::Shape, shape.isEmpty() ? QStringLiteral("ROUND") : shape);
  putSpkDimensions(sheet, record);
  // Slots 12 to 34 map in order onto the parameter rows.
  static const std::pair<int, int> kSlotRows[] = {
      {12, DriverSheet::Depth},     {13, DriverSheet::Fs},   {14, DriverSheet::Qms},      {15, DriverSheet::Qes},
      {16, DriverSheet::Qts},       {17, DriverSheet::Vas},  {18, DriverSheet::Nref},     {19, DriverSheet::Ebp},
      {20, DriverSheet::Sd},        {21, DriverSheet::Bl},   {22, DriverSheet::Cms},      {23, DriverSheet::Mms},
      {24, DriverSheet::Rms},       {25, DriverSheet::Spl},  {26, DriverSheet::Z},        {27, DriverSheet::Re},
      {28, DriverSheet::Zres},      {29, DriverSheet::Le},   {30, DriverSheet::MaxPower}, {31, DriverSheet::RmsPower},
      {32, DriverSheet::GapHeight}, {33, DriverSheet::Xlin}, {34, DriverSheet::Xmax},
  };
  for (const auto &[slot, row] : kSlotRows)
    sheet.setValue(row, s[slot]);
  // Slot 5 holds the driver's notes; read already requires slot 0, the name, to be non-empty.
  driver.notes = s[5];
  return driver;
}

// Builds a sheet from the named slots of a text format. The type is always "NEW", so the user
// picks it from the list, as the closing message of importDriverFiles asks.
ImportedDriver driverFromSlots(const ImportSlots &s, DriverFileFormat format) {
  ImportedDriver driver;
  DriverSheet &sheet = driver.sheet;
  sheet.ChassisInputClear();
  sheet.setValue(DriverSheet::Name, s[SlotName].trimmed());
  sheet.setValue(DriverSheet::Manufacturer, FoldUpper(s[SlotManufacturer]));
  sheet.setValue(DriverSheet::Type, QStringLiteral("NEW"));
  static const std::pair<int, int> kSlotRows[] = {
      {SlotFs, DriverSheet::Fs},     {SlotQms, DriverSheet::Qms}, {SlotQes, DriverSheet::Qes},
      {SlotQts, DriverSheet::Qts},   {SlotVas, DriverSheet::Vas}, {SlotNref, DriverSheet::Nref},
      {SlotSd, DriverSheet::Sd},     {SlotBl, DriverSheet::Bl},   {SlotCms, DriverSheet::Cms},
      {SlotMms, DriverSheet::Mms},   {SlotRms, DriverSheet::Rms}, {SlotSpl, DriverSheet::Spl},
      {SlotRe, DriverSheet::Re},     {SlotLe, DriverSheet::Le},   {SlotPower, DriverSheet::RmsPower},
      {SlotXmax, DriverSheet::Xlin},
  };
  for (const auto &[slot, row] : kSlotRows)
    sheet.setValue(row, s[slot]);
  // The nominal impedance follows from Re: above 5 ohm an 8-ohm driver.
  bool isNumber = false;
  // The current default locale decides the decimal separator, so "6,2" parses only under a locale
  // that uses a comma.
  const double re = QLocale().toDouble(s[SlotRe], &isNumber);
  if (!isNumber)
    driver.problem = QStringLiteral("Re: no number");
  // Re 6.2 gives "8", while Re 3.4 or exactly 5 gives "4".
  sheet.setValue(DriverSheet::Z, re > 5 ? QStringLiteral("8") : QStringLiteral("4"));
  // Only .wdr fills the Ebp row and puts its comment into the web row.
  if (format == DriverFileFormat::WinIsd) {
    sheet.setValue(DriverSheet::Ebp, s[SlotEbp]);
    sheet.setValue(DriverSheet::Web, s[SlotComment]);
    driver.notes = QStringLiteral("Import WinISD");
  } else {
    driver.notes = QStringLiteral("Import SpeakerSIM");
  }
  return driver;
}

// Imports one file at a time. It keeps references to the database and to the key, which must
// outlive it, and works out its format's message texts once.
class FileImporter {
public:
  FileImporter(DriverDatabase &database, DriverFileFormat format, const SpkImportKey &spk)
      : database_(database), format_(format), spk_(spk), texts_(textsOf(format)) {}

  // The result starts as Invalid, and each path that ends otherwise sets its own outcome. Every
  // failure also shows a message box.
  DriverFileImport run(const QString &file) {
    DriverFileImport result{file, QString(), ImportOutcome::Invalid};
    if (!QFileInfo::exists(file)) {
      ShowErrorBox(LookupText(QStringLiteral("File not exists:"), 7902) + QLatin1Char(' ') + shown(file));
      result.outcome = ImportOutcome::Unreadable;
      return result;
    }
    const qint64 limit = format_ == DriverFileFormat::Spk ? kSpkFileSizeLimit : kTextFileSizeLimit;
    // A file of `limit` bytes or more is refused by the bounded read.
    const FileBytes bytes = readFileBounded(file, limit - 1);
    if (!bytes.ok()) {
      ShowErrorBox(bytes.error);
      const QFileInfo info(file);
      // A read failure counts as TooLarge only for a regular file of at least `limit` bytes;
      // anything else counts as Unreadable.
      result.outcome = info.isFile() && info.size() >= limit ? ImportOutcome::TooLarge : ImportOutcome::Unreadable;
      return result;
    }
    const std::optional<ImportedDriver> driver = read(bytes.bytes, file);
    if (!driver)
      return result;
    result.driver = driver->sheet.value(DriverSheet::Name);
    // The name is looked up among all stored ids for that name. One or more hits means
    // AlreadyPresent.
    const auto present = database_.store().idsWhere(QStringLiteral("BEZ"), result.driver);
    if (present && !present->empty()) {
      ShowErrorBox(texts_.alreadyPresent + result.driver);
      result.outcome = ImportOutcome::AlreadyPresent;
      return result;
    }
    // If the lookup itself failed, the store's error blocks the insert. Otherwise a decoding
    // problem such as "Re: no number" blocks it.
    QString reason = present ? driver->problem : database_.store().lastError();
    if (reason.isEmpty() && database_.insertImportedDriver(driver->sheet, driver->notes, &reason)) {
      result.outcome = ImportOutcome::Imported;
      return result;
    }
    ShowErrorBox(texts_.invalidData + QStringLiteral("\r\n") + shown(file) + QStringLiteral("\r\n") + reason);
    // A failed insert, or one never tried, reports the reason and returns Invalid.
    return result;
  }

private:
  // A .spk file needs a clean decode and a non-empty name in slot 0. A text file needs ok and a
  // non-empty name slot. Otherwise it shows the file and the problem and gives nullopt.
  std::optional<ImportedDriver> read(const QByteArray &bytes, const QString &file) {
    if (format_ == DriverFileFormat::Spk) {
      const SpkReadResult spk = readSpkFile(bytes, spk_.key.bytes(), spk_.signature);
      if (spk.problem == SpkProblem::None && !spk.record.texts[0].trimmed().isEmpty())
        return driverFromSpk(spk.record);
      ShowErrorBox(texts_.invalidContent + shown(file));
      return std::nullopt;
    }
    const TextDriverFile text =
        format_ == DriverFileFormat::SpeakerSim ? readSpeakerSimFile(bytes) : readWinIsdFile(bytes);
    QString problem = text.problem;
    if (text.ok && text.values[SlotName].trimmed().isEmpty())
      problem = QStringLiteral("no driver name");
    if (text.ok && problem.isEmpty())
      return driverFromSlots(text.values, format_);
    ShowErrorBox(texts_.invalidContent + shown(file) + QStringLiteral("\r\n") + problem);
    return std::nullopt;
  }

  DriverDatabase &database_;
  DriverFileFormat format_;
  const SpkImportKey &spk_;
  FormatTexts texts_;
};

} // namespace

std::optional<DriverFileFormat> driverFileFormatOf(const QString &path) {
  // The suffix is lower-cased, so "A.SPK" is read as Spk; any other suffix gives nullopt.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("spk"))
    return DriverFileFormat::Spk;
  if (suffix == QLatin1String("sdrv"))
    return DriverFileFormat::SpeakerSim;
  if (suffix == QLatin1String("wdr"))
    return DriverFileFormat::WinIsd;
  return std::nullopt;
}

QString outcomeWord(ImportOutcome outcome) {
  switch (outcome) {
  case ImportOutcome::Imported:
    return QStringLiteral("imported");
  case ImportOutcome::AlreadyPresent:
    return QStringLiteral("already present");
  case ImportOutcome::Invalid:
    return QStringLiteral("invalid");
  case ImportOutcome::Unreadable:
    return QStringLiteral("unreadable");
  case ImportOutcome::TooLarge:
    return QStringLiteral("too large");
  case ImportOutcome::NoKey:
    break;
  }
  // NoKey, and any value outside the enumeration, reads "no key".
  return QStringLiteral("no key");
}

std::vector<DriverFileImport> importDriverFiles(DriverDatabase &database, DriverFileFormat format,
                                                const QStringList &files, const SpkImportKey &spk) {
  std::vector<DriverFileImport> results;
  // Without a key nothing is read and no transaction starts; every file is reported as NoKey.
  if (format == DriverFileFormat::Spk && !spk.key.configured()) {
    ShowErrorBox(noDriverFileKeyText());
    for (const QString &file : files)
      results.push_back({file, QString(), ImportOutcome::NoKey});
    return results;
  }
  FileImporter importer(database, format, spk);
  QString last;
  bool imported = false;
  // One transaction for the whole selection: each driver is one insert, so a
  // bad file still leaves nothing behind, and the store writes to disk once.
  QSqlDatabase store = database.store().database();
  // If no transaction can begin, each insert stands on its own and no commit is checked.
  const bool batched = store.transaction();
  for (const QString &file : files) {
    results.push_back(importer.run(file));
    if (!results.back().driver.isEmpty())
      last = results.back().driver;
    imported = imported || results.back().outcome == ImportOutcome::Imported;
  }
  // A failed commit rolls everything back, so results that were reported as Imported become
  // Invalid.
  if (batched && !store.commit()) {
    ShowErrorBox(LookupText(QStringLiteral("Error: Import driver data from file. Invalid file data."), 785) +
                 QStringLiteral("\r\n") + store.lastError().text());
    store.rollback();
    for (DriverFileImport &result : results)
      if (result.outcome == ImportOutcome::Imported)
        result.outcome = ImportOutcome::Invalid;
    imported = false;
  }
  // Announced once for the whole selection, as insertImportedDriver leaves to its caller.
  emit database.structureChanged();
  database.ZeigeAlleundPapierkorb(false);
  if (!last.isEmpty())
    database.GeheZumDatensatz(QStringLiteral("bez"), last, false, true);
  // Only the text formats need the hint, since their type is "NEW" and some parameters have no
  // slot.
  if (imported && format != DriverFileFormat::Spk)
    showInformation(LookupText(QStringLiteral("Complete import: Set driver type from list. And add mandatory missed "
                                              "parameter manually, tagged with \"*\". Save driver"),
                               638));
  return results;
}

} // namespace voxtrel
