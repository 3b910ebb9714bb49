/*
 * Looks up desktop colour indices in a Qt palette and converts between COLORREF and QColor. A
 * lookup scans one constant table for the index, then asks the palette for the group and role
 * found there. The overloads without a palette end in the one that takes it. Nothing is cached, so
 * a changed palette shows at the next call.
 */
#include "shell/colors.h"

#include <QGuiApplication>

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF ToColorRef(const QColor& colour)
{
    // Alpha is not passed on: a half-transparent red becomes RGB(255, 0, 0).
    const QColor rgb = colour.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

namespace {

struct RoleEntry
{
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Entries are matched by index, so their order is free. Roles may repeat; only COLOR_GRAYTEXT
// reads the Disabled group.
constexpr RoleEntry kRoles[] = {
    {COLOR_ACTIVECAPTION, QPalette::Active, QPalette::Highlight},
    {COLOR_INACTIVECAPTION, QPalette::Active, QPalette::Dark},
    {COLOR_MENU, QPalette::Active, QPalette::Window},
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {COLOR_CAPTIONTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_INACTIVEBORDER, QPalette::Active, QPalette::Window},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text},
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    {COLOR_INACTIVECAPTIONTEXT, QPalette::Active, QPalette::Midlight},
    {COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light},
    {COLOR_3DDKSHADOW, QPalette::Active, QPalette::Shadow},
    {COLOR_3DLIGHT, QPalette::Active, QPalette::Midlight},
    {COLOR_INFOTEXT, QPalette::Active, QPalette::ToolTipText},
    {COLOR_INFOBK, QPalette::Active, QPalette::ToolTipBase},
};

const RoleEntry* FindRole(int index)
{
    for (const RoleEntry& entry : kRoles) {
        if (entry.index == index) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

QColor GetSysColor(int index, const QPalette& palette)
{
    const RoleEntry* entry = FindRole(index);
    // Index 6 has no entry, for example, and gives black, which callers can't tell from a black in
    // the palette.
    return entry ? palette.color(entry->group, entry->role) : QColor(Qt::black);
}

QColor GetSysColor(int index)
{
    // A widget with its own palette must pass it, as this reads the application's.
    return GetSysColor(index, QGuiApplication::palette());
}

COLORREF GetSysColorRef(int index)
{
    return ToColorRef(GetSysColor(index));
}
