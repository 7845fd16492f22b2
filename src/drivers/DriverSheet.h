#pragma once
// The driver parameter sheet: the ordered list of 41 named entries through
// which a driver is shown, edited, checked and stored. Row numbers are 1-based.
// Other modules (the measurement-program link) fill rows by number through
// setValue().
#include "drivers/SpeakerTable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace voxtrel {

class DriverSheet {
public:
  enum Row : int {
    Type = 1,
    Name,
    Manufacturer,
    Price,
    ArticleNumber,
    Web,
    Pdf,
    Measurement,
    Spl,
    TsSeparator,
    Fs,
    Vas,
    Qts,
    Qms,
    Qes,
    Rms,
    Cms,
    Mms,
    Bl,
    Nref,
    Ebp,
    Sd,
    ElectricalSeparator,
    Z,
    Zres,
    Re,
    Le,
    MaxPower,
    RmsPower,
    VoiceCoilSeparator,
    GapHeight,
    Xlin,
    Xmax,
    DimensionSeparator,
    Depth,
    Shape,
    Dimension1,
    Dimension2,
    Dimension3,
    Dimension4,
    Footer,
  };
  static constexpr int kRows = 41;

  DriverSheet();

  QString value(int row) const;
  // Changing the type or the shape entry updates the mandatory marks at once
  // (and the shape relabels the dimension entries), so that a driver is
  // checked by what it is now.
  void setValue(int row, const QString &text);
  // Label with its mandatory mark, as shown.
  QString label(int row) const;
  // "*" mandatory, "**" recommended, or empty; used by ChassisInputCheck.
  QString mark(int row) const;
  bool isSeparator(int row) const;
  // Rows the user may not edit (separators, the footer, dimension placeholders).
  bool isReadOnly(int row) const;
  // The store column behind a row for the sheet's current shape; empty for
  // separators and placeholders.
  QString column(int row) const;

  // Rebuilds every entry, label and mark from a stored record.
  void load(const DriverColumns &record, const QString &currency);
  // Column values for writing the sheet into the store. Texts of type,
  // manufacturer and shape are upper-cased, empty numbers become 0. Returns
  // false and the row's label when a number entry holds no number.
  bool toColumns(DriverColumns &out, QString *faultyLabel = nullptr) const;
  // Empties the entries of a driver's own values and sets the shape to ROUND.
  void ChassisInputClear();

  int GetKorbFormIndex() const;
  QString GetKorbFormName() const;

  // Shows the list of missing mandatory entries and returns false when any
  // is missing. fromCheckAction selects the heading of the message.
  bool ChassisInputCheck(bool fromCheckAction) const;

  // Value of a number entry read through NormalizeNumberText; nullopt when it
  // holds no number.
  std::optional<float> number(int row, int digits) const;

private:
  struct Entry {
    QString caption;
    QString value;
    QString mark;
    QString column;
  };
  void applyTypeMarks(const QString &type);
  void setDimensionRows(int shape);
  Entry &entry(int row) { return entries_[static_cast<size_t>(row - 1)]; }
  const Entry &entry(int row) const { return entries_[static_cast<size_t>(row - 1)]; }

  std::array<Entry, kRows> entries_;
  QString currency_ = QStringLiteral("EUR");
};

} // namespace voxtrel
