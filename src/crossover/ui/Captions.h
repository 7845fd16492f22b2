#pragma once
// Labels and group boxes whose captions follow the text catalogue, as the
// crossover windows build their forms.
class QGroupBox;
class QLabel;
class QWidget;

namespace voxtrel {

QLabel *translatedLabel(const char *english, int id);
QGroupBox *translatedGroup(const char *english, int id);
// A page that shows `content` at its top.
QWidget *pageOf(QWidget *content);

} // namespace voxtrel
