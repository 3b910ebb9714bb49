/*
 * Keeps one replaceable function pointer through which a window's line buffer is found.
 */
#include "channels/window_lines.h"

namespace {

WindowLinesLookup g_lookup = nullptr;

} // namespace

void SetWindowLinesLookup(WindowLinesLookup lookup)
{
    g_lookup = lookup;
}

CTextLineBuffer* GetWindowLines(QWidget* window)
{
    return g_lookup && window ? g_lookup(window) : nullptr;
}
