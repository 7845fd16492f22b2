#pragma once
// A table printed as lines of fixed-pitch text: every cell cut and padded to
// its column's width in characters and closed by "|", a line under each row,
// the whole framed. A table longer than the page continues on further pages
// with the frame and the header row repeated.
#include "print/PageFrame.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace voxtrel {

class PrintJob;

struct TextTable {
  std::vector<int> columnChars; // width of each column in characters
  QStringList header;           // printed at the top of every page; may be empty
  std::vector<QStringList> rows;
};

// One row as printed.
QString textTableLine(const TextTable &table, const QStringList &cells);

// Prints the table from (x, y) on the job's current page, `size` mm a line.
// Continuation pages carry the legend with Info + " S. " + page number.
// Returns the y below the table, or nullopt when a page could not be started.
std::optional<double> printTextTable(PrintJob &job, const TLegendeText &legend, double x, double y,
                                     const TextTable &table, double size = 3.5);

} // namespace voxtrel
