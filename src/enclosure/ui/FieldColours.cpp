/*
 * Sets the Base palette colour of a line edit from a FieldColour and greys the text of stale
 * results. Each choice is also stored as a dynamic property, so fieldColour and isStale can read
 * it back from the widget.
 */
#include "enclosure/ui/FieldColours.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariant>

namespace voxtrel {
namespace {

// An edit never coloured has no such property; toInt then gives 0, which reads as
// FieldColour::Window, the first enumerator.
const char *const kColourProperty = "fieldColour";
const char *const kStaleProperty = "staleResult";

QColor background(FieldColour colour) {
  switch (colour) {
  case FieldColour::Red:
    return QColor(255, 150, 150);
  case FieldColour::Yellow:
    return QColor(255, 240, 130);
  case FieldColour::Lime:
    return QColor(200, 245, 160);
  case FieldColour::Grey:
    // Grey takes the window background, so an inactive field blends with the dialog; Window gets
    // the normal field colour.
    return QApplication::palette().color(QPalette::Window);
  case FieldColour::Window:
    break;
  }
  return QApplication::palette().color(QPalette::Base);
}

} // namespace

void setFieldColour(QLineEdit *edit, FieldColour colour) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, background(colour));
  edit->setPalette(palette);
  edit->setProperty(kColourProperty, static_cast<int>(colour));
}

FieldColour fieldColour(const QLineEdit *edit) {
  return static_cast<FieldColour>(edit->property(kColourProperty).toInt());
}

void setStale(QWidget *result, bool stale) {
  const QPalette normal = QApplication::palette();
  QPalette palette = result->palette();
  // Stale text takes the Disabled colours in the active and inactive groups, for Text (line edits)
  // and WindowText (labels); with stale false, the application's colours return.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, role, normal.color(stale ? QPalette::Disabled : group, role));
  result->setPalette(palette);
  result->setProperty(kStaleProperty, stale);
}

bool isStale(const QWidget *result) { return result->property(kStaleProperty).toBool(); }

} // namespace voxtrel
