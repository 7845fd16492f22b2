#pragma once
// Handing files and addresses to the desktop, and waiting without freezing.
#include <QString>

namespace voxtrel {

// Opens a file or web address with its associated program; says so when
// the desktop has none.
void RunDocument(const QString &pathOrAddress);
// The same for a file, false when it does not exist.
bool RunExistingDocument(const QString &path);
// Waits while window messages keep being processed.
void WaitMilliseconds(int milliseconds);
// The program's file version.
QString programFileVersion();

} // namespace voxtrel
