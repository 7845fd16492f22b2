#pragma once
// Lays its widgets out left to right and starts a new row when the next one
// would not fit, so that a tool strip stays whole in a narrow window.
#include <QLayout>
#include <QList>

namespace voxtrel {

class FlowLayout : public QLayout {
public:
  explicit FlowLayout(QWidget *parent = nullptr, int spacing = 6);
  ~FlowLayout() override;

  void addItem(QLayoutItem *item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem *itemAt(int index) const override { return items_.value(index); }
  QLayoutItem *takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect &rect) override;

private:
  // Places the items in rect (when `apply`); returns the height needed.
  int arrange(const QRect &rect, bool apply) const;

  QList<QLayoutItem *> items_;
  int spacing_;
};

} // namespace voxtrel
