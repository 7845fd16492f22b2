/*
 * Converts ProjectData to and from the INI project file. projectFileBytes builds the text with
 * IniWriter, and WriteProjectFile stores it through writeFileSafely. readProjectFile reads a
 * size-bounded file and requires at least one known section. It then hands the bytes to
 * LeseProjekt, which fills `data` and gathers every volume it could not parse into a single error
 * box. The writer and the reader share the section and key names defined here, so a change to one
 * must be made in both.
 */
#include "project/ProjectFile.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "crossover/IniText.h"

#include <cmath>

namespace voxtrel {
namespace {

// Far above any project (five ways, ten notes, a hundred cost rows).
constexpr qint64 kMaxProjectFileBytes = 1024 * 1024;

const QString kEnclosureSection = QStringLiteral("Gehaeuse");
const QString kMeasurementSection = QStringLiteral("Messung");
const QString kEqSection = QStringLiteral("EQ");
const QString kProjectSection = QStringLiteral("Projekt");
const QString kInfoSection = QStringLiteral("Info");
const QString kCostSection = QStringLiteral("Kosten");
const QString kFileKey = QStringLiteral("Datei");

// Way n maps directly to section "LSP" followed by n, so way 1 is "LSP1".
QString waySection(int n) { return QStringLiteral("LSP") + QString::number(n); }
QString noteKey(int line) { return QStringLiteral("Zeile") + QString::number(line); }
// Column and row are joined with no separator, so column 1, row 12 gives "SP112". Columns are only
// 1 to 3, so the keys do not collide.
QString costKey(int column, int row) { return QStringLiteral("SP%1%2").arg(column).arg(row); }

// The lines up to the last one with text, at least line 0, at most 10.
QStringList notesWritten(const QStringList &notes) {
  // For example, {"a", "", "b", "", ""} becomes {"a", "", "b"}. An empty list becomes {""}, so
  // "Zeile0" is always written.
  QStringList lines = notes.mid(0, kProjectNoteLines);
  while (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  if (lines.isEmpty())
    lines << QString();
  return lines;
}

// The folder, notes and costs are not cleared here, because LeseProjekt overwrites each of them
// itself.
void emptyWaysAndFiles(ProjectData &data) {
  for (LSPtyp &way : data.ways) {
    way.LSPBezeichnung.clear();
    way.FWDatei.clear();
    way.Dateiname.clear();
    way.Wandler.Typ.clear();
    way.Gehaeuse.Volumen = 0;
    way.Gehaeuse.Typ = ProjectEnclosure::None;
  }
  data.enclosureFile.clear();
  data.measurementFile.clear();
  data.eqLeft.clear();
  data.eqRight.clear();
}

// As the profile functions read integers: anything unreadable is the default.
uint8_t enclosureTypeOf(const IniReader &ini, const QString &section) {
  bool ok = false;
  // The default is empty text, so toInt fails for a missing key. A missing key, text, a negative
  // value or a value above 255 all read as None.
  const int type = ini.text(section, QStringLiteral("Geh-Typ"), QString()).toInt(&ok);
  return ok && type >= 0 && type <= 255 ? static_cast<uint8_t>(type) : ProjectEnclosure::None;
}

// Reads one way; a volume that is no number stays 0 and is returned as the
// text that could not be read.
std::optional<QString> readWay(const IniReader &ini, int n, LSPtyp &way) {
  const QString section = waySection(n);
  way.LSPBezeichnung = ini.text(section, QStringLiteral("Treiber"), QString());
  way.FWDatei = ini.text(section, QStringLiteral("FW-Datei"), QString());
  way.Dateiname = ini.text(section, QStringLiteral("Messdatei"), QString());
  way.Gehaeuse.Typ = enclosureTypeOf(ini, section);
  way.Gehaeuse.Boxdaten = ini.text(section, QStringLiteral("Geh-Info"), QString());
  way.Wandler.Typ = ini.text(section, QStringLiteral("Lsp-Typ"), QString());
  // A missing volume reads as "0" and parses to 0, so only a value that is present but bad gets
  // reported.
  const QString volumeText = ini.text(section, QStringLiteral("Volumen"), QStringLiteral("0"));
  const std::optional<float> volume = parseNumberText(volumeText);
  // A number beyond float's range is as unreadable as no number.
  if (!volume || !std::isfinite(*volume))
    return volumeText;
  way.Gehaeuse.Volumen = *volume;
  return std::nullopt;
}

} // namespace

QByteArray projectFileBytes(const ProjectData &data) {
  IniWriter ini;
  // Ways after the last designated way are not written, but way 1 always is. A "?" way inside that
  // range is written as well.
  for (int n = 1; n <= lastNamedWay(data); ++n) {
    const LSPtyp &way = data.way(n);
    ini.section(waySection(n));
    ini.value(QStringLiteral("Treiber"), way.LSPBezeichnung);
    ini.value(QStringLiteral("FW-Datei"), way.FWDatei);
    ini.value(QStringLiteral("Messdatei"), way.Dateiname);
    ini.value(QStringLiteral("Volumen"), FormatFixed(1, way.Gehaeuse.Volumen));
    ini.value(QStringLiteral("Geh-Typ"), way.Gehaeuse.Typ);
    ini.value(QStringLiteral("Geh-Info"), way.Gehaeuse.Boxdaten);
    ini.value(QStringLiteral("Lsp-Typ"), way.Wandler.Typ);
  }
  ini.section(kEnclosureSection);
  // An empty enclosure reference is written as "?", so a reloaded project reads it back as not
  // set.
  ini.value(kFileKey, data.enclosureFile.isEmpty() ? kNotSet : data.enclosureFile);
  ini.section(kMeasurementSection);
  ini.value(kFileKey, data.measurementFile);
  ini.section(kEqSection);
  ini.value(QStringLiteral("Links"), data.eqLeft);
  ini.value(QStringLiteral("Rechts"), data.eqRight);
  ini.section(kProjectSection);
  ini.value(QStringLiteral("Verzeichnis"), data.folder);
  ini.section(kInfoSection);
  const QStringList notes = notesWritten(data.notes);
  for (int line = 0; line < notes.size(); ++line)
    ini.value(noteKey(line), notes[line]);
  ini.section(kCostSection);
  // The loop runs one step past the last row. value() returns an empty CostRow there, and that
  // empty row is where the reader stops.
  for (int row = 0; row <= data.costs.size(); ++row) {
    const CostRow cells = data.costs.value(row);
    ini.value(costKey(1, row), cells.text);
    ini.value(costKey(2, row), cells.amount);
    ini.value(costKey(3, row), cells.total);
  }
  return ini.bytes();
}

bool WriteProjectFile(const QString &path, const ProjectData &data) {
  // writeFileSafely returns an empty string on success and the reason otherwise.
  const QString error = writeFileSafely(path, projectFileBytes(data));
  if (error.isEmpty())
    return true;
  ShowErrorBox(error);
  return false;
}

namespace {

// Only section names are checked. Any way section or one of the four listed sections is enough;
// "Messung" or "EQ" alone are not.
bool looksLikeProjectFile(const QByteArray &bytes) {
  const IniReader ini(bytes);
  for (int n = 1; n <= kProjectWays; ++n)
    if (ini.hasSection(waySection(n)))
      return true;
  for (const QString &section : {kEnclosureSection, kProjectSection, kInfoSection, kCostSection})
    if (ini.hasSection(section))
      return true;
  return false;
}

} // namespace

bool LeseProjekt(const QByteArray &bytes, ProjectData &data) {
  emptyWaysAndFiles(data);
  const IniReader ini(bytes);
  QStringList unreadable;
  // All five ways are read, even when the file holds fewer. A missing section leaves that way with
  // empty fields, volume 0 and type None.
  for (int n = 1; n <= kProjectWays; ++n)
    if (const std::optional<QString> volume = readWay(ini, n, data.way(n)))
      unreadable << waySection(n) + QStringLiteral(": Volumen=") + *volume;
  data.enclosureFile = ini.text(kEnclosureSection, kFileKey, QString());
  data.measurementFile = ini.text(kMeasurementSection, kFileKey, QString());
  data.eqLeft = ini.text(kEqSection, QStringLiteral("Links"), QString());
  data.eqRight = ini.text(kEqSection, QStringLiteral("Rechts"), QString());
  data.folder = ini.text(kProjectSection, QStringLiteral("Verzeichnis"), QString());

  // Lines are read as far as they were written, so that an empty line inside
  // the notes does not cut off the lines after it.
  data.notes.clear();
  for (int line = 0; line < kProjectNoteLines; ++line) {
    const std::optional<QString> text = ini.value(kInfoSection, noteKey(line));
    if (!text)
      break;
    data.notes << *text;
  }
  // Trailing empty lines are dropped here as well, so the notes match what notesWritten writes.
  while (!data.notes.isEmpty() && data.notes.back().isEmpty())
    data.notes.removeLast();

  data.costs.clear();
  // Reading stops at the first row whose text cell is empty or missing, after at most 100 rows.
  // Empty amount or total cells are kept.
  for (int row = 0; row < kProjectCostRowsRead; ++row) {
    const QString text = ini.text(kCostSection, costKey(1, row), QString());
    if (text.isEmpty())
      break;
    data.costs << CostRow{text, ini.text(kCostSection, costKey(2, row), QString()),
                          ini.text(kCostSection, costKey(3, row), QString())};
  }
  if (unreadable.isEmpty())
    return true;
  // The message has one line per bad volume after the header, for example "LSP2: Volumen=abc".
  ShowErrorBox(QStringLiteral("IOPROJ: Error read project file, function: \"LeseProjekt\n") +
               unreadable.join(QLatin1Char('\n')));
  return false;
}

namespace {} // namespace

ProjectRead readProjectFile(const QString &path, ProjectData &data) {
  const FileBytes file = readFileBounded(path, kMaxProjectFileBytes);
  // A refused file returns before LeseProjekt runs, which is why `data` stays unchanged.
  if (!file.ok()) {
    ShowErrorBox(file.error);
    return ProjectRead::Refused;
  }
  if (!looksLikeProjectFile(file.bytes)) {
    ShowErrorBox(LookupText(QStringLiteral("Not a project file: "), 8707) + path);
    return ProjectRead::Refused;
  }
  const bool read = LeseProjekt(file.bytes, data);
  // The path is set even after a partial read, so a later save goes back to the same file.
  data.ProjektDatei = path;
  return read ? ProjectRead::Read : ProjectRead::Partial;
}

} // namespace voxtrel
