/*
 * Checks the table of switch states: 21 numbered states, each with a text, a bitmap number and a
 * 30 by 15 picture. The pictures are shared and counted by user: Acquire loads them for the first
 * user, Release frees them after the last, and in between the pointers handed out stay the same.
 * The fixture is one such user for the length of each test, and the tests compare what the table
 * gives with the expected rows in kStates.
 */
#include "instruments/ui/switch_states.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace {

// The pictures have cyan wherever nothing is drawn.
const QColor kCyan(0, 255, 255);

// Every state with its text, its bitmap and, for the pictures of a disc, the disc's centre and colour.
struct StateRow
{
    int state;
    const char* text;
    int bitmap;
    QPoint centre;
    // Left invalid for states without a disc; the picture test then skips the colour check.
    QColor colour;
};

// A disc stands in the middle of the picture, at column 15 and row 7, except in states 1 and 2,
// whose disc is in the left half at column 7.
const StateRow kStates[] = {
    {0, "undefined", 276, {15, 7}, Qt::black},
    {1, "red on", 286, {7, 7}, QColor(255, 0, 0)},
    {2, "green off", 284, {7, 7}, QColor(0, 192, 0)},
    {3, "on", 285, {}, {}},
    {4, "off", 283, {}, {}},
    {5, "open", 287, {}, {}},
    {6, "closed", 275, {}, {}},
    {7, "door open", 278, {}, {}},
    {8, "door closed", 277, {}, {}},
    {9, "gray", 279, {15, 7}, QColor(128, 128, 128)},
    {10, "white", 291, {15, 7}, QColor(255, 255, 255)},
    {11, "black", 294, {15, 7}, QColor(0, 0, 0)},
    {12, "green", 280, {15, 7}, QColor(0, 192, 0)},
    {13, "green dk", 281, {15, 7}, QColor(0, 100, 0)},
    {14, "green lt", 282, {15, 7}, QColor(144, 238, 144)},
    {15, "red", 288, {15, 7}, QColor(255, 0, 0)},
    {16, "red dk", 289, {15, 7}, QColor(128, 0, 0)},
    {17, "red lt", 290, {15, 7}, QColor(255, 128, 128)},
    {18, "yellow", 292, {15, 7}, QColor(255, 255, 0)},
    {19, "yellow dk", 293, {15, 7}, QColor(192, 192, 0)},
    {20, "yellow lt", 274, {15, 7}, QColor(255, 255, 160)},
};

class SwitchStates : public testing::Test
{
protected:
    void SetUp() override { states.Acquire(); }
    void TearDown() override { states.Release(); }

    CSwitchStates states;
};

TEST_F(SwitchStates, TwentyOneStatesWithTheirTextsAndBitmaps)
{
    // Holds this table to the class's own count, so a state added there needs a row here.
    ASSERT_EQ(std::size(kStates), std::size_t(CSwitchStates::kCount));
    for (const StateRow& row : kStates) {
        EXPECT_STREQ(CSwitchStates::GetText(row.state), row.text);
        EXPECT_EQ(CSwitchStates::GetBitmapResource(row.state), row.bitmap) << row.text;
    }
}

TEST_F(SwitchStates, EachPictureIsThirtyByFifteenWithCyanCornersAndItsDiscInItsColour)
{
    for (const StateRow& row : kStates) {
        const QImage* picture = states.GetPicture(row.state);
        ASSERT_NE(picture, nullptr) << row.text;
        ASSERT_EQ(picture->size(), QSize(30, 15)) << row.text;
        for (const QPoint corner : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 14), QPoint(29, 14)}) {
            EXPECT_EQ(picture->pixelColor(corner), kCyan) << row.text;
        }
        if (row.colour.isValid()) {
            EXPECT_EQ(picture->pixelColor(row.centre), row.colour) << row.text;
        }
        // Counts the pixels that are not cyan, out of 450. It is the one check that pictures
        // without a disc show anything at all.
        int drawn = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 30; ++x) {
                drawn += picture->pixelColor(x, y) != kCyan ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 40) << row.text;
    }
}

TEST_F(SwitchStates, TheSevenSizesShareOnePictureAndANumberOutsideTheTableIsUndefined)
{
    const CBitmapIndicator::Bitmaps red = states.GetBitmaps(1);
    for (const QImage* picture : red) {
        // Compares pointers, not pixels: the sizes must refer to one picture, not to equal copies.
        EXPECT_EQ(picture, states.GetPicture(1));
    }
    // One below the table, the first number past its end, and one far outside; all fall back to
    // state 0.
    for (const int outside : {-1, 21, 255}) {
        EXPECT_EQ(states.GetPicture(outside), states.GetPicture(0)) << outside;
        EXPECT_STREQ(CSwitchStates::GetText(outside), "undefined");
    }
}

TEST_F(SwitchStates, ThePicturesAreLoadedWithTheFirstUserAndFreedWithTheLast)
{
    // This one user is the Acquire in SetUp.
    EXPECT_EQ(states.GetUsers(), 1);
    states.Acquire();
    const QImage* picture = states.GetPicture(5);
    states.Release();
    EXPECT_TRUE(states.IsLoaded());
    // The second user's Release must neither free nor reload the pictures, so the pointer is
    // unchanged.
    EXPECT_EQ(states.GetPicture(5), picture);
    EXPECT_FALSE(picture->isNull());
    // Gives up the fixture's own use, the last one. The pointer taken above is not used after
    // this.
    states.Release();
    EXPECT_FALSE(states.IsLoaded());
    EXPECT_EQ(states.GetPicture(5), nullptr);
    EXPECT_EQ(states.GetBitmaps(5)[0], nullptr);
    // A release too many changes nothing; the next user loads them again.
    states.Release();
    // Stands in for the fixture's use given up above, so that the Release in TearDown has its
    // match. Had the surplus Release pushed the count below zero, this Acquire would not be the
    // first user and the pictures would stay away.
    states.Acquire();
    ASSERT_NE(states.GetPicture(5), nullptr);
    EXPECT_EQ(states.GetPicture(5)->size(), QSize(30, 15));
}

} // namespace
