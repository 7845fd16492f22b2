// The pictures of the project window for one to five ways.
#include "project/WayPicture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace voxtrel::test {
namespace {

QImage picture(int ways, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintWayPicture(painter, QRectF(QPointF(0, 0), QSizeF(size)), ways);
  return image;
}

TEST(WayPictureTest, OnePicturePerNumberOfWaysInAnySize) {
  EXPECT_EQ(wayPictureSize(), QSizeF(120, 200));
  std::vector<QImage> pictures;
  for (int ways = 1; ways <= 5; ++ways) {
    pictures.push_back(picture(ways, QSize(60, 100)));
    for (size_t other = 0; other + 1 < pictures.size(); ++other)
      EXPECT_NE(pictures[other], pictures.back()) << ways << " ways look like " << other + 1;
  }
  EXPECT_EQ(picture(0, QSize(60, 100)), pictures.front()) << "kept within 1 to 5";
  EXPECT_EQ(picture(9, QSize(60, 100)), pictures.back());

  // A wide target keeps the proportions: the picture stands in the middle.
  const QImage wide = picture(2, QSize(300, 100));
  EXPECT_EQ(qAlpha(wide.pixel(5, 50)), 0);
  EXPECT_EQ(qAlpha(wide.pixel(150, 50)), 255);
  EXPECT_EQ(wide.copy(120, 0, 60, 100), pictures[1]);
}

} // namespace
} // namespace voxtrel::test
