/*
 * Describes the menus as plain data and turns that data into Qt menus. One table gives each
 * command number its text; small builders combine the numbers into nested item lists, which are
 * built once and then shared. Filling walks such a list and adds a submenu, an action or a
 * separator for each item, with the actions taken from the command map, so the lists themselves
 * hold no Qt objects.
 */
#include "shell/frame/main_menu.h"

#include "shell/frame/command_map.h"

#include <QMenu>
#include <QMenuBar>
#include <map>

namespace {

// The single source of command texts for the item lists and CommandText. It holds more commands
// than the two lists place, 32771 for one, and CommandText answers for those too. The texts are
// read as Latin-1, and an ampersand marks the access key of the letter after it.
const std::map<int, const char*> kCommandTexts = {
    // VDB and configuration.
    {32788, "Import VDR data ..."},
    {32784, "Open VDB ..."},
    {32787, "Close VDB"},
    {32851, "Delete VDB ..."},
    {32844, "Export VDB ..."},
    {32971, "Save VDB configuration"},
    {32986, "Save VDB configuration As..."},
    {32980, "Export VDB configuration ..."},
    {32908, "Options ..."},
    {32992, "IDCMD_RECENTVDB1"},
    {57665, "E&xit"},
    // Playback.
    {32778, "Rewind"},
    {32774, "Back"},
    {32776, "Start"},
    {32779, "Stop"},
    {32777, "Forward"},
    {32782, "Fast/Slow mode"},
    {32781, "Normal mode"},
    {32853, "Step mode"},
    {32935, "Play to file ..."},
    {32957, "Export events as text ..."},
    {32959, "Export unsupported data as text ..."},
    {32794, "Set current playback time ..."},
    {32857, "Set visible time interval ..."},
    {32793, "Find ..."},
    {32859, "Playback mode options"},
    // View.
    {59426, "V&DB"},
    {59424, "&Playback"},
    {59427, "&Ruler"},
    {59425, "&View"},
    {59429, "&Graph window control"},
    {59440, "&Audio"},
    {59393, "&Status Bar"},
    {32809, "Shrink window"},
    {32810, "Grow window"},
    {32811, "Caption"},
    {32815, "Full Screen"},
    {32977, "S&plit"},
    {32976, "Pages..."},
    {32829, "Data windows..."},
    {32990, "VIEWCLASS1"},
    {32854, "Graph window..."},
    {32912, "System errors"},
    {32856, "Data sources"},
    {32922, "Shrink to fit"},
    {32923, "Enlarge to fit"},
    {32925, "Vdrexport.txt..."},
    {32997, "CONFIGFILE1"},
    {32918, "Second Screen"},
    {32771, "Toggle MyBar"},
    // Graph window control.
    {32878, "Legend..."},
    {32944, "Default mode"},
    {32941, "Measure mode"},
    {32943, "Zoom"},
    {32953, "Layers"},
    {32951, "Actual size"},
    {32949, "Vertical actual size"},
    {32952, "Graph window setup"},
    // Settings.
    {32966, "Create channel ..."},
    {32967, "Delete channel ..."},
    {32958, "Add channel from text file ..."},
    {32700, "Change message type ..."},
    {32701, "Undo change message type ..."},
    {32933, "Azipod channel..."},
    // Window and help.
    {57650, "&Cascade"},
    {57651, "&Tile"},
    {57670, "Help..."},
    {57664, "&About Zennorith"},
};

// A number missing from the table makes at() throw, so a new command needs its text there before a
// list may name it. The exception would come when that list is first asked for.
MenuItem Command(int id)
{
    return {id, kCommandTexts.at(id), {}};
}

// Number 0 and an empty popup together mark a separator, so 0 cannot serve as a command.
MenuItem Separator()
{
    return {};
}

// The items must not be empty: Fill knows a popup by its items and would add a separator instead.
// The text is kept as a bare pointer and has to live as long as the list, as a literal does.
MenuItem Popup(const char* text, std::vector<MenuItem> items)
{
    return {0, text, std::move(items)};
}

std::vector<MenuItem> BarToggles()
{
    return {Command(59426), Command(59424), Command(59427), Command(59425),
            Command(59429), Command(59440), Command(59393)};
}

// A template because QMenuBar and QMenu offer the same three adding calls without sharing a base
// class that has them. Nested popups go through FillMenu, which calls Fill again for the submenu,
// to any depth.
template <typename Target>
void Fill(Target* target, const std::vector<MenuItem>& items, CCommandMap& commands)
{
    for (const MenuItem& item : items) {
        // The popup is tested first, as it also carries number 0. "Recent VDB" with the item 32992
        // becomes a submenu holding one action.
        if (!item.popup.empty()) {
            FillMenu(target->addMenu(QString::fromLatin1(item.text)), item.popup, commands);
        } else if (item.id != 0) {
            target->addAction(commands.Action(item.id));
        } else {
            target->addSeparator();
        }
    }
}

} // namespace

const std::vector<MenuItem>& MainMenuItems()
{
    // Built on the first call; later calls return the same list, so the reference stays valid
    // until the program ends.
    static const std::vector<MenuItem> items = {
        Popup("&File",
              {Command(32788), Command(32784), Command(32787), Command(32851), Separator(), Command(32971),
               Command(32986), Command(32980), Command(32844), Separator(), Command(32908), Separator(),
               Popup("Recent VDB", {Command(32992)}), Separator(), Command(57665)}),
        Popup("&View", {Popup("Toolbars", BarToggles()),
                        Separator(),
                        Command(32809),
                        Command(32810),
                        Command(32811),
                        Command(32815),
                        Command(32977),
                        Separator(),
                        Command(32976),
                        Command(32829),
                        Popup("View class", {Command(32990)}),
                        Command(32854),
                        Command(32912),
                        Command(32856),
                        Separator(),
                        Command(32925),
                        Popup("Configuration files", {Command(32997)}),
                        Separator(),
                        Command(32922),
                        Command(32923),
                        Separator(),
                        Command(32918)}),
        Popup("&Playback",
              {Command(32778), Command(32774), Command(32776), Command(32779), Command(32777), Separator(),
               Command(32781), Command(32782), Command(32853), Separator(), Command(32794), Command(32857),
               Command(32793), Separator(), Command(32935), Command(32957), Command(32959)}),
        Popup("&Settings", {Command(32966), Command(32967), Command(32958), Separator(), Command(32700),
                            Command(32701), Separator(), Command(32933)}),
        Popup("&Window", {Command(57650), Command(57651)}),
        Popup("&Help", {Command(57670), Separator(), Command(57664)}),
    };
    return items;
}

const std::vector<MenuItem>& BarsMenuItems()
{
    // The lambda runs once, so the separator and 32829 are added to a fresh copy of the toggles
    // and the main menu's own Toolbars popup stays without them.
    static const std::vector<MenuItem> items = [] {
        std::vector<MenuItem> bars = BarToggles();
        bars.push_back(Separator());
        bars.push_back(Command(32829));
        return std::vector<MenuItem>{Popup("Toolbars", std::move(bars))};
    }();
    return items;
}

// Uses find, not at() as Command does, so an unknown number gives an empty string instead of an
// exception.
QString CommandText(int id)
{
    const auto it = kCommandTexts.find(id);
    return it == kCommandTexts.end() ? QString() : QString::fromLatin1(it->second);
}

void FillMenuBar(QMenuBar* bar, const std::vector<MenuItem>& items, CCommandMap& commands)
{
    Fill(bar, items, commands);
}

void FillMenu(QMenu* menu, const std::vector<MenuItem>& items, CCommandMap& commands)
{
    Fill(menu, items, commands);
}
