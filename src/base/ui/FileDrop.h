#pragma once
// Files dragged onto a window from the file manager.
#include <QString>
#include <QStringList>

class QMimeData;

namespace voxtrel {

// The first local file the drag carries whose suffix (compared in lower
// case) is one of `suffixes`; empty when there is none.
QString droppedFile(const QMimeData *data, const QStringList &suffixes);

} // namespace voxtrel
