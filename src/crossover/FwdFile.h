#pragma once
// The crossover file (".fwd", templates ".fwv"): INI text in Windows-1252 with
// the sections "Simu" (driver model), "Main" (header) and one section "x,y"
// per occupied cell. Values are written in the current locale and read in any
// notation that NormalizeNumberText accepts.
#include "crossover/FwModel.h"

#include <QString>

namespace voxtrel {

inline constexpr int kFwdBuild = 200500;
// A design of 78 cells takes about 15 kB; nothing larger is a crossover file,
// for any reader of it.
inline constexpr qint64 kMaxFwdFileBytes = 1024 * 1024;

// Writes the whole design. The old file is replaced only once the new one is
// complete, so a failed write keeps the previous design on disk.
bool WriteFwdFile(const QString &path, const CrossoverDesign &design);

// Loads a design into `design`. A missing file or one of an older format is
// refused and leaves the design unchanged; a header number that is not a
// number stops reading before the cells (false). A damaged cell is reported,
// gets value 0, and reading goes on with the next row (true).
bool ReadFwdFile(const QString &path, CrossoverDesign &design);

class IniReader;
// The same from a file already parsed (the assistant keeps its templates so).
bool ReadFwdIni(const IniReader &ini, CrossoverDesign &design);

} // namespace voxtrel
