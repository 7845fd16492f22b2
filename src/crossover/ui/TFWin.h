#pragma once
// The value dialog of a schematic cell: the value (and an inductor's wire
// resistance), the rotation, and the articles of the component database of
// the cell's type to take a real part's value from.
#include "components/Article.h"
#include "crossover/SchematicEditor.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace voxtrel {

class TFWin : public QDialog {
  Q_OBJECT

public:
  explicit TFWin(QWidget *parent = nullptr);

  // `SetData`: what the dialog shows; the articles are those of the cell's type.
  void SetData(const ValueRequest &request, const QList<Article> &articles);
  ValueAnswer answer() const;

  QLineEdit *valueField() const { return value_; }
  QLineEdit *resistanceField() const { return resistance_; }
  QComboBox *rotationBox() const { return rotation_; }
  QComboBox *branchBox() const { return branch_; }
  QTableWidget *articleList() const { return articles_; }
  // Takes the article of list row `row` (as a click on it does).
  void chooseArticle(int row);

  // Shows the dialog; nullopt when cancelled.
  static std::optional<ValueAnswer> ask(QWidget *parent, const ValueRequest &request, const QList<Article> &articles);

  // "Ok": refuses values that are no number above 0 (and a negative wire
  // resistance) with the message, and stays open.
  void accept() override;

private:
  ValueRequest request_;
  QList<Article> shown_;
  QString article_;
  QLabel *head_ = nullptr;
  QLabel *valueLabel_ = nullptr;
  QLineEdit *value_ = nullptr;
  QLabel *resistanceLabel_ = nullptr;
  QLineEdit *resistance_ = nullptr;
  QComboBox *rotation_ = nullptr;
  QLabel *branchLabel_ = nullptr;
  QComboBox *branch_ = nullptr;
  QTableWidget *articles_ = nullptr;
  QLabel *selected_ = nullptr;
};

} // namespace voxtrel
