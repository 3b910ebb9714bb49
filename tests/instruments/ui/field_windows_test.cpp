/*
 * Tests the windows that list a channel's values as rows of readouts: the digital, value and
 * strings windows. The usual path is to build sources, open a window on them by its key, feed it
 * events through OnEvent, and compare the lines it then paints. Commands go through the window's
 * frame and scrolling through its bar, so readouts, keys, tips and menu are checked after each
 * change. The strings window needs a real text file, which the fixture writes into a temporary
 * folder before it creates the channel.
 */
#include "channels/ch_text_file.h"
#include "dialogs/modal_script.h"
#include "field_window_test.h"
#include "instruments/ui/digit_view_ex.h"
#include "instruments/ui/string_view_ex.h"
#include "instruments/ui/value_view.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <limits>

namespace {

class FieldWindows : public FieldWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the registration, and Finalise follows it, so TEXTFILE is
        // among the channel types when they are finalised. TextFileChannel later creates its
        // channel by this key.
        FieldWindowTest::SetUp();
        RegisterChannelType(root.channelTypes,
                            {"TEXTFILE", "T_TEXTFILE", {}, 0, {"STRINGS"}, 0, 0, CChTextFile::Create});
        root.channelTypes.Finalise();
    }

    // A text-file channel of `columns` columns c0, c1 ... with one line of values v0, v1 ...
    CChannel* TextFileChannel(int columns)
    {
        const std::string path = directory.filePath("columns.txt").toStdString();
        {
            // Binary mode keeps "\r\n" as two bytes on every platform. The enclosing block closes
            // the stream, so the whole file is on disk before the channel is created.
            std::ofstream out(path, std::ios::binary);
            // For two columns the file reads date, time, c0, c1 on the first line and 5/6/2024,
            // 12:00:00.000, v0, v1 on the second, separated by tabs.
            out << "date\ttime";
            for (int i = 0; i < columns; ++i) {
                out << "\tc" << i;
            }
            out << "\r\n5/6/2024\t12:00:00.000";
            for (int i = 0; i < columns; ++i) {
                out << "\tv" << i;
            }
            out << "\r\n";
        }
        // A text file is read from the VDB's data folder only.
        vdb.dataDirectory = directory.path().toStdString();
        CTextFileParams params;
        params.fileName = path;
        SOURCES none;
        return list->CreateChannel("TEXTFILE", none, "Columns", {}, params.Write(), {}, nullptr, 0, -1);
    }
    // The value of a column as the text-file channel sends it.
    static std::unique_ptr<CEvent> ColumnValue(int column, const char* text)
    {
        auto event = CommandEvent(UPDATE);
        // The third part of the address is the zero-based column, so column 27 is addressed {0, 0,
        // 27, 1}.
        event->address = {0, 0, column, 1};
        event->SetValueString(text);
        return event;
    }
    // The readouts that a partial drawing draws, by index.
    static std::vector<int> PartialReadouts(CFieldView& window)
    {
        // Taken once, before the loop, because a partial drawing uses up what was waiting to be
        // redrawn; a second call would give another answer.
        const std::vector<DrawnCell> drawn = PartialDrawing(window);
        std::vector<int> readouts;
        for (int i = 0; i < window.GetReadoutCount(); ++i) {
            const QRect rect = window.GetReadout(i)->GetRect();
            // A cell counts for a readout only if it lies wholly inside that readout's rectangle.
            // The outer loop runs over readouts, so one with several drawn cells is listed once
            // and the result is in ascending order.
            if (std::any_of(drawn.begin(), drawn.end(),
                            [&](const DrawnCell& cell) { return rect.contains(cell.rect); })) {
                readouts.push_back(i);
            }
        }
        return readouts;
    }

    // Each test gets its own fixture object, hence its own folder, which QTemporaryDir deletes
    // when the fixture is destroyed.
    QTemporaryDir directory;
};

TEST_F(FieldWindows, ThirtySourcesShowTwentyFiveReadoutsAndScrollToTheLastFive)
{
    // An odd bar width of 21 makes the bar visible in the preferred width: without a bar the width
    // is a multiple of 100, so the remainder is 21 with a bar and 0 without.
    SYSTEM_METRICS metrics = GetSystemMetrics();
    metrics.vScrollWidth = 21;
    SetSystemMetrics(metrics);
    const int depth = Type("Depth", VALUE_DBL, 1);
    CDigitViewEx* window = OpenOn<CDigitViewEx>("DIGITEX", NewSources(depth, 30));
    ASSERT_NE(window, nullptr);
    // Every source has a readout, shown or not; the visible range is a zero-based window over them
    // with both ends included, here 0 to 24.
    EXPECT_EQ(window->GetReadoutCount(), 30);
    EXPECT_EQ(window->GetFirstVisible(), 0);
    EXPECT_EQ(window->GetLastVisible(), 24);
    EXPECT_EQ(PaintedLines(*window).size(), 25u);
    CVertScrollBar& bar = window->GetScrollBar();
    EXPECT_TRUE(bar.IsBarShown());
    // The maximum is the last index, not the count. With a page of 25 the furthest position is 29
    // - 25 + 1 = 5, which is where SB_BOTTOM lands.
    EXPECT_EQ(bar.GetScrollInfo().maximum, 29);
    EXPECT_EQ(bar.GetScrollInfo().page, 25u);
    EXPECT_EQ(window->GetPreferredSize().width() % 100, 21);
    EXPECT_EQ(bar.width(), 21);

    bar.Scroll(SB_BOTTOM);
    EXPECT_EQ(window->GetFirstVisible(), 5);
    EXPECT_EQ(window->GetLastVisible(), 29);
    EXPECT_EQ(bar.GetScrollInfo().position, 5);
    EXPECT_EQ(PaintedLines(*window).size(), 25u);
    // Scrolling lays the readouts out again: number 5 now takes the place at the top margin that
    // number 0 had.
    EXPECT_EQ(window->GetReadout(5)->GetRect().top(), CIndicator::kFlowTopMargin);
    // A further step down at the end must leave the range as it is.
    bar.Scroll(SB_LINEDOWN);
    EXPECT_EQ(window->GetFirstVisible(), 5);
    EXPECT_EQ(window->GetLastVisible(), 29);
    // Hidden readouts still take their values.
    window->OnEvent(ValueOf(window->GetChannel()->GetEvents()[0], 4.5).get());
    // Readout 0 was out of sight when its value came, so it has to be scrolled back to prove that
    // the value was kept.
    bar.Scroll(SB_TOP);
    EXPECT_EQ(PaintedLines(*window).front(), "Depth 4.5 ");

    // Five or fewer: no bar, and no room for one.
    CDigitViewEx* few = OpenOn<CDigitViewEx>("DIGITEX", NewSources(depth, 5));
    ASSERT_NE(few, nullptr);
    EXPECT_FALSE(few->GetScrollBar().IsBarShown());
    EXPECT_EQ(few->GetPreferredSize().width() % 100, 0);
}

TEST_F(FieldWindows, DigitsComeFromTheSourcesBoundsAndStayWithinFifteen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        // The bounds fix how many integer digits are padded with zeros. Bounds of -120.5 and 45
        // need three digits, and the negative low bound adds a sign place, so 45 shows as " 045".
        // Bounds without a number fall back to one digit. Huge or infinite ones stop at fifteen,
        // and 40 decimals are cut to 14 so that one integer digit still fits.
        double low, high;
        int decimals;
        double value;
        const char* shown;
    } cases[] = {
        {-120.5, 45, 0, -7, "-007"},
        {-120.5, 45, 0, 45, " 045"},
        {0, 0.5, 0, 3, "3"},
        {0, 0, 0, 3, "3"},
        {0, 9.99, 2, 3.14159, "3.14"},
        {nan, nan, 0, 3, "3"},
        {0, 1e300, 0, 3, "000000000000003"},
        {0, infinity, 0, 3, "000000000000003"},
        {0, 1e300, 40, 3, "3.00000000000000"},
    };
    for (const auto& c : cases) {
        const int type = Type("Bounded", VALUE_DBL, c.decimals);
        // A fresh source for each case keeps the bounds of one case out of the next; both bounds
        // are given before the window opens.
        CESrc* source = NewSource(type);
        source->UpdateBounds(c.low);
        source->UpdateBounds(c.high);
        CDigitViewEx* window = OpenOn<CDigitViewEx>("DIGITEX", {source});
        ASSERT_NE(window, nullptr);
        window->OnEvent(ValueOf(source, c.value).get());
        EXPECT_EQ(PaintedLines(*window).front(), std::string("Bounded ") + c.shown + " ")
            << c.low << ".." << c.high;
        window->GetChannel()->ShowWindow(false);
    }
    // The bound with the larger magnitude decides, whichever side it is on, and decimals are paid
    // for out of the same kMostDigits.
    EXPECT_EQ(CDigitViewEx::IntegerDigits(-1e300, 1, 0), CDigitViewEx::kMostDigits);
    EXPECT_EQ(CDigitViewEx::IntegerDigits(0, 1e300, 5), CDigitViewEx::kMostDigits - 5);
    // Fractions do not round up into another digit: 9.99 needs one integer digit and 10 needs two.
    EXPECT_EQ(CDigitViewEx::IntegerDigits(9.99, 0, 0), 1);
    EXPECT_EQ(CDigitViewEx::IntegerDigits(10, 0, 0), 2);
}

TEST_F(FieldWindows, SortedNamesGoByteByByteAndTheMenuChecksTheFlag)
{
    // The names are chosen so that source order, "bAa", differs from byte order, "Aab", where the
    // capital (65) comes before both small letters (97 and 98).
    const std::vector<CESrc*> sources = {NewSource(Type("b", VALUE_INT)), NewSource(Type("A", VALUE_INT)),
                                         NewSource(Type("a", VALUE_INT))};
    for (const char* key : {"DIGITEX", "VALUES"}) {
        CFieldView* window = OpenOn<CFieldView>(key, sources);
        ASSERT_NE(window, nullptr);
        // Joins the names of the readouts' keys in display order, so one string comparison checks
        // the whole order.
        const auto order = [&] {
            std::string names;
            for (int i = 0; i < window->GetReadoutCount(); ++i) {
                names += window->GetKey(i)->GetFullName(true, true, false, false, false, true);
            }
            return names;
        };
        EXPECT_EQ(order(), "bAa") << key;
        EXPECT_FALSE(Item(*ContextMenu(*window), CFieldView::kSortNames)->isChecked());
        window->GetFrame()->OnCommand(CFieldView::kSortNames);
        // The value window keeps its sort flag in the same digitEx setting as the digital window.
        EXPECT_TRUE(window->GetChannel()->GetPageState().settings.digitEx);
        EXPECT_EQ(order(), "Aab") << key;
        // The menu is fetched anew after the command, and held in a variable because the action
        // looked up in it is used over several lines.
        const auto menu = ContextMenu(*window);
        QAction* sort = Item(*menu, CFieldView::kSortNames);
        EXPECT_EQ(sort->text(), "&Sort names");
        EXPECT_TRUE(sort->isChecked());
        EXPECT_EQ(PaintedLines(*window).size(), 3u);
        // The command is a toggle, and switching it off must bring back the order of the sources,
        // so sorting may not lose that order.
        window->GetFrame()->OnCommand(CFieldView::kSortNames);
        EXPECT_EQ(order(), "bAa") << key;
    }
}

TEST_F(FieldWindows, SetupFilterIsGrayedInTheDigitalWindowAndFiltersTheValueWindow)
{
    const int depth = Type("Depth", VALUE_DBL, 1);
    const int name = Type("Name", VALUE_STR);
    // A string source sits between two numeric ones: the digital window passes over it and has two
    // readouts, while the value window lists all three.
    const std::vector<CESrc*> sources = {NewSource(depth), NewSource(name), NewSource(depth)};
    CDigitViewEx* digits = OpenOn<CDigitViewEx>("DIGITEX", sources);
    ASSERT_NE(digits, nullptr);
    const auto digitsMenu = ContextMenu(*digits);
    QAction* grayed = Item(*digitsMenu, CFieldView::kSetupFilter);
    ASSERT_NE(grayed, nullptr);
    EXPECT_EQ(grayed->text(), "Setup &Filter");
    EXPECT_FALSE(grayed->isEnabled());
    EXPECT_EQ(digits->GetReadoutCount(), 2);

    CValueView* values = OpenOn<CValueView>("VALUES", sources);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetReadoutCount(), 3);
    auto menu = ContextMenu(*values);
    EXPECT_TRUE(Item(*menu, CFieldView::kSetupFilter)->isEnabled());
    EXPECT_FALSE(Item(*menu, CFieldView::kSetupFilter)->isCheckable());
    {
        CModalScript script;
        // The script is set up before the command because it has to answer the dialog while
        // OnCommand is still running.
        script.Then("354", [](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Filter values");
            dialog.findChild<QPushButton*>("1385")->click(); // Ignore All event types
            dialog.findChild<QPushButton*>("1")->click();
        });
        values->GetFrame()->OnCommand(CFieldView::kSetupFilter);
    }
    // Three sources but only two event types, since both depth sources share one; the filter
    // stores types, not sources.
    EXPECT_EQ(values->GetFilter().ignoredEventTypes.size(), 2u);
    ASSERT_EQ(values->GetReadoutCount(), 1);
    EXPECT_EQ(PaintedLines(*values), std::vector<std::string>{"No any data fields:  No any data fields"});
    // With everything filtered out one placeholder readout remains, and it is still keyed by the
    // first source.
    EXPECT_EQ(values->GetKey(0), sources[0]);
}

TEST_F(FieldWindows, TheValueWindowShowsEveryKindAndMasksAfterAReset)
{
    const int depth = Type("Depth", VALUE_DBL, 1);
    const int name = Type("Name", VALUE_STR);
    const int flag = Type("Flag", VALUE_LOG);
    // Four sources give three readouts, as the one of type VALUE_UND gets none.
    const std::vector<CESrc*> sources = {NewSource(depth), NewSource(name), NewSource(flag),
                                         NewSource(Type("Nothing", VALUE_UND))};
    CValueView* window = OpenOn<CValueView>("VALUES", sources);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetReadoutCount(), 3);
    // The string event is put together by hand, with both the address and the source of the second
    // entry.
    auto text = CommandEvent(UPDATE);
    text->address = sources[1]->GetAddress();
    text->source = sources[1];
    text->SetValueString("Aurora");
    window->OnEvent(text.get());
    window->OnEvent(ValueOf(sources[0], 12.3).get());
    const std::vector<std::string> lines = PaintedLines(*window);
    ASSERT_EQ(lines.size(), 3u);
    // Only the value is searched for, so the rest of the line's layout may change without breaking
    // the test.
    EXPECT_NE(lines[0].find("12.3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Aurora"), std::string::npos) << lines[1];
    window->OnEvent(CommandEvent(RESET).get());
    const std::vector<std::string> reset = PaintedLines(*window);
    EXPECT_EQ(reset[0].find("12.3"), std::string::npos) << reset[0];
    EXPECT_EQ(reset[1].find("Aurora"), std::string::npos) << reset[1];
}

TEST_F(FieldWindows, OnlyTheReadoutAnEventChangedIsRedrawn)
{
    const std::vector<CESrc*> sources = NewSources(Type("Depth", VALUE_DBL, 1), 4);
    CDigitViewEx* window = OpenOn<CDigitViewEx>("DIGITEX", sources);
    ASSERT_NE(window, nullptr);
    // Drawing the whole window first clears what opening it left to be drawn, so the next partial
    // drawing shows the effect of the event alone.
    window->grab();
    window->OnEvent(ValueOf(sources[2], 1, UPDATE_NON_SHOW).get());
    EXPECT_EQ(PartialReadouts(*window), std::vector<int>{2});
    // The mark of the changed readout serves one drawing; with no new event since, the next
    // partial drawing covers all four.
    EXPECT_EQ(PartialReadouts(*window), (std::vector<int>{0, 1, 2, 3}));
    // An event of a source that is not listed redraws them all.
    window->UpdateFromRecord(ValueOf(NewSource(Type("Other", VALUE_DBL)), 1).get());
    EXPECT_EQ(PartialReadouts(*window), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FieldWindows, TipsNameTheIndexElementOfTheLinesShown)
{
    const std::vector<CESrc*> sources = NewSources(Type("Depth", VALUE_DBL, 1), 27);
    CDigitViewEx* window = OpenOn<CDigitViewEx>("DIGITEX", sources);
    ASSERT_NE(window, nullptr);
    std::vector<int> ids = ToolIds(*window);
    // Sorted so that the checks depend on which ids exist and not on the order of the tools.
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(ids.size(), 25u);
    // A tip's id is the readout's index plus one, so the visible readouts 0 to 24 have the ids 1
    // to 25.
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 25);
    EXPECT_EQ(window->GetToolTips().GetTools().front().text,
              sources[0]->GetParent()->GetFullName(true, true, true, true));
    window->GetScrollBar().Scroll(SB_BOTTOM);
    ids = ToolIds(*window);
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(ids.size(), 25u);
    // At the bottom 27 readouts leave 2 as the first visible, so the ids run from 3 to 27: they
    // follow the source, not the place on screen.
    EXPECT_EQ(ids.front(), 3);
    EXPECT_EQ(ids.back(), 27);
}

TEST_F(FieldWindows, AChannelWithoutSourcesShowsThePlaceholderWithoutKeyOrTip)
{
    const struct
    {
        const char* key;
        const char* shown;
    } cases[] = {
        {"DIGITEX", "No Data Present"},
        {"VALUES", "No any data fields:  No any data fields"},
    };
    for (const auto& c : cases) {
        CFieldView* window = OpenOn<CFieldView>(c.key, {});
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetReadoutCount(), 1);
        // The placeholder counts as a readout but has no source behind it, so callers of GetKey
        // must expect null.
        EXPECT_EQ(window->GetKey(0), nullptr);
        EXPECT_TRUE(window->GetToolTips().GetTools().empty());
        EXPECT_EQ(PaintedLines(*window), std::vector<std::string>{c.shown}) << c.key;
        // A reset must not blank or mask the placeholder text.
        window->OnEvent(CommandEvent(RESET).get());
        EXPECT_EQ(PaintedLines(*window), std::vector<std::string>{c.shown}) << c.key;
    }
    // With only sources of other kinds the placeholder is keyed by the first of them.
    CESrc* text = NewSource(Type("Name", VALUE_STR));
    CDigitViewEx* digits = OpenOn<CDigitViewEx>("DIGITEX", {text});
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->GetKey(0), text);
    // Being keyed by a source, this placeholder does get a tip, unlike the one above.
    EXPECT_EQ(ToolIds(*digits), std::vector<int>{1});
}

TEST_F(FieldWindows, EveryTransducerKeyOpensTheDigitalWindow)
{
    // One source serves every key, so only the key differs between the rounds.
    CESrc* source = NewSource(Type("Angle", VALUE_DBL, 1));
    for (const char* key : {"DIGITEX", "XDRA", "XDRC", "XDRD", "XDRF", "XDRG", "XDRH", "XDRI", "XDRN", "XDRP",
                            "XDRR", "XDRT", "XDRU", "XDRV"}) {
        CDigitViewEx* window = OpenOn<CDigitViewEx>(key, {source});
        ASSERT_NE(window, nullptr) << key;
        EXPECT_EQ(window->GetReadoutCount(), 1) << key;
        window->GetChannel()->ShowWindow(false);
    }
}

TEST_F(FieldWindows, AStringsWindowScrolledDownIgnoresTheColumnsAboveUntilScrolledBack)
{
    CChannel* channel = TextFileChannel(30);
    ASSERT_NE(channel, nullptr);
    auto* window = ShowWindowOf<CStringViewEx>(channel, "STRINGS");
    ASSERT_NE(window, nullptr);
    // There is one readout for each column of the file, without any sources being given to the
    // channel.
    ASSERT_EQ(window->GetReadoutCount(), 30);
    EXPECT_TRUE(window->GetToolTips().GetTools().empty());
    // The strings window adds no room for its bar.
    EXPECT_EQ(window->GetPreferredSize().width() % 100, 0);
    window->GetScrollBar().Scroll(SB_BOTTOM);
    EXPECT_EQ(window->GetFirstVisible(), 5);
    // 30 columns with 25 in view allow first positions from 0 to 5. A page up from 5 stops at 0,
    // and a thumb position of 25 is held to 5.
    window->GetScrollBar().Scroll(SB_PAGEUP);
    EXPECT_EQ(window->GetFirstVisible(), 0);
    window->OnVScroll(SB_THUMBTRACK, 25);
    EXPECT_EQ(window->GetFirstVisible(), 5);
    window->OnEvent(ColumnValue(3, "lost").get());
    window->OnEvent(ColumnValue(27, "kept").get());
    EXPECT_EQ(PaintedLines(*window)[22], "c27:  kept");
    window->GetScrollBar().Scroll(SB_TOP);
    // Column 3 still has its initial text, so the value sent while it was above the view was
    // dropped, unlike in the digital window.
    EXPECT_EQ(PaintedLines(*window)[3], "c3:  MMM");
    window->OnEvent(ColumnValue(3, "taken").get());
    EXPECT_EQ(PaintedLines(*window)[3], "c3:  taken");
    // A reset blanks the columns shown.
    window->OnEvent(CommandEvent(RESET).get());
    // After a reset a column shows "_" and not the initial "MMM", so the two states can be told
    // apart.
    EXPECT_EQ(PaintedLines(*window)[3], "c3:  _");
    EXPECT_EQ(PaintedLines(*window)[24], "c24:  _");
}

TEST_F(FieldWindows, AStringsWindowOnAnotherChannelIsEmptyAndAsksForNoRoom)
{
    // This channel is not a text file and has no columns to list, so there are no readouts despite
    // its two sources.
    CStringViewEx* window = OpenOn<CStringViewEx>("STRINGS", NewSources(Type("Depth", VALUE_DBL), 2));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetReadoutCount(), 0);
    EXPECT_EQ(window->GetPreferredSize(), QSize(0, 0));
    // The strings window offers no sorting, so the menu has no such item at all, not even a grayed
    // one.
    EXPECT_TRUE(Item(*ContextMenu(*window), CFieldView::kSortNames) == nullptr);
}

} // namespace
