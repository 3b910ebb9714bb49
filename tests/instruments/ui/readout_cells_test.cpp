/*
 * Draws single indicator cells into a small image and checks both the pixels and the recorded
 * DrawnCell entries. A cell must be placed before it is drawn: BeginFlow starts a line layout
 * shared by the cells through static calls, PlaceInFlow measures a cell and gives it its position,
 * and EndFlow returns the total size. Draw then erases the cell's box and paints the value, the
 * no-value bar or asterisks. The last test does the same through a real window and its grab.
 */
#include "instrument_window_test.h"
#include "instruments/ui/bitmap_indicator.h"
#include "instruments/ui/list_indicator.h"
#include "instruments/ui/numeric_indicator.h"
#include "instruments/ui/string_indicator.h"

#include <cstring>

namespace {

const QColor kText(0x40, 0x40, 0x40);

// A picture, a context on it in a 16-pixel Arial, grey text on white.
struct Canvas
{
    Canvas() : image(200, 60, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        font.setPixelSize(16);
        dc.SelectFont(font);
        dc.SetTextColor(kText);
        dc.SetBkColor(Qt::white);
        dc.SetRecord(&cells);
    }
    // Counts exact colour matches over the full width of the picture, so the result is the width
    // of one shape only if nothing else in that row has the colour.
    int CountInRow(int y, QColor colour) const
    {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }
    int CountInColumn(int x, QColor colour) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }
    // QRect's right and bottom are the last pixels inside, hence the <= in both loops. An empty
    // rectangle counts as white, and one that reaches outside the picture does not, since
    // pixelColor gives an invalid colour there.
    bool AllWhite(const QRect& rect) const
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (image.pixelColor(x, y) != Qt::white) {
                    return false;
                }
            }
        }
        return true;
    }

    // The order of these members matters: dc is built on image and records into cells, so both
    // must exist before it and outlive it.
    QImage image;
    QFont font{"Arial"};
    std::vector<DrawnCell> cells;
    CDC dc{image};
};

using ReadoutCells = InstrumentWindowTest;

TEST_F(ReadoutCells, AsterisksFillTheCellWithOneToNinetyNine)
{
    struct Case
    {
        int width;
        int asterisk;
        int count;
    };
    // The count is the whole number of asterisks that fit, held between 1 and 99: 3 / 8 gives 0
    // and is raised to 1, 17 / 8 gives 2, and 5000 / 8 gives 625 and is cut to 99. An asterisk
    // width of 0 yields 1 instead of a division by zero.
    for (const Case& c : {Case{3, 8, 1}, Case{8, 8, 1}, Case{17, 8, 2}, Case{98 * 8, 8, 98},
                          Case{99 * 8, 8, 99}, Case{5000, 8, 99}, Case{40, 0, 1}}) {
        EXPECT_EQ(CIndicator::AsteriskCount(c.width, c.asterisk), c.count) << c.width << "/" << c.asterisk;
    }
    Canvas canvas;
    CNumericIndicator digit;
    digit.SetValue(7);
    CIndicator::BeginFlow();
    digit.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    digit.SetOutOfRange();
    digit.Draw(canvas.dc, CIndicator::kReadoutCellIndex);
    ASSERT_EQ(canvas.cells.size(), 1u);
    EXPECT_EQ(canvas.cells[0].mark, CellMark::OutOfRange);
    // The metrics must come from the font selected into the canvas, or the expected count would be
    // worked out for other glyph widths.
    const int expected =
        CIndicator::AsteriskCount(digit.GetSize().width(), QFontMetrics(canvas.font).horizontalAdvance('*'));
    EXPECT_EQ(canvas.cells[0].text, std::string(std::size_t(expected), '*'));
}

TEST_F(ReadoutCells, TheNoValueBarIsAFifthHighAndFourFifthsWideInTheTextColour)
{
    Canvas canvas;
    CStringIndicator cell;
    // The hidden text only lends the cell its size; what gets drawn is the bar, and the recorded
    // text stays empty.
    cell.SetTextHidden("Wide label");
    CIndicator::BeginFlow();
    cell.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    cell.Draw(canvas.dc, CIndicator::kReadoutCellIndex);
    const QSize box = cell.GetEraseBox();
    // With at least 11 rows the bar is 11 / 5 = 2 rows or more, so the pixel counts below have
    // something to measure.
    ASSERT_GT(box.height(), 10);
    // The bar's rows and columns: (box + bar) / 2 - (box - bar) / 2 of each, centred in the box.
    const int width = (box.width() + box.width() * 4 / 5) / 2 - (box.width() - box.width() * 4 / 5) / 2;
    const int height = (box.height() + box.height() / 5) / 2 - (box.height() - box.height() / 5) / 2;
    const QPoint centre = cell.GetPosition() + QPoint(box.width() / 2, box.height() / 2);
    EXPECT_EQ(canvas.CountInRow(centre.y(), kText), width);
    EXPECT_EQ(canvas.CountInColumn(centre.x(), kText), height);
    EXPECT_EQ(canvas.cells.at(0).mark, CellMark::NoValue);
    EXPECT_EQ(canvas.cells.at(0).text, "");
}

TEST_F(ReadoutCells, TheFlowAddsItsMarginsAndSkipsEmptyLines)
{
    Canvas canvas;
    CStringIndicator first;
    CStringIndicator second;
    first.SetText("Speed");
    second.SetText(" KN");
    CIndicator::BeginFlow();
    first.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    second.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    const int w = first.GetSize().width() + second.GetSize().width();
    const int h = first.GetSize().height();
    EXPECT_EQ(first.GetPosition(), QPoint(2, 0));
    EXPECT_EQ(second.GetPosition(), QPoint(2 + first.GetSize().width(), 0));
    // The flow keeps 2 pixels free on the left and on the right and none above or below, hence w +
    // 4 by h.
    EXPECT_EQ(CIndicator::EndFlow(), QSize(w + 4, h));

    CIndicator::BeginFlow();
    first.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    CIndicator::NewLine();
    // The second call ends a line that holds no cell and adds no height; otherwise the next cell
    // would sit at 2 * h.
    CIndicator::NewLine();
    second.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    EXPECT_EQ(second.GetPosition(), QPoint(2, h));
    EXPECT_EQ(CIndicator::EndFlow(), QSize(first.GetSize().width() + 4, 2 * h));
}

TEST_F(ReadoutCells, AnEmptyPictureEntryTakesNoRoomAndAPictureLeavesCyanOut)
{
    Canvas canvas;
    canvas.image.fill(Qt::green);
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 255));
    picture.setPixelColor(1, 1, Qt::red);
    CBitmapIndicator cell;
    // The empty braces leave null in the entries that aren't set, so index 5 below finds no
    // picture and the flow returns its two margins alone.
    CBitmapIndicator::Bitmaps bitmaps{};
    bitmaps[0] = &picture;
    cell.SetBitmaps(bitmaps);
    CIndicator::BeginFlow();
    cell.PlaceInFlow(canvas.dc, 5);
    EXPECT_EQ(cell.GetSize(), QSize(0, 0));
    EXPECT_EQ(CIndicator::EndFlow(), QSize(4, 0));

    CIndicator::BeginFlow();
    cell.PlaceInFlow(canvas.dc, 0);
    EXPECT_EQ(cell.GetSize(), QSize(4, 2));
    // With the background equal to the green fill, the places where cyan is left out must read
    // green whether the box was erased or not. The 2 in the pixel positions below is the flow's
    // left margin.
    canvas.dc.SetBkColor(Qt::green);
    cell.Draw(canvas.dc, 0);
    EXPECT_EQ(canvas.image.pixelColor(2 + 1, 1), Qt::red);
    EXPECT_EQ(canvas.image.pixelColor(2 + 0, 0), Qt::green);
    EXPECT_EQ(canvas.image.pixelColor(2 + 3, 1), Qt::green);
    // The no-value form copies the picture as it is.
    cell.SetNoValue();
    cell.Draw(canvas.dc, 0);
    EXPECT_EQ(canvas.image.pixelColor(2 + 0, 0), QColor(0, 255, 255));
}

TEST_F(ReadoutCells, ANegativeListIndexDrawsOnlyTheErasedBox)
{
    Canvas canvas;
    CListIndicator cell(2);
    cell.SetItemText(0, "First");
    cell.SetItemText(1, "Second entry");
    CIndicator::BeginFlow();
    cell.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    // Blackened after placing, so a white box can only come from the erasing that Draw does.
    canvas.image.fill(Qt::black);
    cell.SetIndex(-1);
    cell.Draw(canvas.dc, CIndicator::kReadoutCellIndex);
    EXPECT_TRUE(canvas.AllWhite(cell.GetRect()));
    // No selection is still a value with empty text, not the no-value state, so no bar appears.
    EXPECT_EQ(canvas.cells.at(0).mark, CellMark::Value);
    EXPECT_EQ(canvas.cells.at(0).text, "");
    cell.SetIndex(1);
    cell.Draw(canvas.dc, CIndicator::kReadoutCellIndex);
    EXPECT_EQ(canvas.cells.at(0).text, "Second entry");
    EXPECT_FALSE(canvas.AllWhite(cell.GetRect()));
}

TEST_F(ReadoutCells, ATwoStateCellShowsAsterisksForACodeOfNeither)
{
    Canvas canvas;
    C2StateIndicator cell;
    cell.SetStates('A', 'V', "Val", "Inv");
    CIndicator::BeginFlow();
    cell.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    for (const auto& [code, mark, text] :
         {std::tuple('V', CellMark::Value, "Inv"), std::tuple('a', CellMark::OutOfRange, "*"),
          std::tuple('\0', CellMark::OutOfRange, "*")}) {
        cell.SetState(code);
        cell.Draw(canvas.dc, CIndicator::kReadoutCellIndex);
        EXPECT_EQ(canvas.cells.at(0).mark, mark) << int(code);
        // Only as many characters as expected are compared, because the number of asterisks
        // depends on the cell's width in the font.
        EXPECT_EQ(canvas.cells.at(0).text.substr(0, std::strlen(text)), text) << int(code);
    }
}

TEST_F(ReadoutCells, ALongTextOnceDrawnIsErasedUntilTheCellIsMeasuredAgain)
{
    Canvas canvas;
    CStringIndicator cell;
    cell.SetText("S");
    CIndicator::BeginFlow();
    cell.PlaceInFlow(canvas.dc, CIndicator::kReadoutCellIndex);
    const QSize measured = cell.GetEraseBox();
    cell.SetText("A much longer text");
    cell.Draw(canvas.dc, CIndicator::kReadoutCellIndex);
    const QSize longExtent = canvas.dc.GetTextExtent("A much longer text");
    // The erase box grows to the largest text drawn, so a shorter text later still wipes what the
    // longer one left. Only Measure brings it back to the current text.
    EXPECT_EQ(cell.GetEraseBox(), longExtent);
    cell.SetText("S");
    cell.Draw(canvas.dc, CIndicator::kReadoutCellIndex);
    EXPECT_EQ(cell.GetEraseBox(), longExtent);
    // Looks at the strip beside the short text, one pixel clear of it. With widths of 10 and 100
    // it starts at offset 11, is 89 wide and ends at offset 99, the last column of the long text.
    EXPECT_TRUE(
        canvas.AllWhite(QRect(cell.GetPosition() + QPoint(measured.width() + 1, 0),
                              QSize(longExtent.width() - measured.width() - 1, longExtent.height()))));
    cell.Measure(canvas.dc, CIndicator::kReadoutCellIndex);
    EXPECT_EQ(cell.GetEraseBox(), measured);
}

// A depth window without values, grabbed: its digits show bars in the page's text colour on its
// background, and the point and the labels in the text colour too.
TEST_F(ReadoutCells, AGrabShowsTheBarsInTheTextColour)
{
    CDigitView* window = OpenWindow("DPT");
    ASSERT_NE(window, nullptr);
    // Colours are set before the grab, since the grab is what paints the window with them. Red
    // sits in the lowest byte.
    window->GetPageState()->settings.digit.text = 0x0000FF; // red
    window->GetPageState()->settings.digit.background = 0xFFFFFF;
    const QImage grab = window->grab().toImage();
    ASSERT_EQ(Shown(window->GetDrawnCells()), "Depth: ___._ m");
    int bars = 0;
    for (const DrawnCell& cell : window->GetDrawnCells()) {
        if (cell.mark == CellMark::NoValue) {
            // The bar is centred and a fifth of the cell high, so the centre pixel lies on it and
            // the top left corner shows the background.
            EXPECT_EQ(grab.pixelColor(cell.rect.center()), QColor(Qt::red)) << cell.rect.x();
            EXPECT_EQ(grab.pixelColor(cell.rect.topLeft()), QColor(Qt::white));
            ++bars;
        }
    }
    // Three digits before the point and one after it; the point and the labels carry no bar.
    EXPECT_EQ(bars, 4);
}

} // namespace
