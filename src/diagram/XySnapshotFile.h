#pragma once
// The xy snapshot file: channels 1..6, the title, the y1 and the x axis in
// one fixed binary record of 1574684 bytes (little-endian floats and integers,
// texts as a length byte plus Windows-1252 characters).
//
//   savexy_to_file(store, path)   false on any file error (the reason in
//                                 `error`); the old file stays whole when
//                                 writing fails
//   readxy_to_file(store, path)   false when the file cannot be read or is not
//                                 such a record; the store is then unchanged.
//                                 A loaded channel is visible exactly when it
//                                 has points.
// Both are silent; openSnapshot / saveSnapshot are the menu actions that tell
// the user when they fail. The y2 axis, the clipboard, the overlays and the
// current channel are not part of the record.
#include "diagram/Tdata.h"

#include <QString>

namespace voxtrel {

inline constexpr qint64 kSnapshotSize = 1574684;
inline const QString kSnapshotSuffix = QStringLiteral("xyd");

bool savexy_to_file(const ChannelStore &store, const QString &fileName, QString *error = nullptr);
bool readxy_to_file(ChannelStore &store, const QString &fileName);
// The record itself, from a file's contents.
bool readSnapshotRecord(ChannelStore &store, const QByteArray &bytes);

// File dialog filter, e.g. "xy snapshot (*.xyd)".
QString snapshotFileFilter();

// The same with an error box on failure; openSnapshot redraws on success.
bool openSnapshot(ChannelStore &store, const QString &fileName);
bool saveSnapshot(const ChannelStore &store, const QString &fileName);

} // namespace voxtrel
