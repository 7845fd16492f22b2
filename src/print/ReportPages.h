#pragma once
// What the crossover, construction and project printouts share: their pages'
// title blocks, the room between frame and title block, and tables sized to
// the paper.
#include "print/PageFrame.h"
#include "print/TextTable.h"

#include <QList>
#include <QRectF>
#include <QStringList>

namespace voxtrel {

class PrintJob;

// The title block of a page about `file`: its name shortened to 30
// characters and its date stamp. `base` carries author and program.
TLegendeText fileLegend(TLegendeText base, const QString &info, const QString &pageName, const QString &file);

// Starts the report's next page and draws its frame; false after
// "Error: Check printer" when either fails.
bool startReportPage(PrintJob &job, const TLegendeText &legend);

// The room for a report's content inside the frame and above the title
// block, in mm.
QRectF contentArea(const Seitenparameter &page);

// A text table of `rows` (the header first) whose columns fit `widthMm` in
// the table font of `size` mm: every column as wide as its longest cell, the
// widest ones cut when the paper is too narrow. With `stretch` that column
// takes up the room left over, so that the table is `widthMm` wide.
inline constexpr double kTableTextSize = 3.5;
TextTable fittedTextTable(const QList<QStringList> &rows, const PageCanvas &canvas, double widthMm, int stretch = -1,
                          double size = kTableTextSize);

} // namespace voxtrel
