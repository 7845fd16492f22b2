#pragma once
// Text fields of CSV output (RFC 4180) that other programs read safely.
#include <QString>

namespace voxtrel {

// One text field: in double quotes with inner quotes doubled; control
// characters (line ends, tabs, escapes) become blanks so that every record
// stays on one line. A text that a spreadsheet would run as a formula
// (first non-blank character =, +, -, @) gets a leading apostrophe, unless
// it is a plain number such as "-3.5".
QString csvTextField(const QString &text);

} // namespace voxtrel
