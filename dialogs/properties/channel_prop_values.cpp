/*
 * Decides which pages the channel properties sheet shows and which one opens, and carries window
 * settings to the pages and back. The flags made by ChooseChannelPropPages are the kind that
 * StartChannelPropPage and StoreChannelPropValues take. Loading fills the values whether or not
 * their page is shown, while storing writes back only the shown pages.
 */
#include "dialogs/properties/channel_prop_values.h"

#include "core/channel_types.h"
#include "core/view_classes.h"

// None answers false, as does a value outside the enumeration, so a caller can pass a page on
// without testing it first.
bool ChannelPropPages::Shows(ChannelPropPage page) const
{
    switch (page) {
    case ChannelPropPage::Text:
        return text;
    case ChannelPropPage::Graph:
        return graph;
    case ChannelPropPage::Switch:
        return switchView;
    case ChannelPropPage::Digit:
        return digit;
    case ChannelPropPage::MultiGraph:
        return multiGraph;
    case ChannelPropPage::String:
        return string;
    case ChannelPropPage::Conning:
        return conning;
    case ChannelPropPage::Extra:
        return extra;
    case ChannelPropPage::None:
        break;
    }
    return false;
}

// The digit and string pages never appear together. WINDOW_TEXT | WINDOW_VALUE with stringsView
// gives text and string; without stringsView it gives text and digit. The string page depends on
// stringsView alone, not on WINDOW_VALUE.
ChannelPropPages ChooseChannelPropPages(int windowFlags, bool stringsView, bool conningModule, bool extraPage)
{
    ChannelPropPages pages;
    pages.text = (windowFlags & WINDOW_TEXT) != 0;
    pages.digit = (windowFlags & WINDOW_VALUE) != 0 && !stringsView;
    pages.graph = (windowFlags & WINDOW_GRAPH) != 0;
    pages.switchView = (windowFlags & WINDOW_SWITCH) != 0;
    pages.multiGraph = (windowFlags & WINDOW_MULTI_GRAPH) != 0;
    pages.string = stringsView;
    pages.conning = conningModule && (windowFlags & WINDOW_CONNING) != 0;
    pages.extra = extraPage;
    return pages;
}

// The test at the end drops a page that is not shown: VIEW_KIND_GRAPH with shown.graph false gives
// None. Pictures share the text page, and no view kind here leads to the multi-graph or extra
// page.
ChannelPropPage StartChannelPropPage(int viewKind, const ChannelPropPages& shown)
{
    ChannelPropPage page = ChannelPropPage::None;
    switch (viewKind) {
    case VIEW_KIND_CONNING:
        page = ChannelPropPage::Conning;
        break;
    case VIEW_KIND_PICTURE:
    case VIEW_KIND_TEXT:
        page = ChannelPropPage::Text;
        break;
    case VIEW_KIND_SWITCH:
        page = ChannelPropPage::Switch;
        break;
    case VIEW_KIND_GRAPH:
        page = ChannelPropPage::Graph;
        break;
    case VIEW_KIND_VALUE:
        page = shown.string ? ChannelPropPage::String : ChannelPropPage::Digit;
        break;
    default:
        break;
    }
    return shown.Shows(page) ? page : ChannelPropPage::None;
}

namespace {

DigitPageValues DigitValuesOf(const DigitViewSettings& digit)
{
    return {digit.bold ? 1 : 0, digit.background, digit.text, digit.fontFaceIndex};
}

// The reverse of DigitValuesOf; a field added to one has to be added to the other, or it is lost
// between loading and storing.
void StoreDigit(const DigitPageValues& values, DigitViewSettings& digit)
{
    digit.bold = values.bold != 0;
    digit.background = values.background;
    digit.text = values.text;
    digit.fontFaceIndex = values.fontIndex;
}

} // namespace

// The braces fill the page structures by position, so the values have to follow the field order in
// the header. Many neighbours share a type, and two colours swapped would still compile. The
// switch, digit and string pages all start from the same settings.digit, and string.maxStringSize
// keeps its default of 0.
ChannelPropValues LoadChannelPropValues(const ViewSettings& settings)
{
    ChannelPropValues values;
    const TextViewSettings& text = settings.text;
    values.text = {text.maxLines, text.fontHeightIndex + 1, text.background, text.text, text.fontFaceIndex};
    const GraphViewSettings& graph = settings.graph;
    values.graph = {graph.bufferSize, graph.hatchStale ? 1 : 0, graph.high,       graph.low,
                    graph.lineWidth,  graph.fontIndex,          graph.background, graph.label,
                    graph.grid,       graph.plotBackground,     graph.trace,      graph.stale,
                    graph.fill};
    values.switchView = {settings.switchHideTitles ? 0 : 1, DigitValuesOf(settings.digit)};
    values.digit = DigitValuesOf(settings.digit);
    values.string.digit = DigitValuesOf(settings.digit);
    return values;
}

// Undoes the conversions made on loading: a stored font height index of 2 is shown as 3 and
// returns as 2, and showTitles 0 becomes switchHideTitles true. Nothing is range-checked here, so
// the values have to be valid when they arrive.
void StoreChannelPropValues(const ChannelPropValues& values, const ChannelPropPages& shown,
                            ViewSettings& settings)
{
    if (shown.text) {
        TextViewSettings& text = settings.text;
        text.maxLines = values.text.bufferSize;
        text.fontHeightIndex = values.text.fontSize - 1;
        text.background = values.text.background;
        text.text = values.text.text;
        text.fontFaceIndex = values.text.fontIndex;
    }
    if (shown.graph) {
        const GraphPageValues& page = values.graph;
        GraphViewSettings& graph = settings.graph;
        graph.low = page.low;
        graph.high = page.high;
        graph.bufferSize = page.bufferSize;
        graph.lineWidth = page.lineWidth;
        graph.fontIndex = page.fontIndex;
        graph.hatchStale = page.hatchAbsent != 0;
        graph.background = page.background;
        graph.grid = page.grid;
        graph.label = page.text;
        graph.plotBackground = page.graphBackground;
        graph.trace = page.data;
        graph.stale = page.absent;
        graph.fill = page.secondData;
    }
    if (shown.switchView) {
        settings.switchHideTitles = values.switchView.showTitles == 0;
        StoreDigit(values.switchView.digit, settings.digit);
    }
    if (shown.digit) {
        StoreDigit(values.digit, settings.digit);
    }
    if (shown.string) {
        StoreDigit(values.string.digit, settings.digit);
    }
}
