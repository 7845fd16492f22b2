#pragma once
// Tooltips that say what a field holds: the quantity and its unit.
#include <QString>

class QWidget;

namespace voxtrel {

// A tooltip of the catalogue: its English default and its text number.
struct Hint {
  const char *english;
  int id;
};
QString hintText(const Hint &hint);

// "Driver width [mm]"; the quantity alone when it has no unit.
QString quantityTip(const QString &quantity, const QString &unit = {});

// Gives every field of a form row that has no tooltip yet its row's caption
// (which names the quantity and, where it has one, its unit), so that the
// caption can still be read where the field is used by itself.
void tipFieldsByTheirCaptions(QWidget *window);

} // namespace voxtrel
