#pragma once

#include "core/view_settings.h"
#include "platform/colorref.h"

// The pages of the channel properties sheet, in the order of their tabs.
enum class ChannelPropPage : int
{
    Text,
    Graph,
    Switch,
    Digit,
    MultiGraph,
    String,
    Conning,
    Extra,
    None
};

// Which pages the sheet shows, one flag a page in tab order.
struct ChannelPropPages
{
    bool text = false;
    bool graph = false;
    bool switchView = false;
    bool digit = false;
    bool multiGraph = false;
    bool string = false;
    bool conning = false;
    bool extra = false;

    bool Shows(ChannelPropPage page) const;
    friend bool operator==(const ChannelPropPages&, const ChannelPropPages&) = default;
};

// The pages for a channel type's window-flag bits (WINDOW_*): the string page replaces the digit page
// when the type offers the strings view itself, and the composite page needs the "CONNING" module.
ChannelPropPages ChooseChannelPropPages(int windowFlags, bool stringsView, bool conningModule,
                                        bool extraPage);
// The page that opens for a window of the view kind (VIEW_KIND_*); None when the kind has no page
// or its page is not shown, so that the first page opens.
ChannelPropPage StartChannelPropPage(int viewKind, const ChannelPropPages& shown);

// The fields of the pages that edit window settings, with their values when a page is made.
struct TextPageValues
{
    int bufferSize = 0;
    int fontSize = 3; // shown one higher than stored: 1 to 9
    COLORREF background = 0xFFFFFF;
    COLORREF text = 0;
    int fontIndex = 0;
};

struct DigitPageValues
{
    int bold = 0;
    COLORREF background = 0xFFFFFF;
    COLORREF text = 0;
    int fontIndex = 0;
};

struct SwitchPageValues
{
    int showTitles = 0; // the negation of the stored "hide titles"
    DigitPageValues digit;
};

struct StringPageValues
{
    DigitPageValues digit;
    int maxStringSize = 0;
};

struct GraphPageValues
{
    int bufferSize = 100;
    int hatchAbsent = 0;
    double high = 0.0;
    double low = 0.0;
    int lineWidth = 0;
    int fontIndex = 0;
    // A channel's own colours until the window's are given.
    COLORREF background = GraphViewSettings{}.background;
    COLORREF text = GraphViewSettings{}.label;
    COLORREF grid = GraphViewSettings{}.grid;
    COLORREF graphBackground = GraphViewSettings{}.plotBackground;
    COLORREF data = GraphViewSettings{}.trace;
    COLORREF absent = GraphViewSettings{}.stale;
    COLORREF secondData = GraphViewSettings{}.fill;
};

// Every page's values as one window state gives them.
struct ChannelPropValues
{
    TextPageValues text;
    GraphPageValues graph;
    SwitchPageValues switchView;
    DigitPageValues digit;
    StringPageValues string;
};

ChannelPropValues LoadChannelPropValues(const ViewSettings& settings);
// Copies the shown pages back in the order text, graph, switch, digit, string: the switch, digit and
// string pages write the same settings, so the last of them shown wins.
void StoreChannelPropValues(const ChannelPropValues& values, const ChannelPropPages& shown,
                            ViewSettings& settings);
