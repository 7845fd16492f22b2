#pragma once
// Driver files of two other programs, read into the 21 import slots:
// SpeakerSIM (.sdrv, "key: value" lines, SI units) and WinISD (.wdr,
// "key=value" lines). Each line that contains a key of the format's table
// fills that key's slot, numbers converted to the units of the driver sheet.
#include <QByteArray>
#include <QString>

#include <array>

namespace voxtrel {

inline constexpr int kImportSlots = 21;

enum ImportSlot : int {
  SlotName = 0,
  SlotFs,
  SlotVas,
  SlotQts,
  SlotQes,
  SlotQms,
  SlotRe,
  SlotBl,
  SlotLe,
  SlotXmax,
  SlotSd,
  SlotCms,
  SlotMms,
  SlotRms,
  SlotNref,
  SlotSpl,
  SlotPower,
  SlotEbp,
  SlotComment,
  SlotUnused,
  SlotManufacturer,
};

using ImportSlots = std::array<QString, kImportSlots>;

struct TextDriverFile {
  // False when the bytes are no text (or hold a number the sheet cannot
  // take); `problem` then says why, for the message.
  bool ok = false;
  QString problem;
  ImportSlots values;
};

// The bytes are read as UTF-8 or UTF-16 after a byte-order mark, else as
// UTF-8 when they are valid UTF-8, else as Windows-1252; bytes with a zero
// byte are no text.
TextDriverFile readSpeakerSimFile(const QByteArray &bytes);
TextDriverFile readWinIsdFile(const QByteArray &bytes);

} // namespace voxtrel
