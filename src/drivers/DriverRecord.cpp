/*
 * Copies a stored driver's columns into LSPtyp: the type and name texts, a table of Thiele-Small
 * float fields set through member pointers, the excursion, and five dimension texts plus the shape
 * index. Two helpers turn a column value into a float or into a locale dimension text. Fields that
 * are not listed keep whatever the record held before.
 */
#include "drivers/DriverRecord.h"

#include <QLocale>

namespace voxtrel {
namespace {

float number(const DriverColumns &row, const char *column) {
  bool ok = false;
  // A value that does not convert to float gives 0.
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
  // Numbers are written in locale notation with 7 significant digits and no group separator. Text
  // that does not convert is kept as it is, and either result is cut to 10 characters. Example:
  // 123.5 in a German locale gives "123,5".
  return (ok ? locale.toString(mm, 'g', 7) : value.toString()).left(10);
}

} // namespace

bool excursionIsLinear(const DriverColumns &row) { return number(row, "XMS") != 0.0f; }

void loadDriverRecord(LSPtyp &record, const DriverColumns &row, int shapeIndex) {
  record.Wandler.Typ = columnValue(row, "KAT").toString();
  record.LSPBezeichnung = columnValue(row, "BEZ").toString();
  // Thiele-Small fields and the store columns they come from. SPL, Nref and
  // BL are not loaded; the excursion follows below.
  static const std::pair<float THSTyp::*, const char *> fields[] = {
      {&THSTyp::fms, "fms"}, {&THSTyp::Qms, "qms"},
      {&THSTyp::Qes, "qes"}, {&THSTyp::Qts, "qts"},
      {&THSTyp::Vas, "Vas"}, {&THSTyp::Re, "Re"},
      {&THSTyp::Res, "Res"}, {&THSTyp::Le, "LE"},
      {&THSTyp::Cms, "Cms"}, {&THSTyp::Mms, "MMS"},
      {&THSTyp::Rms, "RMS"}, {&THSTyp::SD, "Sd"},
      {&THSTyp::EBP, "EBP"}, {&THSTyp::Power_Sinus, "BELMUSIK"},
      {&THSTyp::fmc, "fmc"}, {&THSTyp::qec, "Qec"},
      {&THSTyp::qmc, "Qmc"}, {&THSTyp::volc, "volc"},
  };
  for (const auto &[field, column] : fields)
    record.THS.*field = number(row, column);
  // A non-zero XMS wins; otherwise SCHWINGHOE supplies Xmax.
  record.THS.Xmax = excursionIsLinear(row) ? number(row, "XMS") : number(row, "SCHWINGHOE");
  WandlerParTyp &w = record.Wandler;
  w.A = dimension(row, "einbaumm");
  w.B = dimension(row, "aussenmm");
  w.C = dimension(row, "einbautief");
  w.D = dimension(row, "aussenmm2");
  w.E = dimension(row, "SCHWINGMM");
  w.Form = shapeIndex;
}

} // namespace voxtrel
