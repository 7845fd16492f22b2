/*
 * Returns the first local file of a drop whose lower-cased suffix is in the list, so the list must
 * hold lower-case suffixes; non-local URLs give an empty path and are skipped.
 */
#include "base/ui/FileDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace voxtrel {

QString droppedFile(const QMimeData *data, const QStringList &suffixes) {
  if (!data || !data->hasUrls())
    return {};
  for (const QUrl &url : data->urls()) {
    const QString path = url.toLocalFile();
    if (!path.isEmpty() && suffixes.contains(QFileInfo(path).suffix().toLower()))
      return path;
  }
  return {};
}

} // namespace voxtrel
