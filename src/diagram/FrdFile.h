#pragma once
// Frequency-response (.frd) and impedance (.zma) text files: one point a line,
// frequency in Hz, value (dB or ohm) and optionally the phase in degrees,
// separated by spaces, tabs, commas or semicolons; lines starting with '*'
// are comments. Frequencies never fall (equal neighbours are allowed). Windows-1252, UTF-8 or UTF-16 (with byte
// order mark); any line ends.
//
//   readFrdFile(path)             the points, or the reason (naming the line)
//                                 why the file is refused
//   writeFrdFile(path, channel)   two columns, decimal point, a '*' line with
//                                 the channel name; written whole or not at all
//   importFrd / exportFrd         the window actions: error box on failure;
//                                 importFrd writes the channel by the writer's
//                                 contract (named after the file, unit "dB"
//                                 for .frd and "Ohm" for .zma, current,
//                                 StdDaten) and changes nothing on failure
// A channel has no phase; an imported phase column is checked and dropped.
#include "diagram/Tdata.h"

#include <QString>

#include <vector>

namespace voxtrel {

struct FrdCurve {
  std::vector<float> frequency;
  std::vector<float> value;
  std::vector<float> phase; // empty when the file has two columns
};

struct FrdReadResult {
  FrdCurve curve;
  QString error; // empty when the file was read
  bool ok() const { return error.isEmpty(); }
};

FrdReadResult readFrdFile(const QString &fileName);
// The points of a file's contents; `fileName` only names it in messages.
FrdReadResult parseFrdText(const QByteArray &bytes, const QString &fileName);
// Empty on success, else the reason. A channel that the reader would refuse
// (see unreadableFrdPoints) is not written.
QString writeFrdFile(const QString &fileName, const tdata &channel);
// Why readFrdFile would refuse the channel's points once written (fewer than
// 2, a value that is no finite number, a frequency that does not ascend);
// empty when they read back.
QString unreadableFrdPoints(const tdata &channel);

// File dialog filter: "Frequency response (*.frd *.zma *.txt)".
QString frdFileFilter();

bool importFrd(ChannelStore &store, int channel, const QString &fileName);
bool exportFrd(const ChannelStore &store, int channel, const QString &fileName);

} // namespace voxtrel
