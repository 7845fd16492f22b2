#pragma once
// Frequency-response (.frd) and impedance (.zma) text files: one point a line,
// frequency in Hz, value (dB or ohm) and optionally the phase in degrees,
// separated by spaces, tabs, commas or semicolons; lines starting with '*'
// are comments. Frequencies never fall (equal neighbours are allowed). Windows-1252, UTF-8 or UTF-16 (with byte
// order mark); any line ends. The command line's CSV reads as well: a first
// comma-separated line without numbers is its header, whose column names give
// the units ("t_ms", "level_db", "ohm", "phase_deg"...); a third column
// whose name is not a phase is left unread.
//
//   readFrdFile(path)             the points, or the reason (naming the line)
//                                 why the file is refused
//   frdText(...)                  the text of a curve: a '*' line with its
//                                 name, then frequency, value and (when it
//                                 has one) phase, decimal point
//   writeFrdFile(path, channel)   that text, written whole or not at all
//   importFrd / exportFrd         the window actions: error box on failure;
//                                 importFrd writes the channel by the writer's
//                                 contract (named after the file, with its
//                                 phase, unit "dB" for .frd and "Ω" for .zma
//                                 unless a header says otherwise, marked as
//                                 imported, current, StdDaten) and changes
//                                 nothing on failure
#include "diagram/Tdata.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace voxtrel {

struct FrdCurve {
  std::vector<float> frequency;
  std::vector<float> value;
  std::vector<float> phase; // empty when the file has two columns
  QString xUnit, yUnit;     // from a header line; empty without one
};

struct FrdReadResult {
  FrdCurve curve;
  QString error; // empty when the file was read
  bool ok() const { return error.isEmpty(); }
};

FrdReadResult readFrdFile(const QString &fileName);
// The points of a file's contents; `fileName` only names it in messages.
FrdReadResult parseFrdText(const QByteArray &bytes, const QString &fileName);
// The text of a curve: a '*' line with its name, then frequency, value and
// (when given for every point) phase, decimal point.
QString frdText(std::span<const float> x, std::span<const float> y, std::span<const float> phase, const QString &name);
// Empty on success, else the reason. A channel that the reader would refuse
// (see unreadableFrdPoints) is not written; its phase is written when it has one.
QString writeFrdFile(const QString &fileName, const tdata &channel);
// Why readFrdFile would refuse the channel's points once written (fewer than
// 2, a value that is no finite number, a frequency that does not ascend);
// empty when they read back.
QString unreadableFrdPoints(const tdata &channel);

// File dialog filter: "Frequency response (*.frd *.zma *.txt)".
// The suffixes of the files that read as curves, and the file dialog's filter of them.
QStringList frdFileSuffixes();
QString frdFileFilter();

bool importFrd(ChannelStore &store, int channel, const QString &fileName);
bool exportFrd(const ChannelStore &store, int channel, const QString &fileName);

} // namespace voxtrel
