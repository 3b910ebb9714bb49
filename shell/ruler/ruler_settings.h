#pragma once

#include "platform/colorref.h"

#include <string>

class QCursor;

// The time ruler's colours and label font, shared by every ruler of the program. They change only
// in the settings profile: read at start-up, written back at shut-down.
struct RULER_SETTINGS
{
    COLORREF colorBackground = 0xFFFFFF;
    COLORREF colorTickMarkSmall = 0x404040;
    COLORREF colorTickMarkLarge = 0x000000;
    COLORREF colorText = 0xFF0000;
    COLORREF colorInvalid = 0xC0C0FF;
    COLORREF colorOutbound = 0x800000;
    COLORREF colorLine = 0x404040;
    int fontHeight = 20;
    std::string fontFaceName = "Arial";

    // Each value present in the section replaces the one held; a missing one keeps it.
    void Load(const std::string& section);
    // All nine values, in the order Load reads them.
    void Save(const std::string& section) const;
};

RULER_SETTINGS& GetRulerSettings();

// The label font's cell height on a ruler `clientHeight` pixels high.
int RulerFontHeight(int clientHeight);

// The ruler's three cursors: our own pictures, made by LoadRulerCursors and gone after
// DestroyRulerCursors.
enum class RulerCursor
{
    Normal,     // an arrow over "Ruler", hot spot (1, 1)
    MarkerDrag, // a short double arrow over "Drag", hot spot (9, 4)
    ScaleDrag,  // a wide double arrow over "Scale", hot spot (16, 8)
};
bool LoadRulerCursors();
bool DestroyRulerCursors();
// Null while the cursors are not loaded.
const QCursor* GetRulerCursor(RulerCursor which);
