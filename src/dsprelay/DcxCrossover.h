#pragma once
// The crossovers of a project's ways as DCX2496 output filters: loading and
// checking the ways, the device's default output setup and the transfer.
#include "dsprelay/DcxRelay.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace voxtrel {

inline constexpr int kDcxWays = 5;

// One way's filter, from the header of its crossover file.
struct DCXWayData {
  int32_t Filtertyp = 0;       // kind mask: 1 high-pass, 2 low-pass, 4 band-pass
  int32_t f2 = 0;              // upper cut-off, Hz
  int32_t f1 = 0;              // lower or only cut-off, Hz
  float db = 0;                // level of the level divider, dB
  uint8_t Polung = 0;          // 1 = inverted
  int32_t Filterart = -1;      // characteristic 0..5, -1 unknown
  int32_t FilterOrdnungdB = 0; // slope, dB per octave
};

// The crossover file header values a way needs (cut-offs as stored).
DCXWayData dcxWayFromHeader(float fo, float fu, float db, uint8_t polung, int32_t filterart, int32_t filtertyp,
                            int32_t filterOrdnungdB);

// The DCX view of the crossover editor: way table, way count and the two
// text lists shown to the user.
struct DcxProject {
  std::array<DCXWayData, kDcxWays> ways{}; // ways[0] is way 1
  int wayCount = 0;                        // lines loaded, or a negative error code
  QStringList crossoverLines;
  bool crossoverError = false; // the crossover list is shown in red
  QStringList setupLines;

  // Clears the lower cut-offs, so that a transfer needs a new load (done by
  // loading, and by the EQ window when a band line is selected).
  void forgetCutOffs() {
    for (DCXWayData &way : ways)
      way.f1 = 0;
  }
};

// What was found for one way of the project.
struct DcxWaySource {
  std::optional<DCXWayData> filter; // the way's crossover header when read
  QString missingFile;              // set when the way names a file that does not exist
};

// Loads and checks the ways and fills the two lists. Result: the way count
// (number of crossover lines) or a negative error code.
int DCXLoadWays(DcxProject &project, const std::array<DcxWaySource, kDcxWays> &sources);

// Reads one crossover file's header; nullopt when the file cannot be read.
using CrossoverHeaderReader = std::function<std::optional<DCXWayData>(const QString &path)>;

// The header of a crossover file (".fwd") as a way's filter; nullopt (with
// the reader's message) when the file cannot be read.
std::optional<DCXWayData> readDcxWayFromCrossoverFile(const QString &path);

// "Read all x-over files from project": the ways' crossover files (names
// without a folder are looked up in `crossoverFolder`; empty or "?" = no file).
int DCXLoadCrossoverProjectFiles(DcxProject &project, const std::array<QString, kDcxWays> &wayFiles,
                                 const QString &crossoverFolder,
                                 const CrossoverHeaderReader &read = readDcxWayFromCrossoverFile);

// Output configuration, crossover link and output sources of the device;
// mono feeds all six outputs from input A.
void DCXFWDefaultSetup(const DcxRelay &relay, bool boMonoMode);

// "Transmit to DCX2496": sends the loaded ways' filters. True when sent.
bool DCXFWSetting(const DcxRelay &relay, const DcxProject &project, int firstEqTarget, int secondEqTarget);

// The "FW;" command of one output.
QString dcxFilterCommand(int output, const DCXWayData &way);

} // namespace voxtrel
