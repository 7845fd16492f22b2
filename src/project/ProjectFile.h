#pragma once
// The project file (".pr"): INI text in Windows-1252 with one section per
// way ("LSP1" to "LSP5"), the box's files ("Gehaeuse", "Messung", "EQ",
// "Projekt"), the notes ("Info") and the cost table ("Kosten"). Volumes are
// written in the user's locale and read in any notation NormalizeNumberText
// accepts.
#include "project/ProjectData.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace voxtrel {

// Way 1 and every further way up to the last one with a designation ("?"
// counts); the notes up to their last non-empty line (line 0 always, at most
// 10 lines); the cost rows and one empty row after them.
QByteArray projectFileBytes(const ProjectData &data);

// Writes the file whole or not at all: a failed save (read-only medium, full
// disk) keeps the previous file and says why.
bool WriteProjectFile(const QString &path, const ProjectData &data);

// `LeseProjekt`: empties the ways and the project's files, then reads ways,
// files, notes and cost rows into `data`. A volume that is no number reads as
// 0 and is named after "IOPROJ: Error read project file, function:
// "LeseProjekt"; everything else of the file is still read (false).
bool LeseProjekt(const QByteArray &bytes, ProjectData &data);

enum class ProjectRead {
  Refused, // missing, unreadable or not a project file: `data` unchanged
  Partial, // read with a volume that was no number (reported)
  Read,
};
// Reads a project file into `data` (`ProjektDatei` becomes the path). A file
// that is missing, not a regular file, too large or without any section of a
// project file is refused with a message and changes nothing.
ProjectRead readProjectFile(const QString &path, ProjectData &data);

} // namespace voxtrel
