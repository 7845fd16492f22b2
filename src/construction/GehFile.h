#pragma once
// The enclosure file (".geh"): INI text in Windows-1252 with the section
// "Header" (the box) and one section per element, numbered 1, 2, ... in slot
// order without empty slots. Numbers are written in the current locale and
// read in any notation that NormalizeNumberText accepts.
#include "construction/ConstructionModel.h"

#include <QByteArray>
#include <QString>

namespace voxtrel {

inline constexpr int kGehBuild = 23001;
inline constexpr int kOldestGehBuild = 23000;
// Outer box sizes beyond this are not a loudspeaker box.
inline constexpr float kMaxBoxSizeCm = 1000;
inline constexpr float kMaxPanelThicknessCm = 100;
// Element positions and sizes beyond this cannot be drawn.
inline constexpr float kMaxElementValue = 10000;

enum class GehReadResult { Read = 0, Missing = 1, TooOld = 2, ReadError = 3 };

// The file's text for the model.
QByteArray gehFileBytes(const ConstructionModel &model);

// Parses an enclosure file. On success the model holds the box and the
// elements in slots 1, 2, ... (unchanged flag cleared); on any failure it is
// left as it was and `detail` says what is wrong. Elements are read up to the
// first section whose Typ is 0 (a missing section counts as 0); a file with
// more than 50 elements keeps the first 50 and warns.
GehReadResult readGehBytes(const QByteArray &bytes, ConstructionModel &model, QString *detail = nullptr);

// Reads a file and tells the user when it cannot be opened: "Can not find
// enclosure file", "Enclosure file version not supported (old version)" or
// "Error read enclosure file" with the reason.
GehReadResult GehFileOPen(const QString &path, ConstructionModel &model);

// Writes the model. The old file is replaced only once the new one is
// complete; a failure is reported and keeps the old file.
bool GehFileSave(const QString &path, const ConstructionModel &model);

} // namespace voxtrel
