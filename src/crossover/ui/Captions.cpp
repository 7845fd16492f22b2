/*
 * Builds widgets whose captions come from the text catalogue by id, with the English text given,
 * and wraps a form in a page. The widgets are created without a parent, so the layout that
 * receives them adopts them.
 */
#include "crossover/ui/Captions.h"

#include "base/ui/Translatable.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace voxtrel {

QLabel *translatedLabel(const char *english, int id) {
  auto *label = new QLabel;
  setTranslatable(label, QString::fromUtf8(english), id);
  return label;
}

QGroupBox *translatedGroup(const char *english, int id) {
  auto *box = new QGroupBox;
  setTranslatable(box, QString::fromUtf8(english), id);
  return box;
}

QWidget *pageOf(QWidget *content) {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->addWidget(content);
  // The stretch takes up the space below, which keeps the content at the top of the page.
  layout->addStretch();
  return page;
}

} // namespace voxtrel
