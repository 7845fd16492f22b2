/*
 * Turns the ticked parts of a DriverFilter into one SqlCondition, one parenthesised clause per
 * part. Each value goes into a "?" parameter; only the column name, taken from speakerColumnName,
 * is written into the statement text. A ticked part without a usable value, an unknown column or a
 * filter with nothing ticked shows its message box and gives nullopt, so the caller only needs to
 * check the optional.
 */
#include "drivers/DriverFilter.h"

#include "base/NumberText.h"
#include "base/Prompter.h"
#include "base/StringHelpers.h"
#include "base/TextCatalog.h"
#include "drivers/SpeakerTable.h"

namespace voxtrel {
namespace {

// A lone "?" or blank text counts as no value, the same as an empty field.
bool missingValue(const QString &value) { return value.trimmed().isEmpty() || value.trimmed() == QLatin1String("?"); }

// Numbers of number columns are compared as numbers, everything else as text.
QVariant boundValue(const QString &column, const QString &value) {
  // For example "12.5" on a number column is bound as 12.5 and compared numerically. Text that
  // does not parse stays text.
  if (speakerColumnKind(column) == ColumnKind::Number)
    if (const std::optional<float> number = parseNumberText(value))
      return static_cast<double>(*number);
  return value;
}

std::optional<SqlCondition> parameterCondition(const DriverFilter &filter) {
  const QString column = speakerColumnName(filter.column);
  if (column.isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Parameter Filter: Database field not selected!"), 783));
    return std::nullopt;
  }
  const QString field = QLatin1Char('"') + column + QLatin1Char('"');
  // Decimal separators become '.' so a parameter can be typed with either separator. Upper-casing
  // matches the upper-case stored texts.
  const QString value1 = ReplaceSeparators(filter.value1, QLatin1Char('.')).toUpper();
  const QString value2 = ReplaceSeparators(filter.value2, QLatin1Char('.')).toUpper();
  const bool text = speakerColumnKind(column) != ColumnKind::Number;
  switch (filter.condition) {
  case FilterCondition::Equal:
    return SqlCondition{QLatin1Char('(') + field + QStringLiteral(" = ?") +
                            (text ? QStringLiteral(" COLLATE NOCASE)") : QStringLiteral(")")),
                        {boundValue(column, value1)}};
  case FilterCondition::Include:
    // The cast lets "contains" work on number columns too; likeLiteral escapes the value's own
    // wildcards so that they match literally.
    return SqlCondition{QStringLiteral("(CAST(") + field + QStringLiteral(" AS TEXT) LIKE ? ESCAPE '\\')"),
                        {QLatin1Char('%') + likeLiteral(value1) + QLatin1Char('%')}};
  case FilterCondition::Range:
    // Both ends are exclusive: 20 to 40 finds 30 but neither 20 nor 40.
    return SqlCondition{QLatin1Char('(') + field + QStringLiteral(" > ?) and (") + field + QStringLiteral(" < ?)"),
                        {boundValue(column, value1), boundValue(column, value2)}};
  case FilterCondition::YesNo:
    // The two values are ignored; the column must hold 1.
    return SqlCondition{QLatin1Char('(') + field + QStringLiteral(" = ?)"), {1}};
  }
  // Reached only for a condition value outside the enumeration.
  return std::nullopt;
}

} // namespace

std::optional<SqlCondition> buildFilterCondition(const DriverFilter &filter, const QString &ownUserId) {
  SqlCondition condition;
  // Ticking "yours" on its own makes a valid filter: the user's own records.
  if (filter.yours)
    condition = condition && SqlCondition{QStringLiteral("(userid = ?)"), {ownUserId}};
  if (filter.manufacturerActive) {
    if (missingValue(filter.manufacturer)) {
      ShowErrorBox(LookupText(QStringLiteral("Filter: Manufacturer missing"), 781));
      return std::nullopt;
    }
    condition = condition && SqlCondition{QStringLiteral("(firma = ?)"), {FoldUpper(filter.manufacturer.trimmed())}};
  }
  if (filter.typeActive) {
    if (missingValue(filter.type)) {
      ShowErrorBox(LookupText(QStringLiteral("Filter: Missing driver \"type\". Select a type from the list."), 782));
      return std::nullopt;
    }
    const QString type = FoldUpper(filter.type.trimmed());
    // With family, "RADIATOR200" gives the pattern "%RAD%", which matches any type with those
    // three letters anywhere in it.
    condition =
        condition && (filter.family ? SqlCondition{QStringLiteral("(kat LIKE ? ESCAPE '\\')"),
                                                   {QLatin1Char('%') + likeLiteral(type.left(3)) + QLatin1Char('%')}}
                                    : SqlCondition{QStringLiteral("(kat = ?)"), {type}});
  }
  if (filter.parameterActive) {
    const std::optional<SqlCondition> parameter = parameterCondition(filter);
    if (!parameter)
      return std::nullopt;
    condition = condition && *parameter;
  }
  if (condition.isEmpty()) {
    ShowErrorBox(LookupText(QStringLiteral("Missing search criteria!"), 784));
    return std::nullopt;
  }
  return condition;
}

} // namespace voxtrel
