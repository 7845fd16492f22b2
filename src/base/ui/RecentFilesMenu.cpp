/*
 * Builds the recent-files menu lazily: on every aboutToShow the list is fetched again and the
 * actions rebuilt, so the menu follows the current list.
 */
#include "base/ui/RecentFilesMenu.h"

#include "base/Prompter.h"
#include "base/TextCatalog.h"
#include "base/ui/Translatable.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace voxtrel {

void fillRecentFilesMenu(QMenu *menu, std::function<RecentFileArray()> files,
                         std::function<void(const QString &)> open) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, files = std::move(files), open = std::move(open)] {
    menu->clear();
    for (const QString &file : files()) {
      // Empty entries are skipped.
      if (file.isEmpty())
        continue;
      // Each action captures its path and checks that it still is a file only when chosen,
      // reporting it otherwise with catalogue text 8250.
      menu->addAction(QDir::toNativeSeparators(file), menu, [file, open] {
        if (QFileInfo(file).isFile())
          open(file);
        else
          ShowErrorBox(LookupText(QStringLiteral("The file no longer exists:"), 8250) + QLatin1Char(' ') +
                       QDir::toNativeSeparators(file));
      });
    }
    if (menu->isEmpty())
      menu->addAction(LookupText(QStringLiteral("No recent files"), 8251))->setEnabled(false);
  });
}

QPushButton *recentFilesButton(std::function<RecentFileArray()> files, std::function<void(const QString &)> open) {
  auto *button = new QPushButton;
  button->setObjectName(QStringLiteral("recentFiles"));
  setTranslatable(button, QStringLiteral("Recent files"), 8252);
  // The menu is parented to the button, so it is deleted with it.
  auto *menu = new QMenu(button);
  fillRecentFilesMenu(menu, std::move(files), std::move(open));
  button->setMenu(menu);
  return button;
}

} // namespace voxtrel
