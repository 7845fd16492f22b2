#include "drivers/DriverRecord.h"

#include <QLocale>

namespace voxtrel {
namespace {

float number(const DriverColumns &row, const char *column) {
  bool ok = false;
  const float value = columnValue(row, column).toFloat(&ok);
  return ok ? value : 0.0f;
}

QString dimension(const DriverColumns &row, const char *column) {
  const QVariant value = columnValue(row, column);
  if (value.isNull() || value.toString().trimmed().isEmpty())
    return QStringLiteral("0");
  bool ok = false;
  const double mm = value.toDouble(&ok);
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return (ok ? locale.toString(mm, 'g', 7) : value.toString()).left(10);
}

} // namespace

bool excursionIsLinear(const DriverColumns &row) { return number(row, "XMS") != 0.0f; }

void loadDriverRecord(LSPtyp &record, const DriverColumns &row, int shapeIndex) {
  record.Wandler.Typ = columnValue(row, "KAT").toString();
  record.LSPBezeichnung = columnValue(row, "BEZ").toString();
  THSTyp &t = record.THS;
  t.fms = number(row, "fms");
  t.Qms = number(row, "qms");
  t.Qes = number(row, "qes");
  t.Qts = number(row, "qts");
  t.Vas = number(row, "Vas");
  t.Re = number(row, "Re");
  t.Res = number(row, "Res");
  t.Le = number(row, "LE");
  t.Cms = number(row, "Cms");
  t.Mms = number(row, "MMS");
  t.Rms = number(row, "RMS");
  t.Xmax = excursionIsLinear(row) ? number(row, "XMS") : number(row, "SCHWINGHOE");
  t.SD = number(row, "Sd");
  t.EBP = number(row, "EBP");
  t.Power_Sinus = number(row, "BELMUSIK");
  t.fmc = number(row, "fmc");
  t.qec = number(row, "Qec");
  t.qmc = number(row, "Qmc");
  t.volc = number(row, "volc");
  WandlerParTyp &w = record.Wandler;
  w.A = dimension(row, "einbaumm");
  w.B = dimension(row, "aussenmm");
  w.C = dimension(row, "einbautief");
  w.D = dimension(row, "aussenmm2");
  w.E = dimension(row, "SCHWINGMM");
  w.Form = shapeIndex;
}

} // namespace voxtrel
