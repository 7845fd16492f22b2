#pragma once
// File references of a project: stored as the user chose them, a name without
// a folder looked up in the project folder or the default folder of its kind.
#include "project/ProjectData.h"

#include <QString>

namespace voxtrel {

// The file a reference names. A name without a folder lies in the project
// folder when one is set, else in `defaultFolder`. When the file is not
// there, the folder of the project file itself is tried with the bare name,
// so that a project folder copied to another place keeps its files. Returns
// the first candidate when none exists (for the message).
QString resolveProjectReference(const QString &reference, const QString &defaultFolder, const ProjectData &data);

// What a project stores for a file: its name alone when it lies in one of the
// two folders (either may be empty), else the full path.
QString storedReference(const QString &path, const QString &defaultFolder, const QString &projectFolder);

// The name of a file reference without its folder, whichever separator it uses.
QString bareFileName(const QString &reference);

} // namespace voxtrel
