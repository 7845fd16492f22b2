#pragma once
// What the project reads of a way's crossover file: the filter kind, the
// corner frequencies and the stored cost of the parts.
#include <QString>

#include <cstdint>
#include <optional>

namespace voxtrel {

struct CrossoverSummary {
  uint8_t kind = 0; // `FW-Typ`: 1 high-pass, 2 low-pass, 4 band-pass
  float fu = 0;     // lower or only corner frequency, Hz
  float fo = 0;     // upper corner frequency, Hz
  QString Preis;    // stored cost text, may end in "<Issue>"
};

// Reads the header of a crossover file without telling the user; nullopt
// when the file is missing, not a crossover file or its numbers unreadable.
std::optional<CrossoverSummary> readCrossoverSummary(const QString &path);

// The label under a way: f1 + " /¯\ " + f2 for a band-pass, f1 + " /¯" for a
// high-pass, "¯\ " + f1 for a low-pass (whole Hz); empty for anything else.
QString crossoverCornerText(const CrossoverSummary &summary);

} // namespace voxtrel
