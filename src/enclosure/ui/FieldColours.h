#pragma once
// Background colours with a meaning: red for a value that blocks the
// calculation, yellow for one to look at, lime for the field to type into,
// grey for a field that takes no input now.
class QLineEdit;

namespace voxtrel {

enum class FieldColour { Window, Red, Yellow, Lime, Grey };

void setFieldColour(QLineEdit *edit, FieldColour colour);
FieldColour fieldColour(const QLineEdit *edit);

} // namespace voxtrel
