#pragma once

#include <QString>
#include <vector>

class CCommandMap;
class QMenu;
class QMenuBar;

// One item of a menu: a command (id and text), a popup (text and items) or, with neither, a
// separator.
struct MenuItem
{
    int id = 0;
    const char* text = nullptr;
    std::vector<MenuItem> popup;
};

// The menu bar, popup by popup: &File, &View, &Playback, &Settings, &Window, &Help.
const std::vector<MenuItem>& MainMenuItems();
// Menu 160, the frame's context menu: the popup "Toolbars" with the bar toggles and "Data
// windows...".
const std::vector<MenuItem>& BarsMenuItems();

// The command's text in menus and tips; empty for an unknown command.
QString CommandText(int id);

// Appends the items to the menu bar or menu, each command as its action of `commands`.
void FillMenuBar(QMenuBar* bar, const std::vector<MenuItem>& items, CCommandMap& commands);
void FillMenu(QMenu* menu, const std::vector<MenuItem>& items, CCommandMap& commands);
