#pragma once
// The about box: a heading text, the product line, a picture and the maker's
// home address, on a background colour.
#include <QDialog>

namespace voxtrel {

class AboutBox : public QDialog {
  Q_OBJECT
public:
  // Each text is cut to 249 characters.
  AboutBox(const QString &heading, const QString &productLine, const QString &picturePath, const QString &homeAddress,
           const QColor &background, QWidget *parent = nullptr);
};

} // namespace voxtrel
