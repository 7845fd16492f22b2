/*
 * Reads the header of a crossover file into a CrossoverSummary and turns its kind and corner
 * frequencies into the label under a way. readCrossoverSummary reads the file with a size bound
 * and refuses it when its Build is below kFwdBuild or when fu or fo is not a finite number.
 * crossoverCornerText tests the kind bits in the order band-pass, high-pass, low-pass, so a kind
 * with several bits set is labelled by the first one that matches.
 */
#include "project/ProjectCrossover.h"

#include "base/NumberText.h"
#include "base/SafeFile.h"
#include "crossover/FwModel.h"
#include "crossover/FwdFile.h"
#include "crossover/IniText.h"

#include <cmath>

namespace voxtrel {
namespace {

// Far above any crossover file (78 cells of a few lines each).
constexpr qint64 kMaxCrossoverFileBytes = 1024 * 1024;
const QString kMain = QStringLiteral("Main");

// A missing key reads as "0". Text that is no number, or a value that is not finite such as an
// overflow, gives nullopt, and the caller then refuses the whole file.
std::optional<float> headerNumber(const IniReader &ini, const char *key) {
  const std::optional<float> value = parseNumberText(ini.text(kMain, QString::fromLatin1(key), QStringLiteral("0")));
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// std::lround rounds halves away from zero, so 1499.5 Hz becomes "1500".
QString wholeHertz(float f) { return QString::number(std::lround(f)); }

} // namespace

std::optional<CrossoverSummary> readCrossoverSummary(const QString &path) {
  const FileBytes file = readFileBounded(path, kMaxCrossoverFileBytes);
  if (!file.ok())
    return std::nullopt;
  const IniReader ini(file.bytes);
  if (ini.text(kMain, QStringLiteral("Build"), QStringLiteral("0")).toInt() < kFwdBuild)
    return std::nullopt;
  const std::optional<float> fu = headerNumber(ini, "fu");
  const std::optional<float> fo = headerNumber(ini, "fo");
  if (!fu || !fo)
    return std::nullopt;
  CrossoverSummary summary;
  const int kind = ini.text(kMain, QStringLiteral("FW-Typ"), QStringLiteral("0")).toInt();
  // A kind outside 0..255 becomes 0. No filter bit is set in 0, so crossoverCornerText returns an
  // empty label for it.
  summary.kind = kind >= 0 && kind <= 255 ? static_cast<uint8_t>(kind) : 0;
  summary.fu = *fu;
  summary.fo = *fo;
  // The cost is kept as the raw text, with any "<Issue>" ending, because nothing here parses it.
  summary.Preis = ini.text(kMain, QStringLiteral("Preis"), QStringLiteral("0"));
  return summary;
}

QString crossoverCornerText(const CrossoverSummary &summary) {
  if (summary.kind & FwKind::BandPass)
    return wholeHertz(summary.fu) + QStringLiteral(" /¯\\ ") + wholeHertz(summary.fo);
  if (summary.kind & FwKind::HighPass)
    return wholeHertz(summary.fu) + QStringLiteral(" /¯");
  if (summary.kind & FwKind::LowPass)
    return QStringLiteral("¯\\ ") + wholeHertz(summary.fu);
  return QString();
}

} // namespace voxtrel
