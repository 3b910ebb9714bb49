#pragma once

#include <cstdint>
#include <string>

// The style and alignment texts of the conning layout: names joined with "|", each compared with a
// name over the name's own length, so a piece that begins with a name counts as that name.

// Styles of the bar indicators. DIALTOP and DIALLEFT share a bit, as do DIALBOTTOM and DIALRIGHT.
enum BarStyle : std::uint32_t
{
    BI_VERT = 1,
    BI_HORZ = 2,
    BI_DIALTOP = 4,
    BI_DIALLEFT = 4,
    BI_DIALBOTTOM = 8,
    BI_DIALRIGHT = 8,
    BI_BORDER = 16,
    BI_BIDIRECT = 32,
    BI_NOSCALE = 64,
    BI_NODIGITSCALE = 128
};

enum ArcBarStyle : std::uint32_t
{
    ABI_DIALTOP = 4,
    ABI_DIALBOTTOM = 8,
    ABI_BORDER = 16,
    ABI_NOSCALE = 32,
    ABI_NODIGITSCALE = 64
};

// The text-drawing flags of the alignments and of the kinds' text.
enum DrawTextFlag : int
{
    DT_LEFT = 0,
    DT_TOP = 0,
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4,
    DT_BOTTOM = 8,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100
};

// The flags of an alignment text; blanks are dropped and unknown pieces add nothing.
int ParseAlign(const std::string& text);

// The bits of a bar or arc-bar style text; false, with the bits untouched, when a piece names no
// style or the text has no piece at all.
bool ParseBarStyle(const std::string& text, std::uint32_t& bits);
bool ParseArcBarStyle(const std::string& text, std::uint32_t& bits);

// The style texts the layout writer writes. A style that names nothing is written as the look it
// draws: a vertical bar, an arc bar with its scale below.
std::string BarStyleText(std::uint32_t bits);
std::string ArcBarStyleText(std::uint32_t bits);
