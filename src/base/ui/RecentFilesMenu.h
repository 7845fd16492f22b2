#pragma once
// The "Recent files" menu of a window that opens files: it lists the files
// each time it opens, the newest first; choosing one opens it through the
// window's own open function. A file that has gone since is reported, and
// an empty list says so.
#include "base/RecentFiles.h"

#include <functional>

class QMenu;
class QPushButton;

namespace voxtrel {

void fillRecentFilesMenu(QMenu *menu, std::function<RecentFileArray()> files,
                         std::function<void(const QString &)> open);
// The same menu behind a "Recent files" button, for windows with buttons
// in place of a menu bar.
QPushButton *recentFilesButton(std::function<RecentFileArray()> files, std::function<void(const QString &)> open);

} // namespace voxtrel
