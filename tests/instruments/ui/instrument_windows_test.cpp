/*
 * Opens instrument windows by key, hands them events straight through OnEvent and compares the
 * cells they record with the expected text. Painted forces a paint before reading, while Shown on
 * GetDrawnCells reads what was last recorded, so a check of that second kind also requires OnEvent
 * itself to have redrawn the change. Where the text is not enough, Lines groups the cells by row,
 * and Union and Tool give rectangles to compare for alignment and tooltips.
 */
#include "core/event_units.h"
#include "instrument_window_test.h"
#include "instruments/ui/sentence_views.h"
#include "instruments/ui/speed_view2.h"
#include "instruments/ui/time_view.h"
#include "modules/nmea/nmea_records.h"

namespace {

// The cells drawn on each line, left to right.
std::vector<std::vector<DrawnCell>> Lines(std::vector<DrawnCell> cells)
{
    // The grouping below compares a cell only with the last line begun, so cells out of reading
    // order would split one line into several.
    std::sort(cells.begin(), cells.end(), [](const DrawnCell& a, const DrawnCell& b) {
        return a.rect.y() != b.rect.y() ? a.rect.y() < b.rect.y() : a.rect.x() < b.rect.x();
    });
    std::vector<std::vector<DrawnCell>> lines;
    for (const DrawnCell& cell : cells) {
        // Calling front() is safe because a new line gets its first cell in the same pass. Cells
        // belong together only when their tops are exactly equal.
        if (lines.empty() || lines.back().front().rect.y() != cell.rect.y()) {
            lines.emplace_back();
        }
        lines.back().push_back(cell);
    }
    return lines;
}

// Starts from a null rectangle, which united() ignores, so the result covers just the cells asked
// for. A range past the line's end throws from at(), which fails the test.
QRect Union(const std::vector<DrawnCell>& line, std::size_t first, std::size_t count)
{
    QRect rect;
    for (std::size_t i = first; i < first + count; ++i) {
        rect = rect.united(line.at(i).rect);
    }
    return rect;
}

// Returns the first match, so of several tools with one id only the earliest in the list is seen.
// It is null when there is none, hence the ASSERT_NE before a caller reads the text or rectangle.
const CToolTipCtrl::Tool* Tool(const CDigitView& window, int id)
{
    for (const CToolTipCtrl::Tool& tool : window.GetToolTips().GetTools()) {
        if (tool.id == id) {
            return &tool;
        }
    }
    return nullptr;
}

class InstrumentWindows : public InstrumentWindowTest
{
protected:
    // The value goes in as the four raw bytes of the integer, not through SetValueDouble as the
    // fixture's Value does, so it suits types registered as VALUE_INT.
    std::unique_ptr<CEvent> Whole(int eventType, std::int32_t value)
    {
        auto event = std::make_unique<CEvent>("");
        event->address.eventType = eventType;
        event->source = Source(eventType);
        event->SetValueBytes(&value, sizeof value);
        return event;
    }
    template <class Record> void Feed(CDigitView& window, const char* sentence, const Record& record)
    {
        // The event lives only until this statement ends. A sentence name that SetUp did not
        // register makes at() throw.
        window.OnEvent(SentenceEvent(types.at(sentence), record).get());
    }
};

TEST_F(InstrumentWindows, EveryKeyHasAWindowAsWideAsAMultipleOfAHundred)
{
    for (const char* key : {"DPT",  "GGA",  "GLL",   "GNS",   "HDG",   "HDT",        "HTC",   "HTD",
                            "MWV",  "RSA",  "VBW",   "VTG",   "ZDA",   "HDGM",       "HTCL",  "RSA2",
                            "VBW2", "ZDA2", "VBWBT", "VBWWT", "COORD", "AZIPODFULL", "AZIPOD"}) {
        CDigitView* window = OpenWindow(key);
        ASSERT_NE(window, nullptr) << key;
        EXPECT_EQ(window->GetPreferredSize().width() % 100, 0) << key;
        EXPECT_GT(window->GetPreferredSize().height(), 0) << key;
        // Nothing recorded yet: no digit shows a value.
        for (const DrawnCell& cell : (window->grab(), window->GetDrawnCells())) {
            // Labels, units and zeros pass. A digit from 1 to 9 would mean that a readout shows a
            // value nobody fed it.
            EXPECT_TRUE(cell.mark == CellMark::NoValue ||
                        cell.text.find_first_of("123456789") == std::string::npos)
                << key << ": " << cell.text;
        }
    }
}

TEST_F(InstrumentWindows, TheTimeWindowFillsTimeAndDateFromTheirOwnEvents)
{
    // The names are made up by the test; the unit given with each type says which part of the time
    // or date it carries.
    const int time = Register("CLOCK", VALUE_TIM, UNIT_DATE_TIME);
    const int day = Register("DAY", VALUE_INT, UNIT_DATE_DAY);
    const int month = Register("MONTH", VALUE_INT, UNIT_DATE_MONTH);
    const int year = Register("YEAR", VALUE_INT, UNIT_DATE_YEAR);
    CDigitView* window = OpenWindow("ZDA");
    ASSERT_NE(window, nullptr);
    // Hours, minutes, seconds, day and year have one bar per digit, but the month is a single cell
    // and so shows a single bar.
    EXPECT_EQ(Painted(*window), "__:__:__|__ _ ____");
    auto clock = std::make_unique<CEvent>("");
    clock->address.eventType = time;
    clock->source = Source(time);
    clock->SetValueTime(CTimeValue(2009, 12, 7, 13, 5, 9, 0));
    window->OnEvent(clock.get());
    // The clock value also holds 7 December 2009, yet the date line stays empty: it waits for the
    // day, month and year events.
    EXPECT_EQ(Shown(window->GetDrawnCells()), "13:05:09|__ _ ____");
    window->OnEvent(Whole(year, 2009).get());
    window->OnEvent(Whole(day, 7).get());
    window->OnEvent(Whole(month, 12).get());
    EXPECT_EQ(Painted(*window), "13:05:09|07 Dec 2009");
    // Month 0 leaves an empty text between the two spaces, and 13 gives one asterisk because the
    // whole month is one cell. Going back to 1 shows that neither state sticks.
    for (const auto& [value, shown] : {std::pair(0, "13:05:09|07  2009"), std::pair(13, "13:05:09|07 * 2009"),
                                       std::pair(1, "13:05:09|07 Jan 2009")}) {
        window->OnEvent(Whole(month, value).get());
        EXPECT_EQ(Shown(window->GetDrawnCells()), shown) << value;
    }
    // 12345 does not fit four digits and -3 has no place for a sign, so asterisks fill these
    // fields digit by digit. The month keeps the Jan of the last pass.
    window->OnEvent(Whole(year, 12345).get());
    window->OnEvent(Whole(day, -3).get());
    EXPECT_EQ(Shown(window->GetDrawnCells()), "13:05:09|** Jan ****");

    // Tool 5 over the minutes, tool 2 over the month.
    const auto lines = Lines(window->GetDrawnCells());
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_NE(Tool(*window, 5), nullptr);
    EXPECT_EQ(Tool(*window, 5)->text, "Minutes");
    // In 13:05:09 each character is a cell, so the minutes are cells 3 and 4.
    EXPECT_EQ(Tool(*window, 5)->rect, Union(lines[0], 3, 2));
    ASSERT_NE(Tool(*window, 2), nullptr);
    EXPECT_EQ(Tool(*window, 2)->text, "Month");
    // Two day digits and a space come first, which puts the month at index 3.
    EXPECT_EQ(Tool(*window, 2)->rect, lines[1][3].rect);
    EXPECT_EQ(window->GetToolTips().GetTools().size(), 6u);
    // The date line is in the small font.
    EXPECT_LT(lines[1][0].rect.height(), lines[0][0].rect.height());

    window->OnEvent(CommandEvent(RESET).get());
    EXPECT_EQ(Shown(window->GetDrawnCells()), "__:__:__|__ _ ____");
}

TEST_F(InstrumentWindows, TheShortTimeWindowTakesOnlyTheTime)
{
    const int time = Register("CLOCK", VALUE_TIM, UNIT_DATE_TIME);
    const int day = Register("DAY", VALUE_INT, UNIT_DATE_DAY);
    CDigitView* window = OpenWindow("ZDA2");
    ASSERT_NE(window, nullptr);
    auto clock = std::make_unique<CEvent>("");
    clock->address.eventType = time;
    clock->source = Source(time);
    // The 999 below the second is dropped, not rounded up: the window must show 58.
    clock->SetValueTime(CTimeValue(2009, 12, 7, 23, 59, 58, 999));
    window->OnEvent(clock.get());
    // The day event must leave no trace, as this window has no date line.
    window->OnEvent(Whole(day, 7).get());
    EXPECT_EQ(Painted(*window), "23:59:58");
    ASSERT_NE(Tool(*window, 3), nullptr);
    EXPECT_EQ(Tool(*window, 3)->text, "Seconds");
    EXPECT_EQ(window->GetToolTips().GetTools().size(), 3u);
}

TEST_F(InstrumentWindows, TheAzipodAngleComesFromTheLastSineAndCosine)
{
    CDigitView* full = OpenWindow("AZIPODFULL");
    CDigitView* angle = OpenWindow("AZIPOD");
    ASSERT_TRUE(full && angle);
    const int sine = types["AZIPOD_SIN"];
    const int cosine = types["AZIPOD_COS"];
    // The bars before the point include the sign's cell: two for a one-digit number, four for the
    // three-digit angle.
    EXPECT_EQ(Painted(*full), "Voltage__.______|Current__.______|Angle____.____\xB0");
    full->OnEvent(Value(sine, 0.5).get());
    angle->OnEvent(Value(sine, 0.5).get());
    EXPECT_EQ(Shown(full->GetDrawnCells()), "Voltage 0.500000|Current__.______|Angle____.____\xB0");
    // The angle appears only now that both inputs are there: atan2(0.5, 0.5) is 45 degrees. Sine 0
    // with cosine -1 gives 180 below.
    full->OnEvent(Value(cosine, 0.5).get());
    angle->OnEvent(Value(cosine, 0.5).get());
    EXPECT_EQ(Shown(full->GetDrawnCells()), "Voltage 0.500000|Current 0.500000|Angle 045.0000\xB0");
    EXPECT_EQ(Painted(*angle), "Angle 045.0000\xB0");
    full->OnEvent(Value(sine, 0.0).get());
    full->OnEvent(Value(cosine, -1.0).get());
    EXPECT_EQ(Shown(full->GetDrawnCells()), "Voltage 0.000000|Current-1.000000|Angle 180.0000\xB0");

    // After RESET both inputs must come again.
    for (CDigitView* window : {full, angle}) {
        // Two cosines in a row must not pass for a pair, and the sine from before the RESET must
        // not be used again.
        window->OnEvent(CommandEvent(RESET).get());
        window->OnEvent(Value(cosine, 1.0).get());
        window->OnEvent(Value(cosine, -1.0).get());
    }
    EXPECT_EQ(Shown(full->GetDrawnCells()), "Voltage__.______|Current-1.000000|Angle____.____\xB0");
    EXPECT_EQ(Painted(*angle), "Angle____.____\xB0");
    angle->OnEvent(Value(sine, -1.0).get());
    // The sine -1 pairs with the latest cosine, -1, which gives -135; the earlier cosine of 1
    // would have given -45.
    EXPECT_EQ(Shown(angle->GetDrawnCells()), "Angle-135.0000\xB0");
    // One tool per readout, named after the channel.
    ASSERT_NE(Tool(*full, 3), nullptr);
    EXPECT_EQ(Tool(*full, 3)->text, "Channel AZIPODFULL");
}

TEST_F(InstrumentWindows, TheExtendedSpeedWindowCentresItsPicturesOverTheColumns)
{
    CDigitView* window = OpenWindow("VBW2");
    ASSERT_NE(window, nullptr);
    window->SetSizeIndex(3);
    window->GetFrame()->FitToView();
    NMEA_VBW_DATA vbw{};
    // Only fields whose bit is set count as present. The others are zero in the record but must
    // show bars, not 00.00.
    vbw.valid = vbw.kWaterLongitudinal | vbw.kGroundTransverse | vbw.kSternWater;
    vbw.waterLongitudinal = 12.5;
    vbw.groundTransverse = -0.5;
    vbw.sternWater = 1.0;
    Feed(*window, "VBW", vbw);
    const QImage grab = window->grab().toImage();
    const auto lines = Lines(window->GetDrawnCells());
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].size(), 3u);
    // Water row: title, long (sign, 2 digits, point, 2 digits, unit), spacer, trans, spacer, stern.
    ASSERT_EQ(lines[2].size(), 24u);
    EXPECT_EQ(Shown(lines[2]), "water:      12.50 KN    ___.__ KN     01.00 KN");
    EXPECT_EQ(Shown(lines[1]), "ground: ___.__ KN-00.50 KN___.__ KN");
    // The ranges skip the spacers at indices 8 and 16. The ground row has no spacer cells, so its
    // columns begin at indices 1, 8 and 15.
    const QRect columns[] = {Union(lines[2], 1, 7), Union(lines[2], 9, 7), Union(lines[2], 17, 7)};
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect picture = lines[0][i].rect;
        EXPECT_EQ(picture.size(), QSize(48, 24));
        // The division drops the odd half pixel: a column 101 wide would put the picture (101 -
        // 48) / 2 = 26 pixels in.
        EXPECT_EQ(picture.x(), columns[i].x() + (columns[i].width() - picture.width()) / 2) << i;
        // The ground row's columns start where the water row's do.
        EXPECT_EQ(Union(lines[1], 1 + 7 * i, 7).x(), columns[i].x()) << i;
        // The hull is drawn, the cyan around it is not.
        bool hull = false;
        for (int y = picture.top(); y <= picture.bottom(); ++y) {
            for (int x = picture.left(); x <= picture.right(); ++x) {
                // Cell rectangles are used directly as image coordinates, which needs a grab with
                // one image pixel per window pixel.
                hull = hull || grab.pixelColor(x, y) == QColor(160, 160, 160);
                EXPECT_NE(grab.pixelColor(x, y), QColor(0, 255, 255)) << x << "," << y;
            }
        }
        EXPECT_TRUE(hull) << i;
    }

    // At size 6 the pictures take no room.
    window->SetSizeIndex(6);
    window->GetFrame()->FitToView();
    window->grab();
    // The three pictures are still recorded with size 0 by 0, but at the top of a text line;
    // otherwise Lines would return a third line.
    EXPECT_EQ(Lines(window->GetDrawnCells()).size(), 2u);
    EXPECT_EQ(std::count_if(window->GetDrawnCells().begin(), window->GetDrawnCells().end(),
                            [](const DrawnCell& cell) { return cell.rect.size() == QSize(0, 0); }),
              3);
}

TEST_F(InstrumentWindows, WindToolsPileUpWithEveryLayoutWhileSpeedToolsAreRenewed)
{
    CDigitView* wind = OpenWindow("MWV");
    CDigitView* speed = OpenWindow("VBW");
    ASSERT_TRUE(wind && speed);
    const std::size_t before = wind->GetToolTips().GetTools().size();
    EXPECT_EQ(before % 4, 0u);
    // Asking for the preferred size runs a layout, and that alone adds four more tools. The count
    // after opening is therefore only known to be a multiple of four.
    wind->GetPreferredSize();
    EXPECT_EQ(wind->GetToolTips().GetTools().size(), before + 4);
    wind->GetFrame()->OnSysCommand(0x1000);
    EXPECT_GT(wind->GetToolTips().GetTools().size(), before + 4);
    speed->GetFrame()->OnSysCommand(0x1000);
    ASSERT_EQ(speed->GetToolTips().GetTools().size(), 2u);
    EXPECT_EQ(speed->GetToolTips().GetTools()[0].id, 10500);
    EXPECT_EQ(speed->GetToolTips().GetTools()[1].id, 10200);
}

TEST_F(InstrumentWindows, RudderWindowsShowEitherSentenceAndAlignTheirLines)
{
    CDigitView* htd = OpenWindow("HTD");
    ASSERT_NE(htd, nullptr);
    NMEA_HTC_DATA htc{};
    htc.valid = htc.kRudderAngle | htc.kRudderDirection;
    htc.rudderAngle = 5.0;
    htc.rudderDirection = 'R';
    // The window opened for HTD takes an HTC record too. The status has no value there and stays a
    // bar.
    Feed(*htd, "HTC", htc);
    EXPECT_EQ(Painted(*htd), "Cmd rudder angle:  05.0\xB0  Stbd|Status:  _");

    CDigitView* rsa = OpenWindow("RSA2");
    ASSERT_NE(rsa, nullptr);
    NMEA_RSA_DATA record{};
    record.valid = record.kStarboard | record.kPort | record.kStarboardStatus;
    record.starboard = 1.5;
    record.port = -2.25;
    record.starboardStatus = 'A';
    Feed(*rsa, "RSA", record);
    // -2.25 becomes -0002.3, so halves round away from zero. The port status bit is not set, hence
    // the bar where starboard has Val.
    EXPECT_EQ(Painted(*rsa), "Stbd:   0001.5  Val|Port:  -0002.3  _");
    const auto lines = Lines(rsa->GetDrawnCells());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].back().rect.right(), lines[1].back().rect.right());
    // Lining up the first eight cells as well keeps the numbers in one column, though the status
    // texts differ in width.
    EXPECT_EQ(Union(lines[0], 0, 8).right(), Union(lines[1], 0, 8).right());
}

TEST_F(InstrumentWindows, EveryReadoutGetsEachRecord)
{
    CDigitView* window = OpenWindow("VBWBT");
    ASSERT_NE(window, nullptr);
    NMEA_VBW_DATA vbw{};
    vbw.valid = vbw.kGroundLongitudinal | vbw.kGroundTransverse;
    vbw.groundLongitudinal = 3.0;
    vbw.groundTransverse = -4.0;
    Feed(*window, "VBW", vbw);
    // The resultant of 3 and -4 is 5. It has no sign cell, so it shows two bars before the point
    // when empty and the others three.
    EXPECT_EQ(Painted(*window), "Res. BT: 05.00 KN|long:  03.00 KN|trans: -04.00 KN");
    // A record of another sentence clears the readouts instead of leaving the old speeds on show.
    Feed(*window, "HDT", NMEA_HDT_DATA{});
    EXPECT_EQ(Painted(*window), "Res. BT: __.__ KN|long: ___.__ KN|trans: ___.__ KN");
    // The resultant's line is the widest: the others align with it, all inside the window.
    const auto lines = Lines(window->GetDrawnCells());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].front().rect.left(), 2);
    for (const auto& line : lines) {
        EXPECT_GE(line.front().rect.left(), 2);
        EXPECT_EQ(line.back().rect.right(), lines[0].back().rect.right());
    }
}

} // namespace
