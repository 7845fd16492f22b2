#pragma once
// Background colours with a meaning: red for a value that blocks the
// calculation, yellow for one to look at, lime for the field to type into,
// grey for a field that takes no input now. Grey text marks stale results.
class QLineEdit;
class QWidget;

namespace voxtrel {

enum class FieldColour { Window, Red, Yellow, Lime, Grey };

void setFieldColour(QLineEdit *edit, FieldColour colour);
FieldColour fieldColour(const QLineEdit *edit);

// Results of an earlier calculation that the last one could not replace:
// their text is greyed until a calculation succeeds again.
void setStale(QWidget *result, bool stale);
bool isStale(const QWidget *result);

} // namespace voxtrel
