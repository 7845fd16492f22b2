#pragma once
// Number handling shared by the enclosure calculator's formulas: every field
// text is read through the number-text normaliser with a fixed number of
// decimals, so that the value used is the value the user sees.
#include <QString>

#include <optional>

namespace voxtrel {

// The value of a field text rounded to `digits` decimals; nullopt when the
// text is no number.
std::optional<float> readField(const QString &text, int digits);

// A driver's value (a T-S field): read as readField does, but with as many
// more decimals as the value needs to keep four significant digits, so that
// a small Vas or Le is not rounded away.
std::optional<float> readDriverField(const QString &text, int digits);

// x^e computed as exp(e·ln x), with x = 0 taken as 0.01 so that an empty
// parameter still gives a finite value.
double powerOf(double x, double e);

} // namespace voxtrel
