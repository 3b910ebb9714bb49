/*
 * Checks the rules behind the channel property pages without opening a window. The flags of a
 * channel type decide which pages are shown, and the kind of the window decides which of them
 * opens first. Window settings are turned into page values and back, where only the pages shown
 * may write and a later page overrides an earlier one. The last tests cover how the pictures of
 * several switch sources are merged for display and set together.
 */
#include "core/channel_types.h"
#include "core/view_classes.h"
#include "dialogs/properties/channel_prop_values.h"
#include "dialogs/properties/prop_switch_view.h"
#include "events/src_settings.h"

#include <gtest/gtest.h>

namespace {

// Turns a list of pages into the set of flags the functions under test use. Pages not listed stay
// off, and None adds nothing, so an empty list gives an empty set.
ChannelPropPages Pages(std::initializer_list<ChannelPropPage> shown)
{
    ChannelPropPages pages;
    for (const ChannelPropPage page : shown) {
        // There is no default branch, so a compiler that warns about unhandled enumerators points
        // here when a page is added.
        switch (page) {
        case ChannelPropPage::Text:
            pages.text = true;
            break;
        case ChannelPropPage::Graph:
            pages.graph = true;
            break;
        case ChannelPropPage::Switch:
            pages.switchView = true;
            break;
        case ChannelPropPage::Digit:
            pages.digit = true;
            break;
        case ChannelPropPage::MultiGraph:
            pages.multiGraph = true;
            break;
        case ChannelPropPage::String:
            pages.string = true;
            break;
        case ChannelPropPage::Conning:
            pages.conning = true;
            break;
        case ChannelPropPage::Extra:
            pages.extra = true;
            break;
        case ChannelPropPage::None:
            break;
        }
    }
    return pages;
}

using P = ChannelPropPage;

TEST(ChannelPropPages, ChosenFromTheTypesWindowKinds)
{
    struct Case
    {
        // A mask: a type may allow several kinds of window, and each can bring its own page.
        int flags;
        bool strings;
        // Without it the conning flag brings no page.
        bool conningModule;
        bool extra;
        ChannelPropPages shown;
    };
    // Each row gives the flags and switches, then the pages expected. A picture window alone
    // brings none. The row 0xFF sets all the flags together and, as strings is false, gets the
    // digit page and not the string page.
    const Case cases[] = {
        {WINDOW_TEXT, false, true, false, Pages({P::Text})},
        {WINDOW_PICTURE, false, true, false, Pages({})},
        {WINDOW_VALUE, false, true, false, Pages({P::Digit})},
        // The strings view replaces the digit page, also beside another digit-kind view.
        {WINDOW_VALUE, true, true, false, Pages({P::String})},
        {WINDOW_SWITCH | WINDOW_VALUE, false, true, false, Pages({P::Switch, P::Digit})},
        {WINDOW_GRAPH | WINDOW_TEXT, false, true, false, Pages({P::Text, P::Graph})},
        {WINDOW_MULTI_GRAPH, false, true, false, Pages({P::MultiGraph})},
        {WINDOW_CONNING, false, true, false, Pages({P::Conning})},
        // No composite page without the module.
        {WINDOW_CONNING | WINDOW_TEXT, false, false, false, Pages({P::Text})},
        {WINDOW_MAP, false, true, true, Pages({P::Extra})},
        {0xFF, false, true, true,
         Pages({P::Text, P::Graph, P::Switch, P::Digit, P::MultiGraph, P::Conning, P::Extra})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseChannelPropPages(c.flags, c.strings, c.conningModule, c.extra), c.shown)
            << std::hex << c.flags << " strings " << c.strings;
    }
}

TEST(ChannelPropPages, StartPageFollowsTheWindowKind)
{
    // Leaves out the string page on purpose, as a value window would start there instead of on the
    // digit page.
    const ChannelPropPages all = Pages({P::Text, P::Graph, P::Switch, P::Digit, P::MultiGraph, P::Conning});
    struct Case
    {
        // A single kind here, not a mask of flags as in the test above.
        int viewKind;
        ChannelPropPages shown;
        ChannelPropPage start;
    };
    // A picture window has no page of its own and starts on the text page, but only where that
    // page is shown. A value window starts on the string page when that one is there.
    const Case cases[] = {
        {VIEW_KIND_CONNING, all, P::Conning},
        {VIEW_KIND_TEXT, all, P::Text},
        {VIEW_KIND_PICTURE, all, P::Text},
        {VIEW_KIND_SWITCH, all, P::Switch},
        {VIEW_KIND_GRAPH, all, P::Graph},
        {VIEW_KIND_VALUE, all, P::Digit},
        {VIEW_KIND_VALUE, Pages({P::String, P::Switch}), P::String},
        // A multi-trace graph and a map choose none; nor does a kind whose page is not shown.
        {VIEW_KIND_MULTI_GRAPH, all, P::None},
        {VIEW_KIND_MAP, all, P::None},
        {VIEW_KIND_PICTURE, Pages({P::Digit}), P::None},
        {VIEW_KIND_CONNING, Pages({P::Text}), P::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartChannelPropPage(c.viewKind, c.shown), c.start) << c.viewKind;
    }
}

// A window state in which neighbouring fields differ, so that a mix-up between two of them shows.
// The flags are the opposite of the defaults, so a value that was never copied shows too.
ViewSettings Stored()
{
    ViewSettings settings;
    settings.text = {350, RGB(1, 2, 3), RGB(4, 5, 6), 0, 2};
    settings.graph.low = -5.5;
    settings.graph.high = 7.25;
    settings.graph.bufferSize = 600;
    settings.graph.lineWidth = 3;
    settings.graph.fontIndex = 0;
    settings.graph.hatchStale = false;
    // The colours are simply 1 to 7, one for each field, which makes the order easy to compare.
    settings.graph.background = 1;
    settings.graph.grid = 2;
    settings.graph.label = 3;
    settings.graph.plotBackground = 4;
    settings.graph.trace = 5;
    settings.graph.stale = 6;
    settings.graph.fill = 7;
    settings.switchHideTitles = true;
    settings.digit = {RGB(10, 20, 30), RGB(40, 50, 60), 2, false};
    return settings;
}

TEST(ChannelPropValues, WindowStateToTheFields)
{
    const ChannelPropValues values = LoadChannelPropValues(Stored());
    EXPECT_EQ(values.text.bufferSize, 350);
    EXPECT_EQ(values.text.fontSize, 1); // stored 0-based, shown one higher
    EXPECT_EQ(values.text.background, RGB(1, 2, 3));
    EXPECT_EQ(values.text.text, RGB(4, 5, 6));
    EXPECT_EQ(values.text.fontIndex, 2);
    const GraphPageValues& g = values.graph;
    EXPECT_EQ(g.low, -5.5);
    EXPECT_EQ(g.high, 7.25);
    EXPECT_EQ(g.bufferSize, 600);
    EXPECT_EQ(g.lineWidth, 3);
    EXPECT_EQ(g.fontIndex, 0);
    EXPECT_EQ(g.hatchAbsent, 0);
    // The page uses other names than the settings: label is its text, plotBackground its
    // graphBackground, trace its data, stale its absent and fill its secondData.
    EXPECT_EQ((std::vector<COLORREF>{g.background, g.grid, g.text, g.graphBackground, g.data, g.absent,
                                     g.secondData}),
              (std::vector<COLORREF>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(values.switchView.showTitles, 0); // the box is the negation of the stored byte
    // One stored digit setting fills the fields of three pages, which is why their order matters
    // when they are stored again.
    for (const DigitPageValues* digit : {&values.switchView.digit, &values.digit, &values.string.digit}) {
        EXPECT_EQ(digit->bold, 0);
        EXPECT_EQ(digit->background, RGB(10, 20, 30));
        EXPECT_EQ(digit->text, RGB(40, 50, 60));
        EXPECT_EQ(digit->fontIndex, 2);
    }

    // The defaults give the other value of each flag: titles shown, bold on, hatching on. A font
    // size of 3 means that index 2 is stored.
    ViewSettings defaults;
    const ChannelPropValues fresh = LoadChannelPropValues(defaults);
    EXPECT_EQ(fresh.text.fontSize, 3);
    EXPECT_EQ(fresh.switchView.showTitles, 1);
    EXPECT_EQ(fresh.digit.bold, 1);
    EXPECT_EQ(fresh.graph.hatchAbsent, 1);
}

TEST(ChannelPropValues, FieldsBackToTheWindowState)
{
    // Starts from loaded values and changes some, so the fields not changed stay valid.
    ChannelPropValues values = LoadChannelPropValues(Stored());
    values.text.fontSize = 9;
    values.text.bufferSize = 10;
    values.graph.high = 100000;
    values.graph.secondData = RGB(9, 9, 9);
    values.graph.hatchAbsent = 1;
    values.switchView.showTitles = 1;
    // The three pages get different digit values, so the result tells which page wrote last. The
    // order here is bold, background, text, font, while the settings keep bold at the end.
    values.switchView.digit = {1, 111, 112, 0};
    values.digit = {0, 221, 222, 1};
    values.string.digit = {1, 331, 332, 2};

    ViewSettings settings = Stored();
    // The string page is not in the list, so its 331 and 332 must not appear in the result.
    StoreChannelPropValues(values, Pages({P::Text, P::Graph, P::Switch, P::Digit}), settings);
    // The shown size 9 goes back to index 8.
    EXPECT_EQ(settings.text.fontHeightIndex, 8);
    EXPECT_EQ(settings.text.maxLines, 10);
    EXPECT_EQ(settings.graph.high, 100000);
    EXPECT_EQ(settings.graph.fill, RGB(9, 9, 9));
    EXPECT_TRUE(settings.graph.hatchStale);
    EXPECT_FALSE(settings.switchHideTitles);
    // The switch and digit pages write the same settings: the digit page's, stored last, win.
    EXPECT_EQ(settings.digit, (DigitViewSettings{221, 222, 1, false}));

    struct Case
    {
        ChannelPropPages shown;
        DigitViewSettings digit;
    };
    // The string page is stored after both the switch and the digit page, so it wins wherever it
    // is shown. With the text page alone the stored digit settings stay.
    const Case lastWins[] = {
        {Pages({P::Switch}), {111, 112, 0, true}},
        {Pages({P::Switch, P::String}), {331, 332, 2, true}},
        {Pages({P::Digit, P::String}), {331, 332, 2, true}},
        {Pages({P::Text}), Stored().digit},
    };
    for (const Case& c : lastWins) {
        // A fresh copy for each row, so that one row's result cannot hide a missing write in the
        // next.
        ViewSettings stored = Stored();
        StoreChannelPropValues(values, c.shown, stored);
        EXPECT_EQ(stored.digit, c.digit);
    }

    // A page not shown leaves its settings alone; a load then store round trip changes nothing.
    ViewSettings untouched = Stored();
    // The values still carry the changed font size, buffer and titles box, so a page that wrote
    // without being shown would be noticed.
    StoreChannelPropValues(values, Pages({P::Digit}), untouched);
    EXPECT_EQ(untouched.text, Stored().text);
    EXPECT_EQ(untouched.graph, Stored().graph);
    EXPECT_TRUE(untouched.switchHideTitles);
    ViewSettings same = Stored();
    // With all three digit pages shown the order has no effect, as they were loaded from the same
    // setting.
    StoreChannelPropValues(LoadChannelPropValues(same),
                           Pages({P::Text, P::Graph, P::Switch, P::Digit, P::String}), same);
    EXPECT_EQ(same.text, Stored().text);
    EXPECT_EQ(same.graph, Stored().graph);
    EXPECT_EQ(same.digit, Stored().digit);
    EXPECT_TRUE(same.switchHideTitles);
}

TEST(SwitchPictures, AllItemsShowsWhatEverySourceShares)
{
    using Pictures = CPropSwitchView::Pictures;
    // The pictures for no data, state one and state zero. The second set differs from the first
    // only in no data, the third only in state zero.
    const CSwitchSettings a{3, 1, 2};
    const CSwitchSettings b{5, 1, 2};
    const CSwitchSettings c{3, 1, 4};
    struct Case
    {
        std::vector<const CSwitchSettings*> sources;
        Pictures merged;
    };
    // A position keeps its picture when the sources agree and becomes -1 when they differ: 3 and 5
    // give -1, 1 and 1 give 1. With no source there is nothing to show, so all three are -1.
    const Case cases[] = {
        {{}, {-1, -1, -1}},
        {{&a}, {3, 1, 2}},
        {{&a, &b}, {-1, 1, 2}},
        {{&a, &c}, {3, 1, -1}},
        // Mixed stays mixed even when a later source matches the first again.
        {{&a, &b, &a}, {-1, 1, 2}},
        {{&a, &b, &c}, {-1, 1, -1}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CPropSwitchView::MergePictures(k.sources), k.merged) << k.sources.size();
    }
}

TEST(SwitchPictures, AllItemsSetsOnlyTheChosenPositions)
{
    CSwitchSettings a{3, 1, 2};
    CSwitchSettings b{5, 6, 7};
    // -1 leaves a position alone, so only the no-data picture becomes 12 and each source keeps its
    // other two.
    CPropSwitchView::SetAllPictures({12, -1, -1}, {&a, &b});
    EXPECT_EQ((std::vector<int>{a.noDataPicture, a.stateOnePicture, a.stateZeroPicture}),
              (std::vector<int>{12, 1, 2}));
    EXPECT_EQ((std::vector<int>{b.noDataPicture, b.stateOnePicture, b.stateZeroPicture}),
              (std::vector<int>{12, 6, 7}));
    // Picture 0 is a real choice: only -1 means "leave alone", so a test for zero would lose it.
    CPropSwitchView::SetAllPictures({-1, 0, 20}, {&a, &b});
    EXPECT_EQ((std::vector<int>{b.noDataPicture, b.stateOnePicture, b.stateZeroPicture}),
              (std::vector<int>{12, 0, 20}));
    // With nothing chosen the source keeps 12, 0 and 20, which the two calls before had set.
    CPropSwitchView::SetAllPictures({-1, -1, -1}, {&a});
    EXPECT_EQ((std::vector<int>{a.noDataPicture, a.stateOnePicture, a.stateZeroPicture}),
              (std::vector<int>{12, 0, 20}));
}

} // namespace
