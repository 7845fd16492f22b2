/*
 * Moves a whole crossover design between memory and INI text. WriteFwdFile writes the driver model
 * under "Simu", the header under "Main" and then one "x,y" section per non-empty cell, row by row,
 * and passes the bytes to writeFileSafely. ReadFwdFile loads the bytes, parses them with IniReader
 * and passes them to ReadFwdIni. ReadFwdIni checks the Build number and then reads the driver
 * model, the header and the cells, in that order. Most driver model keys that a file lacks leave
 * the current values in place. Missing header keys and absent cell sections are read as defaults.
 */
#include "crossover/FwdFile.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "crossover/IniText.h"

#include <cmath>
#include <optional>

namespace voxtrel {
namespace {

// A design of 78 cells takes about 15 kB; nothing larger is a crossover file.
constexpr qint64 kMaxFwdFileBytes = 1024 * 1024;

const QString kSimu = QStringLiteral("Simu");
const QString kMain = QStringLiteral("Main");

// Names a cell's section: x=3, y=12 gives "3,12". The writer and the reader both build names here,
// so the two always agree.
QString sectionOf(int x, int y) { return QString::number(x) + QLatin1Char(',') + QString::number(y); }

// A missing key gives the default; a key that holds no integer gives nullopt.
std::optional<int> readInteger(const IniReader &ini, const QString &section, const QString &key, int fallback) {
  const std::optional<QString> text = ini.value(section, key);
  if (!text)
    return fallback;
  bool ok = false;
  // Only plain integer text passes. A key that is present but holds "2.5", or is empty as in
  // "Typ=", fails here and gives nullopt, not the default.
  const int value = text->toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// As the profile functions read integers: anything unreadable is the default.
int readIntegerOr(const IniReader &ini, const QString &section, const QString &key, int fallback) {
  return readInteger(ini, section, key, fallback).value_or(fallback);
}

std::optional<float> readNumber(const IniReader &ini, const QString &section, const QString &key,
                                const QString &fallback) {
  // A missing key parses the fallback text instead. A present but empty key parses as empty text.
  // An infinite or NaN result is as unusable as text that does not parse.
  const std::optional<float> value = parseNumberText(ini.text(section, key, fallback));
  if (!value || !std::isfinite(*value))
    return std::nullopt;
  return value;
}

void replaceWhenGiven(const IniReader &ini, const QString &key, QString &target) {
  const QString text = ini.text(kSimu, key, QString());
  if (!text.isEmpty())
    target = text;
}

void readDriverModel(const IniReader &ini, DriverModelTexts &model) {
  replaceWhenGiven(ini, QStringLiteral("R"), model.R);
  replaceWhenGiven(ini, QStringLiteral("Re"), model.Re);
  replaceWhenGiven(ini, QStringLiteral("Qms"), model.Qms);
  replaceWhenGiven(ini, QStringLiteral("Zres"), model.Zres);
  replaceWhenGiven(ini, QStringLiteral("fres"), model.fres);
  // A missing Typ reads as 0, so it is stored like a written 0 whenever 0 lies in the accepted
  // range. A non-integer or out-of-range Typ keeps the current one.
  const std::optional<int> typ = readInteger(ini, kSimu, QStringLiteral("Typ"), 0);
  if (typ && *typ >= DriverModelType::Resistance && *typ <= DriverModelType::Measured)
    model.Typ = *typ;
  replaceWhenGiven(ini, QStringLiteral("FRD"), model.frdFile);
  replaceWhenGiven(ini, QStringLiteral("ZMA"), model.zmaFile);
  // SPL is the one driver model text that is always replaced: a file without it sets "0".
  model.SPL = ini.text(kSimu, QStringLiteral("SPL"), QStringLiteral("0"));
  for (int r = 0; r < kImpedanceTableRows; ++r) {
    replaceWhenGiven(ini, QStringLiteral("x%1").arg(r + 1), model.tableF[r]);
    replaceWhenGiven(ini, QStringLiteral("y%1").arg(r + 1), model.tableZ[r]);
  }
}

bool readHeader(const IniReader &ini, CrossoverDesign &design) {
  // FW-Typ feeds two fields. fwTyp defaults to 0 and becomes 0 outside 0..255, while Filtertyp
  // takes the integer unchecked with default -1. For example, "FW-Typ=300" gives fwTyp 0 and
  // Filtertyp 300.
  const int kind = readIntegerOr(ini, kMain, QStringLiteral("FW-Typ"), 0);
  design.fwTyp = kind >= 0 && kind <= 255 ? static_cast<uint8_t>(kind) : 0;
  design.basis.Filtertyp = readIntegerOr(ini, kMain, QStringLiteral("FW-Typ"), -1);
  // The file key "Z" holds Zu. Fields are stored one at a time, so a failure at "Zo" leaves fo and
  // fu already replaced.
  const std::pair<const char *, float *> numbers[] = {{"fo", &design.basis.fo},
                                                      {"fu", &design.basis.fu},
                                                      {"Zo", &design.basis.Zo},
                                                      {"Z", &design.basis.Zu},
                                                      {"dB", &design.basis.db}};
  for (const auto &[key, target] : numbers) {
    const QString name = QString::fromLatin1(key);
    const std::optional<float> value = readNumber(ini, kMain, name, QStringLiteral("0"));
    if (!value) {
      ShowErrorBox(LookupText(QStringLiteral("Crossover file: \"%1\" holds no valid number (%2). The components "
                                             "were not read."),
                              5700)
                       .arg(name, ini.text(kMain, name, QString())));
      // Returning here skips the remaining header fields and, in ReadFwdIni, every cell, but the
      // driver model has already been read.
      return false;
    }
    *target = *value;
  }
  design.basis.Lsp_Name = ini.text(kMain, QStringLiteral("LSP-Bezeichnung"), QString());
  design.basis.Preis = ini.text(kMain, QStringLiteral("Preis"), QStringLiteral("0"));
  design.basis.Polung = static_cast<uint8_t>(readIntegerOr(ini, kMain, QStringLiteral("Polung"), 0) == 1 ? 1 : 0);
  // -1 marks a missing or unreadable Filterart or FilterOrdnungdB. infoLine and the header chain
  // treat a negative Filterart as unset.
  design.basis.Filterart = readIntegerOr(ini, kMain, QStringLiteral("Filterart"), -1);
  design.basis.FilterOrdnungdB = readIntegerOr(ini, kMain, QStringLiteral("FilterOrd"), -1);
  return true;
}

// The cell of section x,y, or nullopt when one of its values is unusable.
std::optional<FWCell> readCell(const IniReader &ini, int x, int y, const FWCell &previous) {
  const QString section = sectionOf(x, y);
  // The writer skips empty cells, so an absent section is the normal way an empty cell comes back.
  // Its defaults match what a section without keys gives below. FWCell fields that the file does
  // not hold are carried over from previous.
  if (!ini.hasSection(section)) {
    // Every key at its default: an empty cell.
    FWCell cell = previous;
    cell.Bauteil = cell.Ausrichtung = cell.Index = cell.G = 0;
    cell.Wert = 0;
    cell.Wert2 = 1;
    cell.Einheit.clear();
    cell.Info.clear();
    return cell;
  }
  // Missing keys read as 0. Non-integer text, or a value outside 0..highest, is unusable, so
  // "Ausrichtung=4" rejects the cell.
  const auto byte = [&](const char *key, int highest) -> std::optional<uint8_t> {
    const std::optional<int> value = readInteger(ini, section, QString::fromLatin1(key), 0);
    if (!value || *value < 0 || *value > highest)
      return std::nullopt;
    return static_cast<uint8_t>(*value);
  };
  const std::optional<uint8_t> type = byte("Bauteil", 255);
  const std::optional<uint8_t> rotation = byte("Ausrichtung", 3);
  const std::optional<uint8_t> index = byte("Index", 255);
  const std::optional<uint8_t> branch = byte("G", 255);
  const std::optional<float> value = readNumber(ini, section, QStringLiteral("Wert"), QStringLiteral("0"));
  const std::optional<float> value2 = readNumber(ini, section, QStringLiteral("Wert2"), QStringLiteral("1"));
  if (!type || !isKnownType(*type) || !rotation || !index || !branch || !value || !value2)
    return std::nullopt;
  FWCell cell = previous;
  cell.Bauteil = *type;
  cell.Ausrichtung = *rotation;
  cell.Index = *index;
  cell.G = *branch;
  cell.Wert = *value;
  cell.Wert2 = *value2;
  // Longer texts from a file are cut to at most 10 and 80 characters.
  cell.Einheit = ini.text(section, QStringLiteral("Einheit"), QString()).left(10);
  cell.Info = ini.text(section, QStringLiteral("Info"), QString()).left(80);
  return cell;
}

void readCells(const IniReader &ini, tfwtype &grid) {
  for (int y = 1; y <= kFwRows; ++y) {
    for (int x = 1; x <= kFwColumns; ++x) {
      FWCell &cell = grid.at(x, y);
      const std::optional<FWCell> read = readCell(ini, x, y, cell);
      if (!read) {
        ShowErrorBox(QStringLiteral("FW-Edit: Crossover file issue at position %1/%2").arg(x).arg(y));
        cell.Wert = 0;
        // The break ends only this row. The failing cell keeps its other old fields with Wert 0,
        // and the cells to its right keep their old contents; reading goes on with the next row.
        // For example, a failure at 3/2 leaves cells 4 onward of row 2 untouched.
        break;
      }
      cell = *read;
    }
  }
}

} // namespace

bool WriteFwdFile(const QString &path, const CrossoverDesign &design) {
  IniWriter ini;
  const DriverModelTexts &model = design.driverModel;
  ini.section(kSimu);
  ini.value(QStringLiteral("R"), model.R);
  ini.value(QStringLiteral("Re"), model.Re);
  ini.value(QStringLiteral("Qms"), model.Qms);
  ini.value(QStringLiteral("Zres"), model.Zres);
  ini.value(QStringLiteral("fres"), model.fres);
  ini.value(QStringLiteral("SPL"), model.SPL);
  ini.value(QStringLiteral("Typ"), model.Typ);
  for (int r = 0; r < kImpedanceTableRows; ++r) {
    ini.value(QStringLiteral("x%1").arg(r + 1), model.tableF[r]);
    ini.value(QStringLiteral("y%1").arg(r + 1), model.tableZ[r]);
  }
  // The measured driver's files; designs without them keep the classic keys only.
  if (!model.frdFile.isEmpty())
    ini.value(QStringLiteral("FRD"), model.frdFile);
  if (!model.zmaFile.isEmpty())
    ini.value(QStringLiteral("ZMA"), model.zmaFile);

  const TFWBasis &basis = design.basis;
  ini.section(kMain);
  // kFwdBuild is 200500, which passes ReadFwdIni's test of being above 200499.
  ini.value(QStringLiteral("Build"), kFwdBuild);
  ini.value(QStringLiteral("System"), QStringLiteral("Kalvera"));
  ini.value(QStringLiteral("FW-Typ"), design.fwTyp);
  ini.value(QStringLiteral("fo"), FormatFixed(1, basis.fo));
  ini.value(QStringLiteral("fu"), FormatFixed(1, basis.fu));
  ini.value(QStringLiteral("Zo"), FormatFixed(1, basis.Zo));
  ini.value(QStringLiteral("Z"), FormatFixed(2, basis.Zu));
  ini.value(QStringLiteral("dB"), FormatFixed(1, basis.db));
  ini.value(QStringLiteral("LSP-Bezeichnung"), basis.Lsp_Name);
  ini.value(QStringLiteral("Preis"), basis.Preis);
  ini.value(QStringLiteral("Polung"), basis.Polung);
  ini.value(QStringLiteral("Filterart"), basis.Filterart);
  ini.value(QStringLiteral("FilterOrd"), basis.FilterOrdnungdB);

  for (int y = 1; y <= kFwRows; ++y) {
    for (int x = 1; x <= kFwColumns; ++x) {
      const FWCell &cell = design.grid.at(x, y);
      // Empty cells get no section; readCell turns an absent section back into a cell with Bauteil
      // 0.
      if (cell.Bauteil == FwType::Empty)
        continue;
      ini.section(sectionOf(x, y));
      ini.value(QStringLiteral("Bauteil"), cell.Bauteil);
      ini.value(QStringLiteral("Ausrichtung"), cell.Ausrichtung);
      ini.value(QStringLiteral("Index"), cell.Index);
      ini.value(QStringLiteral("Wert"), FormatFixed(2, cell.Wert));
      ini.value(QStringLiteral("Wert2"), FormatFixed(2, cell.Wert2));
      ini.value(QStringLiteral("Einheit"), cell.Einheit);
      ini.value(QStringLiteral("Info"), cell.Info);
      ini.value(QStringLiteral("G"), cell.G);
    }
  }

  if (const QString error = writeFileSafely(path, ini.bytes()); !error.isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Error writing the crossover file!"), 8504) + QLatin1Char('\n') + error);
    return false;
  }
  return true;
}

bool ReadFwdFile(const QString &path, CrossoverDesign &design) {
  // Any failure that readFileBounded reports is shown, and the function returns before the design
  // is touched.
  const FileBytes file = readFileBounded(path, kMaxFwdFileBytes);
  if (!file.ok()) {
    ShowErrorBox(file.error);
    return false;
  }
  return ReadFwdIni(IniReader(file.bytes), design);
}

bool ReadFwdIni(const IniReader &ini, CrossoverDesign &design) {
  // A missing or unreadable Build reads as 0. Such files are refused along with builds of 200499
  // or lower, before anything in the design changes.
  if (readIntegerOr(ini, kMain, QStringLiteral("Build"), 0) <= 200499) {
    ShowErrorBox(QStringLiteral("Invalid crossover file format. File can not be opened!"));
    return false;
  }
  // Order matters for partial reads. The driver model is merged first, so a header that stops
  // reading still leaves it replaced. The cells are read only after a complete header.
  readDriverModel(ini, design.driverModel);
  if (!readHeader(ini, design))
    return false;
  readCells(ini, design.grid);
  return true;
}

} // namespace voxtrel
