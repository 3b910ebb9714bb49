/*
 * Checks how CProgressST turns a position into a filled width and paints it, by grabbing the
 * widget into an image and reading single pixels. The gauge test pairs bar and background pictures
 * and compares pixels on both sides of the fill's edge; the others cover clamping, wrapping, an
 * empty range and missing pictures.
 */
#include "demomaker/ui/progress_st.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The bar pictures are solid in their own colours; the background's top row is its face colour.
QRgb PixelOf(int resourceId, int x = 200, int y = 5)
{
    // The same picture serves as bar and background, so the pixel shows that picture wherever the
    // fill ends.
    CProgressST probe;
    probe.SetBitmap(resourceId);
    probe.SetRange(0, 1);
    probe.SetPos(1);
    probe.SetBkBitmap(resourceId);
    return probe.grab().toImage().pixel(x, y);
}

} // namespace

TEST(ProgressST, HalfThePositionFillsHalfTheClientWithTheBarOverTheBackground)
{
    struct Gauge
    {
        int bar;
        int background;
    };
    for (const Gauge gauge : {Gauge{328, 329}, Gauge{331, 332}, Gauge{334, 333}}) {
        SCOPED_TRACE(gauge.bar);
        CProgressST progress;
        ASSERT_TRUE(progress.SetBkBitmap(gauge.background));
        ASSERT_TRUE(progress.SetBitmap(gauge.bar));
        EXPECT_EQ(progress.size(), QSize(452, 22)) << "the 450 x 20 background and a frame";
        progress.SetRange(0, 100);
        progress.SetPos(50);
        // Half of the 452 pixel width: 452 * 50 / 100 = 226. Pixel 227, at the edge, is left out
        // of the samples below.
        EXPECT_EQ(progress.FilledWidth(), 226);
        const QImage image = progress.grab().toImage();
        const QRgb bar = PixelOf(gauge.bar);
        const QRgb face = image.pixel(440, 3);
        // Were the two colours equal, the samples below could not tell bar from background.
        EXPECT_NE(bar, face);
        for (const int x : {2, 100, 225, 226}) {
            EXPECT_EQ(image.pixel(x, 5), bar) << x;
        }
        for (const int x : {228, 300, 440}) {
            EXPECT_EQ(image.pixel(x, 5), face) << x;
        }
    }
}

TEST(ProgressST, PositionsAreClampedAndStepsWrapRound)
{
    CProgressST progress;
    EXPECT_EQ(progress.GetLower(), 0);
    EXPECT_EQ(progress.GetUpper(), 100);
    EXPECT_EQ(progress.GetStep(), 10);
    progress.SetPos(150);
    EXPECT_EQ(progress.GetPos(), 100);
    progress.SetPos(-5);
    EXPECT_EQ(progress.GetPos(), 0);
    progress.SetPos(95);
    // 95 + 10 is 105, 5 beyond the upper bound of 100; a step carries the excess on from the lower
    // bound, whereas SetPos would stop at 100.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 5);
    progress.SetRange32(0, 2560000);
    progress.SetStep(1);
    progress.SetPos(2560000);
    progress.resize(452, 22);
    EXPECT_EQ(progress.FilledWidth(), 451) << "a full bar stops one pixel short of the right edge";
    progress.SetRange(7, 7);
    progress.SetPos(7);
    EXPECT_EQ(progress.FilledWidth(), 0) << "an empty range divides by one";
}

TEST(ProgressST, WithoutPicturesItDrawsAsAPlainProgressBar)
{
    CProgressST progress;
    EXPECT_FALSE(progress.SetBitmap(0));
    EXPECT_FALSE(progress.SetBkBitmap(999));
    progress.resize(100, 20);
    progress.SetPos(50);
    EXPECT_FALSE(progress.grab().toImage().isNull());
}
