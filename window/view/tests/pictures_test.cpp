#include "window/view/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "window/view/tests/view_harness.h"

namespace glint {
namespace {

int inkedPixels(Pic pic, qreal ratio) {
    const QSize size = pictureSize(pic);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawPicture(p, QRectF(QPointF(0, 0), size), pic);
    p.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

// Every picture of the program is drawn at its size, and at twice the pixels when the screen is
// scaled: the vector drawing fills about four times as many device pixels.
TEST(Pictures, EveryPictureDrawsAtAnyScale) {
    viewtest::application();
    for (int i = static_cast<int>(Pic::LedLit); i <= static_cast<int>(Pic::RndPlus); ++i) {
        const Pic pic = static_cast<Pic>(i);
        SCOPED_TRACE(i);
        const int one = inkedPixels(pic, 1), two = inkedPixels(pic, 2);
        EXPECT_GT(one, 20);
        EXPECT_GT(two, one * 3);
    }
}

TEST(Pictures, SizesOfTheWideOnes) {
    const std::pair<Pic, QSize> cases[] = {{Pic::Play45, {45, 21}},       {Pic::Play21, {21, 21}},
                                           {Pic::StopSquare, {21, 21}},   {Pic::Randomize, {37, 21}},
                                           {Pic::DigitalWatch, {45, 21}}, {Pic::AnalogWatch, {45, 21}},
                                           {Pic::Slideshow, {24, 19}},    {Pic::MonitorOn, {21, 21}}};
    for (const auto& [pic, size] : cases) EXPECT_EQ(pictureSize(pic), size) << static_cast<int>(pic);
}

TEST(Pictures, WindowIconHasTheUsualSizes) {
    viewtest::application();
    const QIcon icon = windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(128, 128)));
    // Painted at any size asked for.
    EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

}  // namespace
}  // namespace glint
