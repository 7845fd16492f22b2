#pragma once
// The files a user opened or saved last, newest first, per kind of file, and
// the folder each kind's file dialogs start in (where the last one was).
// Kept in the user settings; the windows list them in a "Recent files" menu.
#include <QString>

#include <array>

namespace voxtrel {

inline constexpr int kRecentFileCount = 5; // as many as the project section keeps
using RecentFileArray = std::array<QString, kRecentFileCount>;

// Puts `path` (made absolute) at the top, once; the oldest drops out.
void rememberRecentFile(RecentFileArray &files, const QString &path);

struct RecentFiles {
  RecentFileArray files; // empty entries at the end
  QString folder;        // of the file last opened or saved

  // A file opened or saved: first in the list, its folder the next start.
  void remember(const QString &path);
  // Where a file dialog starts: the folder last used while it still exists,
  // else `fallback`.
  QString startFolder(const QString &fallback) const;
};

// Every kind of file a window opens besides projects (which keep their own
// list in the project section).
struct RecentFileSettings {
  RecentFiles crossover;    // .fwd
  RecentFiles construction; // .geh
  RecentFiles eq;           // .eqs
  RecentFiles snapshot;     // the diagram's snapshots
  RecentFiles curves;       // curves imported into or exported from the diagram
};

} // namespace voxtrel
