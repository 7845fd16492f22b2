/*
 * Builds the about dialog as one centred column over the given background colour: a picture, an
 * optional heading, an enlarged bold product line, a clickable home address and an OK button.
 */
#include "app/ui/AboutBox.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace voxtrel {
namespace {
// Limits every shown text to its first 249 characters.
QString cut(const QString &text) { return text.left(249); }
} // namespace

AboutBox::AboutBox(const QString &heading, const QString &productLine, const QString &picturePath,
                   const QString &homeAddress, const QColor &background, QWidget *parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Info"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, background);
  setPalette(palette);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(10);
  auto *picture = new QLabel(this);
  const QPixmap file(cut(picturePath));
  // Falls back to the bundled 72x72 logo when the file is missing or cannot be read as an image; a
  // picture wider than 320 pixels is scaled down to 320, a narrower one keeps its width.
  picture->setPixmap(QFileInfo::exists(picturePath) && !file.isNull()
                         ? file.scaledToWidth(std::min(file.width(), 320), Qt::SmoothTransformation)
                         : QIcon(QStringLiteral(":/app/icons/logo.svg")).pixmap(72, 72));
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  if (!heading.isEmpty()) {
    auto *title = new QLabel(cut(heading), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
  }
  auto *product = new QLabel(cut(productLine), this);
  product->setAlignment(Qt::AlignCenter);
  QFont bold = product->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  product->setFont(bold);
  layout->addWidget(product);
  // Escaped before it goes into the link markup, so characters such as < or & show as text; the
  // same text serves as both target and caption.
  const QString address = cut(homeAddress).toHtmlEscaped();
  auto *home = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address), this);
  home->setOpenExternalLinks(true);
  home->setAlignment(Qt::AlignCenter);
  layout->addWidget(home);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

} // namespace voxtrel
