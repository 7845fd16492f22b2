/*
 * Builds and maintains the 41-entry driver sheet, where each entry holds a caption, a value, a
 * mark and the store column behind it. The constructor fills entries from a static row table. The
 * type entry resets and clears marks through applyTypeMarks, and the shape entry rewrites the four
 * dimension entries through setDimensionRows. load pulls values from a stored record and re-runs
 * both helpers. toColumns writes values back with number parsing, and ChassisInputCheck reports
 * mandatory entries that are empty or zero.
 */
#include "drivers/DriverSheet.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "drivers/DriverTypes.h"

#include <QLocale>

namespace voxtrel {
namespace {

const QString kSeparatorValue = QStringLiteral("------------");
const QString kPlaceholder = QStringLiteral("-");

// English caption, catalog text id (0 means no lookup), store column (empty for separators and
// caption-only rows), and the mark "*", "**" or empty.
struct RowDefinition {
  const char *english;
  int textId;
  const char *column;
  const char *mark;
};

// Rows 1..36 and 41; the dimension rows 37..40 depend on the basket shape.
const RowDefinition kRowDefinitions[DriverSheet::kRows] = {
    {"Type", 709, "kat", "*"},
    {"Name", 800, "bez", "*"},
    {"Manufacturer", 711, "Firma", "*"},
    {"Price", 712, "Preis1", "*"},
    {"Art. Nr", 0, "Artikelnr1", ""},
    {"Web", 0, "WWW", ""},
    {"PDF", 0, "PDF", ""},
    {"Measurement", 713, "Messdatei", ""},
    {"SPL(dB)", 0, "SPL", "*"},
    {"T-S", 0, "", ""},
    {"fs(Hz)", 0, "fms", "*"},
    {"Vas(Ltr)", 0, "Vas", "*"},
    {"Qts", 0, "Qts", "*"},
    {"Qms", 0, "Qms", "*"},
    {"Qes", 0, "Qes", "*"},
    {"Rms(kg/s)", 0, "rms", ""},
    {"Cms(mm/N)", 0, "CMS", ""},
    {"Mms(gr)", 0, "MMS", "*"},
    {"BL(Tm)", 0, "BL", ""},
    {"Nref(%)", 0, "nref", ""},
    {"EBP(Hz)", 0, "EBP", "*"},
    {"SD(cm2)", 0, "SD", "*"},
    {"Electrical Parameter", 714, "", ""},
    {"Z(Ohm)", 0, "Imp", "*"},
    {"Zres(Ohm)", 0, "Zres", "**"},
    {"Re(Ohm)", 0, "Re", "*"},
    {"Le(mH)", 0, "LE", "*"},
    {"MaxPower(W)", 715, "belsinus", ""},
    {"RMS(W)", 716, "belmusik", "*"},
    {"Voice coil", 717, "", ""},
    {"Height of gap (mm)", 718, "spalthoehe", ""},
    {"Xlin (\u00b1mm)", 719, "XMS", "**"},
    {"Xmax (\u00b1mm)", 720, "schwinghoe", "**"},
    {"Dimension in \"mm\"", 708, "", ""},
    {"Depth", 707, "einbautief", "*"},
    {"Shape", 706, "korbform", "*"},
    {"-", 0, "", ""},
    {"-", 0, "", ""},
    {"-", 0, "", ""},
    {"-", 0, "", ""},
    {"*) mandatory", 793, "", ""},
};

struct DimensionRow {
  const char *english;
  int textId;
  const char *column;
};

// Dimension entries 37..40 of each basket shape.
std::array<DimensionRow, 4> dimensionRows(int shape) {
  const DimensionRow outerDiameter{"Outer \u00d8", 700, "aussenmm"};
  const DimensionRow innerDiameter{"Inner \u00d8", 701, "einbaumm"};
  const DimensionRow outerWidth{"Outer Width", 702, "aussenmm"};
  const DimensionRow outerHeight{"Outer Height", 703, "aussenmm2"};
  const DimensionRow innerWidth{"Inner Width", 704, "einbaumm"};
  const DimensionRow innerHeight{"Inner Height", 705, "schwingmm"};
  const DimensionRow none{"-", 0, ""};
  // Round uses two entries, rectangle and other share three, and rectangle-rectangle uses four.
  // Any other shape leaves all four as placeholders with no column. Outer width reuses aussenmm,
  // the column of the outer diameter, so a value typed there stays when the shape changes.
  switch (shape) {
  case kShapeRound:
    return {outerDiameter, innerDiameter, none, none};
  case kShapeRectangle:
  case kShapeOther:
    return {outerWidth, outerHeight, innerDiameter, none};
  case kShapeRectangleRectangle:
    return {outerWidth, outerHeight, innerWidth, innerHeight};
  default:
    return {none, none, none, none};
  }
}

QString caption(const char *english, int textId) {
  const QString text = QString::fromUtf8(english);
  // A text id above 0 goes through LookupText with the English text; otherwise the English text is
  // used as it is.
  return textId > 0 ? LookupText(text, textId) : text;
}

bool isSeparatorRow(int row) {
  return row == DriverSheet::TsSeparator || row == DriverSheet::ElectricalSeparator ||
         row == DriverSheet::VoiceCoilSeparator || row == DriverSheet::DimensionSeparator;
}

// A stored number as the sheet shows it: locale notation, "0" when absent.
QString numberText(const QVariant &value) {
  // Null or blank values show as "0", and text that is not a number is returned unchanged. A
  // number gets locale notation with 7 significant digits and no group separator; 1234.5 in an
  // English locale gives "1234.5".
  if (value.isNull() || value.toString().trimmed().isEmpty())
    return QStringLiteral("0");
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok)
    return value.toString();
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(number, 'g', 7);
}

} // namespace

// Row n takes definition n-1. The dimension rows start as "-" placeholders with no column until
// load or a shape change calls setDimensionRows. Separator rows get the dash line as their value.
DriverSheet::DriverSheet() {
  for (int row = 1; row <= kRows; ++row) {
    const RowDefinition &definition = kRowDefinitions[row - 1];
    Entry &e = entry(row);
    e.caption = caption(definition.english, definition.textId);
    e.column = QString::fromLatin1(definition.column);
    e.mark = QString::fromLatin1(definition.mark);
    if (isSeparatorRow(row))
      e.value = kSeparatorValue;
  }
  // The footer's caption is the "*) mandatory" line, and its value holds the note for "**".
  entry(Footer).value = LookupText(QStringLiteral("**) see manual"), 794);
}

// Rows outside 1..41 give empty text here and in mark() and column().
QString DriverSheet::value(int row) const { return row >= 1 && row <= kRows ? entry(row).value : QString(); }

void DriverSheet::setValue(int row, const QString &text) {
  if (row < 1 || row > kRows)
    return;
  // The value is stored before the helpers run, so applyTypeMarks and basketShapeIndex see the new
  // text.
  entry(row).value = text;
  if (row == Type)
    applyTypeMarks(text);
  // A shape change relabels the dimension rows and clears the values of rows the new shape does
  // not use.
  if (row == Shape)
    setDimensionRows(basketShapeIndex(text));
}

QString DriverSheet::label(int row) const {
  if (row < 1 || row > kRows)
    return {};
  const Entry &e = entry(row);
  if (row == Price)
    return e.caption + e.mark + QStringLiteral(" (") + currency_ + QLatin1Char(')');
  return e.caption + e.mark;
}

QString DriverSheet::mark(int row) const { return row >= 1 && row <= kRows ? entry(row).mark : QString(); }

bool DriverSheet::isSeparator(int row) const { return isSeparatorRow(row); }

bool DriverSheet::isReadOnly(int row) const {
  // Dimension rows are read-only only while the current shape gives them no column. Separators and
  // the footer are always read-only.
  return isSeparatorRow(row) || row == Footer || (row >= Dimension1 && entry(row).column.isEmpty());
}

QString DriverSheet::column(int row) const { return row >= 1 && row <= kRows ? entry(row).column : QString(); }

void DriverSheet::setDimensionRows(int shape) {
  const std::array<DimensionRow, 4> rows = dimensionRows(shape);
  for (int i = 0; i < 4; ++i) {
    Entry &e = entry(Dimension1 + i);
    // A row is used when its column is non-empty. Unused rows lose their mark and value, so
    // toColumns skips them and their column stays null.
    const bool used = rows[i].column[0] != '\0';
    e.caption = caption(rows[i].english, rows[i].textId);
    e.column = QString::fromLatin1(rows[i].column);
    e.mark = used ? QStringLiteral("*") : QString();
    if (!used)
      e.value.clear();
  }
}

void DriverSheet::applyTypeMarks(const QString &type) {
  // Marks for rows 1..36 are first restored from the table, so marks cleared for an earlier type
  // do not linger. Dimension rows keep the marks set by setDimensionRows.
  for (int row = 1; row < Dimension1; ++row)
    entry(row).mark = QString::fromLatin1(kRowDefinitions[row - 1].mark);
  const QString trimmed = type.trimmed();
  // Only the first non-blank character counts, upper-cased; an empty type clears nothing.
  const QChar first = trimmed.isEmpty() ? QChar() : trimmed.at(0).toUpper();
  auto unmark = [this](std::initializer_list<int> rows) {
    for (int row : rows)
      entry(row).mark.clear();
  };
  // The rules add up. Example: a type starting with "R" clears SPL and the electrical marks, and
  // also Qts, Qes, Xlin, Xmax and EBP.
  if (first == QLatin1Char('D') || first == QLatin1Char('T'))
    unmark({Vas, Sd, Ebp, Qes, Qts});
  if (first == QLatin1Char('R'))
    unmark({Spl, Re, Zres, Z, Le, RmsPower});
  if (first == QLatin1Char('A') || first == QLatin1Char('R'))
    unmark({Qts, Qes, Xlin, Xmax, Ebp});
  if (first == QLatin1Char('A'))
    unmark({Qms, Mms, Sd, Vas});
}

void DriverSheet::load(const DriverColumns &record, const QString &currency) {
  currency_ = currency;
  const QString shapeText = record.value(QStringLiteral("korbform")).toString();
  const int shape = basketShapeIndex(shapeText);
  // The shape is applied before the value loop, so the dimension rows already carry their columns
  // when values are read.
  setDimensionRows(shape);
  for (int row = 1; row <= kRows; ++row) {
    Entry &e = entry(row);
    if (e.column.isEmpty())
      continue;
    // Record keys are looked up in lower case, matching the keys toColumns writes.
    const QVariant stored = record.value(e.column.toLower());
    e.value = speakerColumnKind(e.column) == ColumnKind::Number ? numberText(stored) : stored.toString();
  }
  // A blank Z entry shows as "0".
  if (entry(Z).value.trimmed().isEmpty())
    entry(Z).value = QStringLiteral("0");
  // Marks are derived last, from the loaded type, so they override the table's marks.
  applyTypeMarks(entry(Type).value);
}

bool DriverSheet::toColumns(DriverColumns &out, QString *faultyLabel) const {
  // The dimension columns follow the shape chosen in the sheet; those that the
  // shape does not use are stored empty.
  for (const char *dimension : {"aussenmm", "aussenmm2", "einbaumm", "schwingmm"})
    out.insert(QString::fromLatin1(dimension), QVariant());
  for (int row = 1; row <= kRows; ++row) {
    const Entry &e = entry(row);
    if (e.column.isEmpty())
      continue;
    const QString key = e.column.toLower();
    const QString text = e.value.trimmed();
    if (speakerColumnKind(e.column) != ColumnKind::Number) {
      // Type, manufacturer and shape are folded to upper case, a blank Z text is stored as "0",
      // and other texts are stored trimmed.
      const bool upper = row == Type || row == Manufacturer || row == Shape;
      out.insert(key, upper ? FoldUpper(text) : (row == Z && text.isEmpty() ? QStringLiteral("0") : text));
      continue;
    }
    // A blank number entry stores 0.0 instead of failing.
    if (text.isEmpty()) {
      out.insert(key, 0.0);
      continue;
    }
    const std::optional<float> number = parseNumberText(text);
    // The first unparsable number stops the loop. Columns before it are already in out, so out
    // holds partial values when false is returned.
    if (!number) {
      if (faultyLabel)
        *faultyLabel = label(row);
      return false;
    }
    // Stored as the decimal value typed (7 significant digits, the precision of
    // the program's numbers), not as the float's binary neighbour.
    out.insert(key, QString::number(*number, 'g', 7).toDouble());
  }
  return true;
}

void DriverSheet::ChassisInputClear() {
  // ArticleNumber, Web, Pdf, Measurement and GapHeight keep their values.
  for (int row : {Type, Name, Manufacturer, Price, Spl, Z, Zres, Re, Le, MaxPower, RmsPower, Xlin, Xmax, Depth,
                  Dimension1, Dimension2, Dimension3, Dimension4})
    entry(row).value.clear();
  for (int row = Fs; row <= Sd; ++row)
    entry(row).value.clear();
  // Going through setValue makes ROUND relabel the dimension rows. The type was cleared directly,
  // so marks from the previous type stay until the type is set again.
  setValue(Shape, QStringLiteral("ROUND"));
}

int DriverSheet::GetKorbFormIndex() const { return basketShapeIndex(entry(Shape).value); }

QString DriverSheet::GetKorbFormName() const { return FoldUpper(entry(Shape).value); }

std::optional<float> DriverSheet::number(int row, int digits) const {
  const QString normalized = NormalizeNumberText(value(row), digits);
  // NormalizeNumberText returns kErrorText on failure; any other result is parsed as a number.
  if (normalized == kErrorText)
    return std::nullopt;
  return numberFromNormalized(normalized);
}

bool DriverSheet::ChassisInputCheck(bool fromCheckAction) const {
  // An empty mandatory entry is as missing as one that holds "0".
  auto missing = [this](int row) {
    const QString text = entry(row).value.trimmed();
    // Only "*" counts, so rows marked "**" or with a cleared mark are never reported.
    return entry(row).mark == QLatin1String("*") && (text == QLatin1String("0") || text.isEmpty());
  };
  QString list;
  const int shape = GetKorbFormIndex();
  // An unknown shape replaces all dimension checks with one shape error, and depth is not checked
  // either.
  if (shape == kShapeUnknown) {
    list = LookupText(QStringLiteral("Shape"), 706) + QStringLiteral(" error, ");
  } else {
    struct Named {
      int row;
      const char *english;
      int textId;
    };
    std::vector<Named> dimensions;
    // The checked rows match the rows setDimensionRows gives each shape, with captions that start
    // with "Driver".
    if (shape == kShapeRound)
      dimensions = {{Dimension1, "Driver Outer \u00d8", 700}, {Dimension2, "Driver Inner \u00d8", 701}};
    else if (shape == kShapeRectangleRectangle)
      dimensions = {{Dimension1, "Driver Outer width", 702},
                    {Dimension2, "Driver Outer height", 703},
                    {Dimension3, "Driver Inner width", 704},
                    {Dimension4, "Driver Inner height", 705}};
    else
      dimensions = {{Dimension1, "Driver Outer width", 702},
                    {Dimension2, "Driver Outer height", 703},
                    {Dimension3, "Driver Inner \u00d8", 701}};
    for (const Named &d : dimensions)
      if (missing(d.row))
        list += caption(d.english, d.textId) + QStringLiteral(", ");
    if (missing(Depth))
      list += LookupText(QStringLiteral("Driver depth"), 707) + QStringLiteral(", ");
  }
  // Parameters are listed in this order, not in sheet order. Example: with a type starting with
  // "D", Vas, Sd, EBP, Qes and Qts are never reported.
  const std::pair<int, QString> parameters[] = {
      {Price, LookupText(QStringLiteral("Price"), 712) + QStringLiteral(", ")},
      {Fs, QStringLiteral("fs, ")},
      {Vas, QStringLiteral("Vas, ")},
      {Spl, QStringLiteral("SPL, ")},
      {Re, QStringLiteral("Re, ")},
      {Le, QStringLiteral("Le, ")},
      {RmsPower, LookupText(QStringLiteral("Power RMS"), 716) + QStringLiteral(", ")},
      {Ebp, QStringLiteral("EBP, ")},
      {Z, QStringLiteral("Z, ")},
      {Qts, QStringLiteral("Qts, ")},
      {Qes, QStringLiteral("Qes, ")},
      {Qms, QStringLiteral("Qms, ")},
      {Mms, QStringLiteral("Mms,")},
      {Sd, QStringLiteral("Sd, ")},
      {Rms, QStringLiteral("Rms, ")},
      {Cms, QStringLiteral("Cms,")},
      {Bl, QStringLiteral("BL, ")},
      {Nref, QStringLiteral("Nref, ")},
  };
  for (const auto &[row, name] : parameters)
    if (missing(row))
      list += name;
  // When nothing is missing, true is returned without a message.
  if (list.isEmpty())
    return true;
  const QString heading = fromCheckAction ? LookupText(QStringLiteral("Check driver parameter"), 630)
                                          : LookupText(QStringLiteral("Can not save, missing driver parameter"), 623);
  // The list keeps its trailing separator.
  showWarning(heading + QStringLiteral(": ") + list);
  return false;
}

} // namespace voxtrel
