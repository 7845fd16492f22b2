#pragma once
// Reads a written PDF back with poppler's tools, as a reader of it would.
#include <QSizeF>
#include <QString>

namespace voxtrel::test {

// The text of the PDF laid out as on the page (pdftotext -layout); pages are
// separated by form feeds. Empty when the file cannot be read.
QString pdfText(const QString &path);
// The number of pages pdfinfo reports; -1 when it cannot read the file.
int pdfPageCount(const QString &path);
// The page size in mm that pdfinfo reports for the first page.
QSizeF pdfPageSizeMm(const QString &path);

} // namespace voxtrel::test
