#pragma once
// The frame with the title block that every printed page carries.
#include "print/PageModel.h"

#include <QDateTime>
#include <QString>

namespace voxtrel {

struct TLegendeText {
  QString Info;          // what is printed, e.g. "Project: box.pr"
  QString Name;          // author
  QString Seitenname;    // page title
  QDateTime dateiDatum;  // date stamp of the printed file; invalid when not known
  QString PrgName;       // program name
  QString PrgUnterTitel; // program subtitle: the maker's web address
  QString Dateiname;     // printed file
  bool pdfAusgabe = false;
};

// The program name and subtitle of every title block.
TLegendeText programLegend(const QString &makerAddress);

// "yyyy, dd. mmm", the date form of the title block.
QString titleBlockDate(const QDate &date);

// Draws the frame rectangle and the title block; false when the painter
// cannot draw (the printer failed).
bool drawPageFrame(PageCanvas &canvas, const TLegendeText &legend, const QDate &today = QDate::currentDate());

} // namespace voxtrel
