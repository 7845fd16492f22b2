#pragma once
// Importing driver files into the local driver store: the program's own
// enciphered files (.spk), SpeakerSIM (.sdrv) and WinISD (.wdr) files. Each
// file is handled by itself: a bad file is reported (naming the file) and
// the import goes on with the next; nothing of a bad file reaches the store,
// and a driver whose name the store already has (under any user id, in the
// trash too) is skipped, never overwritten.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace voxtrel {

class DriverDatabase;
class DriverFileKey;

enum class DriverFileFormat { Spk, SpeakerSim, WinIsd };

// The format of a driver file by its extension (case-insensitive).
std::optional<DriverFileFormat> driverFileFormatOf(const QString &path);

enum class ImportOutcome { Imported, AlreadyPresent, Invalid, Unreadable, TooLarge, NoKey };

// One word for the command line's result column.
QString outcomeWord(ImportOutcome outcome);

struct DriverFileImport {
  QString file;
  QString driver; // the driver's name, when the file got that far
  ImportOutcome outcome = ImportOutcome::Invalid;
};

struct SpkImportKey {
  const DriverFileKey &key;
  QString signature;
};

// Imports the files in the given order, then shows all drivers and moves to
// the last driver handled. The .spk format needs the key; the text formats
// end with the reminder to complete the imported drivers.
std::vector<DriverFileImport> importDriverFiles(DriverDatabase &database, DriverFileFormat format,
                                                const QStringList &files, const SpkImportKey &spk);

} // namespace voxtrel
