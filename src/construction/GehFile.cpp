/*
 * Converts a box and its elements to and from the INI-style enclosure file. gehFileBytes writes a
 * Header section and one numbered section per non-empty element. readGehBytes checks the header
 * and build, then reads the box and sections 1, 2, … into a fresh model until a section is missing
 * or empty. It copies that model to the caller only when everything read. GehFileOPen and
 * GehFileSave add size-limited file reading, writing through writeFileSafely, and error boxes.
 * SectionReader keeps only the first problem of a section, so the message names where reading
 * first failed.
 */
#include "construction/GehFile.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/SafeFile.h"
#include "base/TextCatalog.h"
#include "crossover/IniText.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace voxtrel {
namespace {

const QString kHeader = QStringLiteral("Header");
// An enclosure file with 50 elements is a few kilobytes.
constexpr qint64 kMaxGehFileBytes = 1 << 20;

// Reads the values of one section, remembering the first problem.
class SectionReader {
public:
  SectionReader(const IniReader &ini, QString section) : ini_(ini), section_(std::move(section)) {}

  // A number rounded to `digits` decimals within [lowest, highest]; 0 after a
  // problem (the caller checks ok()).
  float number(const QString &key, int digits, float lowest, float highest) {
    const std::optional<QString> text = required(key);
    if (!text)
      return 0;
    const QString normalized = NormalizeNumberText(*text, digits);
    // A text that NormalizeNumberText cannot read becomes NaN, so the finiteness test refuses it
    // along with infinities.
    const float value = normalized == kErrorText ? NAN : numberFromNormalized(normalized);
    // The range is checked after rounding to `digits` decimals.
    if (!std::isfinite(value) || value < lowest || value > highest) {
      fail(key, *text);
      return 0;
    }
    return value;
  }

  int integer(const QString &key, int lowest, int highest) {
    const std::optional<QString> text = required(key);
    if (!text)
      return 0;
    bool ok = false;
    const int value = text->toInt(&ok);
    // A text that is not an integer is refused the same way as one out of range.
    if (!ok || value < lowest || value > highest) {
      fail(key, *text);
      return 0;
    }
    return value;
  }

  QString text(const QString &key, const QString &fallback) const { return ini_.text(section_, key, fallback); }

  bool ok() const { return problem_.isEmpty(); }
  QString problem() const { return problem_; }

private:
  std::optional<QString> required(const QString &key) {
    std::optional<QString> text = ini_.value(section_, key);
    // Once a problem is recorded, every later lookup returns nullopt, so all values read after it
    // are 0 and the message still names the first fault.
    if (!text && ok())
      problem_ = LookupText(QStringLiteral("section [%1]: the key \"%2\" is missing (the file may be cut off)"), 7501)
                     .arg(section_, key);
    return ok() ? text : std::nullopt;
  }

  void fail(const QString &key, const QString &text) {
    // Keeps the first problem; later ones are dropped.
    if (ok())
      problem_ =
          LookupText(QStringLiteral("section [%1]: \"%2\" is not a valid value for %3"), 7502).arg(section_, text, key);
  }

  const IniReader &ini_;
  QString section_;
  QString problem_;
};

// The header's Build the way the profile functions read integers: anything
// unreadable counts as 0.
int buildOf(const IniReader &ini) {
  bool ok = false;
  // A missing or non-numeric Build counts as 0.
  const int build = ini.text(kHeader, QStringLiteral("Build"), QString()).toInt(&ok);
  return ok ? build : 0;
}

bool readBox(const IniReader &ini, GehBox &box, QString &problem) {
  SectionReader s(ini, kHeader);
  // The box sizes are read in whole cm, from 1 to kMaxBoxSizeCm. The panel thickness is read with
  // one decimal and may be 0.
  box.Hoehe = s.number(QStringLiteral("Höhe"), 0, 1, kMaxBoxSizeCm);
  box.Breite = s.number(QStringLiteral("Breite"), 0, 1, kMaxBoxSizeCm);
  box.Tiefe = s.number(QStringLiteral("Tiefe"), 0, 1, kMaxBoxSizeCm);
  box.Holz = s.number(QStringLiteral("Holz"), 1, 0, kMaxPanelThicknessCm);
  box.Holztyp = s.text(QStringLiteral("Holztyp"), QString());
  // The price stays as text; "0" when the key is absent.
  box.Holzpreis = s.text(QStringLiteral("Holzpreis"), QStringLiteral("0"));
  // Only the drawing scale: an unusable one falls back to the default.
  bool ok = false;
  const int faktor = s.text(QStringLiteral("Faktor"), QString()).toInt(&ok);
  // A Faktor that is unreadable or outside 1 to 100 silently becomes the default scale instead of
  // an error.
  box.Faktor = ok && faktor >= 1 && faktor <= 100 ? static_cast<uint16_t>(faktor) : GehBox{}.Faktor;
  problem = s.problem();
  // Copied even on success, when it is empty.
  return s.ok();
}

// The element of section `index`; Typ 0 ends the list.
std::optional<ElementTyp> readElement(const IniReader &ini, int index, QString &problem) {
  ElementTyp e;
  // A missing section yields an empty element, which ends the list the same way as Typ 0.
  if (!ini.hasSection(QString::number(index)))
    return e;
  SectionReader s(ini, QString::number(index));
  // The range 0 to 255 keeps the cast to uint8_t lossless.
  e.Typ = static_cast<uint8_t>(s.integer(QStringLiteral("Typ"), 0, 255));
  problem = s.problem();
  if (!s.ok())
    return std::nullopt;
  // An empty element is returned without reading its other keys, so a Typ-0 section needs no X, Y
  // or sizes.
  if (e.isEmpty())
    return e;
  e.X = s.number(QStringLiteral("X"), 1, -kMaxElementValue, kMaxElementValue);
  e.Y = s.number(QStringLiteral("Y"), 1, -kMaxElementValue, kMaxElementValue);
  // X and Y are read with one decimal and may be negative. The sizes A to E are read with two
  // decimals and never below 0.
  const std::pair<const char *, float *> sizes[] = {{"A", &e.A}, {"B", &e.B}, {"C", &e.C}, {"D", &e.D}, {"E", &e.E}};
  for (const auto &[key, target] : sizes)
    *target = s.number(QString::fromLatin1(key), 2, 0, kMaxElementValue);
  e.Holztyp = s.text(QStringLiteral("Holztyp"), QString());
  e.Front = static_cast<uint8_t>(s.integer(QStringLiteral("Front"), 0, 255));
  problem = s.problem();
  if (!s.ok())
    return std::nullopt;
  return e;
}

} // namespace

QByteArray gehFileBytes(const ConstructionModel &model) {
  IniWriter ini;
  const GehBox &box = model.box;
  ini.section(kHeader);
  ini.value(QStringLiteral("Build"), kGehBuild);
  ini.value(QStringLiteral("Höhe"), FormatFixed(2, box.Hoehe));
  ini.value(QStringLiteral("Breite"), FormatFixed(2, box.Breite));
  ini.value(QStringLiteral("Tiefe"), FormatFixed(2, box.Tiefe));
  ini.value(QStringLiteral("Holz"), FormatFixed(2, box.Holz));
  ini.value(QStringLiteral("Holztyp"), box.Holztyp);
  ini.value(QStringLiteral("Holzpreis"), box.Holzpreis);
  ini.value(QStringLiteral("Faktor"), box.Faktor);
  int index = 0;
  // All kElementSlots slots are walked and empty ones skipped. `index` renumbers the sections
  // without gaps: elements in slots 1 and 3 become sections 1 and 2.
  for (int slot = 1; slot <= kElementSlots; ++slot) {
    const ElementTyp &e = model.element(slot);
    if (e.isEmpty())
      continue;
    ini.section(QString::number(++index));
    ini.value(QStringLiteral("X"), FormatFixed(4, e.X));
    ini.value(QStringLiteral("Y"), FormatFixed(4, e.Y));
    ini.value(QStringLiteral("Typ"), e.Typ);
    ini.value(QStringLiteral("A"), FormatFixed(2, e.A));
    ini.value(QStringLiteral("B"), FormatFixed(2, e.B));
    ini.value(QStringLiteral("C"), FormatFixed(2, e.C));
    ini.value(QStringLiteral("D"), FormatFixed(2, e.D));
    ini.value(QStringLiteral("E"), FormatFixed(2, e.E));
    ini.value(QStringLiteral("Holztyp"), e.Holztyp);
    ini.value(QStringLiteral("Front"), e.Front);
  }
  return ini.bytes();
}

GehReadResult readGehBytes(const QByteArray &bytes, ConstructionModel &model, QString *detail) {
  const IniReader ini(bytes);
  QString problem;
  // Copies the problem to `detail` when asked; the caller's model is left untouched.
  const auto refuse = [&](GehReadResult result) {
    if (detail)
      *detail = problem;
    return result;
  };
  if (!ini.hasSection(kHeader)) {
    problem = LookupText(QStringLiteral("the section [Header] is missing"), 7503);
    return refuse(GehReadResult::ReadError);
  }
  if (buildOf(ini) < kOldestGehBuild)
    return refuse(GehReadResult::TooOld);

  // The file is read into a fresh model, so a failure part-way leaves the caller's model as it
  // was.
  ConstructionModel read;
  if (!readBox(ini, read.box, problem))
    return refuse(GehReadResult::ReadError);
  int slot = 1;
  for (; slot <= kElementSlots; ++slot) {
    const std::optional<ElementTyp> element = readElement(ini, slot, problem);
    if (!element)
      return refuse(GehReadResult::ReadError);
    if (element->isEmpty())
      break;
    read.setElement(slot, *element);
  }
  QString ignored;
  // Only when every slot was filled is the next section checked. If it holds an element or cannot
  // be read, the user is warned that elements were left out. A list that ended earlier never gets
  // the warning.
  const std::optional<ElementTyp> beyond = readElement(ini, kElementSlots + 1, ignored);
  if (slot > kElementSlots && (!beyond || !beyond->isEmpty()))
    showWarning(LookupText(QStringLiteral("The enclosure file holds more than 50 elements. Only the first 50 were "
                                          "read."),
                           7504));
  // The caller's model is replaced only after the header and every element have read without a
  // problem.
  model = read;
  return GehReadResult::Read;
}

GehReadResult GehFileOPen(const QString &path, ConstructionModel &model) {
  // The existence check comes first so that a missing file gets its own message and result.
  if (!QFileInfo::exists(path)) {
    ShowErrorBox(LookupText(QStringLiteral("Can not find enclosure file"), 1427) + QStringLiteral(": ") + path);
    return GehReadResult::Missing;
  }
  const QString errorRead = LookupText(QStringLiteral("Error read enclosure file"), 1429) + QStringLiteral(": ") + path;
  // Larger files are refused before parsing, with the reason from the read.
  const FileBytes file = readFileBounded(path, kMaxGehFileBytes);
  if (!file.ok()) {
    ShowErrorBox(errorRead + QStringLiteral("\n") + file.error);
    return GehReadResult::ReadError;
  }
  QString detail;
  const GehReadResult result = readGehBytes(file.bytes, model, &detail);
  if (result == GehReadResult::TooOld)
    ShowErrorBox(LookupText(QStringLiteral("Enclosure file version not supported (old version)"), 1428) +
                 QStringLiteral(": ") + path);
  else if (result == GehReadResult::ReadError)
    ShowErrorBox(errorRead + QStringLiteral("\n") + detail);
  return result;
}

bool GehFileSave(const QString &path, const ConstructionModel &model) {
  // An empty error text means the file was written.
  const QString error = writeFileSafely(path, gehFileBytes(model));
  if (error.isEmpty())
    return true;
  ShowErrorBox(LookupText(QStringLiteral("Error writing enclosure file"), 7505) + QStringLiteral("\n") + error);
  return false;
}

} // namespace voxtrel
