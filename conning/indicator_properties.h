#pragma once

#include "platform/colorref.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class IConningIndicator;

// The property records of the composite display's indicator kinds, as their layout blocks read and
// write them. Every field starts at the kind's default; resetting a record is assigning a new one.
// Bitmap fields hold the full path once a block is read (the reader joins the layout's name with the
// display's template folder); the writers write only the file name. Colours are Windows values
// (0x00BBGGRR).

// A font of the layout, and an entry of the display's font cache.
struct FONT_DATA
{
    static constexpr std::size_t kMaxFaceName = 31;

    int handle = 0;           // the display's font for this description, 0 for none; not in the layout
    std::int32_t height = 14; // points
    std::int32_t italic = 0;
    std::int32_t weight = 400;
    std::int32_t underline = 0;
    std::string faceName = "Arial"; // at most kMaxFaceName characters

    // The same description, whatever the handle.
    bool SameAs(const FONT_DATA& other) const
    {
        return height == other.height && italic == other.italic && weight == other.weight &&
               underline == other.underline && faceName == other.faceName;
    }
};

// The default alignment of the digital indicator and the text label, and its text-drawing flags.
inline constexpr const char* kDefaultAlignText = "DT_CENTER|DT_VCENTER";
inline constexpr int kDefaultAlignFlags = 5;

// The labels that show a bound indicator's event-type description and unit symbol: their names from
// the layout, and the text labels the display's link pass found for them (not owned).
struct LabelFields
{
    std::string nameLabelName;
    IConningIndicator* nameLabel = nullptr;
    std::string unitLabelName;
    IConningIndicator* unitLabel = nullptr;
};

struct DIGITAL_PROPERTIES : LabelFields
{
    std::int32_t border = 1;
    std::string bitmap;
    COLORREF backgroundColour = 0xFFFFFF;
    std::int32_t backgroundMode = 2; // 1 transparent, 2 opaque
    std::string digitFormat;         // empty: the event source's own format
    std::int32_t indentHorz = 0;
    std::int32_t indentVert = 0;
    std::string alignText = kDefaultAlignText;
    std::int32_t alignFlags = kDefaultAlignFlags;
    COLORREF digitColour = 0;
    FONT_DATA font;
};

struct BAR_PROPERTIES : LabelFields
{
    std::uint32_t style = 25; // BI_VERT | BI_DIALRIGHT | BI_BORDER
    std::string bitmap;
    COLORREF backgroundColour = 0xC0C0C0;
    std::int32_t backgroundMode = 2;
    std::int32_t barThick = 10;
    COLORREF barColourPlus = 0xFFFFFF;
    COLORREF barColourMinus = 0xFFFFFF;
    COLORREF barBorderColour = 0;
    std::string barBitmapPlus;
    std::string barBitmapMinus;
    std::string backgroundBarBitmap;
    COLORREF backgroundBarColour = 0x808080;
    std::int32_t scaleIndentation = 4;
    std::int32_t scaleMarkerLength = 6;
    std::int32_t scaleRangeMax = 100;
    std::int32_t scaleCenter = 0;
    std::int32_t scaleRangeMin = 0;
    std::int32_t scaleSteps = 5;
    COLORREF scaleColour = 0;
    FONT_DATA font;
};

struct ROTATE_PROPERTIES : LabelFields
{
    std::string ownerName;
    IConningIndicator* owner = nullptr; // set by the display's link pass; not owned
    std::int32_t border = 1;
    std::int32_t backgroundMode = 2;
    std::string bitmap;
    COLORREF backgroundColour = 0xFFFFFF;
    std::int32_t angleMax = 100;
    std::int32_t angleMin = 0;
    std::int32_t centreRotorX = 0;
    std::int32_t centreRotorY = 0;
    std::int32_t rotorPositionX = 0;
    std::int32_t rotorPositionY = 0;
    std::string rotorBitmap;
    std::int32_t rotorKeyRed = 255; // kept whole, as the layout gives them
    std::int32_t rotorKeyGreen = 255;
    std::int32_t rotorKeyBlue = 255;
    std::int32_t startValue = 0;
    std::int32_t scaleStyle = 1; // 0 none, 1 scale, 2 scale without numbers
    std::int32_t scaleRadius = 40;
    std::int32_t scaleMarkerLength = 5;
    std::int32_t scaleRangeMax = 100;
    std::int32_t scaleRangeMin = 0;
    std::int32_t scaleSteps = 8;
    std::int32_t scaleWidth = 1;
    COLORREF scaleColour = 0;
    FONT_DATA font;
};

struct PICTURE_PROPERTIES
{
    std::int32_t pictureType = 0; // the code of the type text, set when the label is made
    std::string typeText = "FRAME_COLOR";
    COLORREF colour = 0;
    std::string bitmap;
    std::int32_t edge = 9; // the code of the edge text, set when the label is made
    std::string edgeText = "EDGE_BUMP";
};

struct TEXT_PROPERTIES
{
    std::string text;
    std::int32_t border = 1;
    COLORREF backgroundColour = 0xFFFFFF;
    std::int32_t backgroundMode = 1;
    std::int32_t indentHorz = 0;
    std::int32_t indentVert = 0;
    std::string alignText = kDefaultAlignText;
    std::int32_t alignFlags = kDefaultAlignFlags;
    COLORREF colour = 0;
    FONT_DATA font;
};

struct GRAPH_PROPERTIES
{
    std::int32_t border = 1;
    std::string bitmap;
    COLORREF backgroundColour = 0xC0C0C0;
    std::int32_t backgroundMode = 2;
    std::int32_t timeScaleDirection = 1;
    std::string timeScaleUnit = "TS_SECONDS";
    std::int32_t horzMax = 0;
    std::int32_t horzMin = 60;
    std::int32_t horzSteps = 6;
    std::int32_t horzDigitStep = 2;
    std::int32_t horzAlign = 2;
    std::string horzUnit = "sec";
    std::int32_t vertMax = 0;
    std::int32_t vertMin = 100;
    std::int32_t vertSteps = 10;
    std::int32_t vertDigitStep = 2;
    std::int32_t vertAlign = 2;
    std::string vertUnit = "m";
    std::int32_t scaleMarkerLength = 4;
    COLORREF scaleColour = 0;
    FONT_DATA font;
    std::int32_t trendPenType = 1; // 1 line, 2 pile
    std::int32_t trendPenWidth = 1;
    COLORREF trendPenColour = 0;
    COLORREF trendDataColour = 0xFFFFFF;
    COLORREF trendBackgroundColour = 0x808080;
    std::int32_t timeoutData = 4; // seconds
};

struct TRACKBAR_PROPERTIES : LabelFields
{
    std::int32_t orientation = 0; // 0 horizontal
    std::int32_t border = 1;
    std::string bitmap;
    COLORREF backgroundColour = RGB(192, 192, 192);
    std::int32_t backgroundMode = 2;
    std::int32_t sliderIndentation = 10;
    std::int32_t sliderMaxPosition = 0;
    std::int32_t sliderMinPosition = 0;
    std::string sliderBitmap;
    std::int32_t sliderKeyRed = 255; // kept whole, as the layout gives them
    std::int32_t sliderKeyGreen = 255;
    std::int32_t sliderKeyBlue = 255;
    std::int32_t startValue = 0;
    std::int32_t scaleStyle = 1; // 0 none, 1 with numbers, 2 without
    std::int32_t scaleSide = 0;  // 0 left or top, 1 right or bottom
    std::int32_t scaleIndentation = 40;
    std::int32_t scaleMarkerLength = 5;
    std::int32_t scaleRangeMax = 100;
    std::int32_t scaleRangeMin = 0;
    std::int32_t scaleSteps = 8;
    std::int32_t scaleWidth = 1;
    COLORREF scaleColour = 0;
    FONT_DATA font;
};

struct ARCSCALE_PROPERTIES : LabelFields
{
    std::int32_t arcRadius = 500;
    std::int32_t arcThick = 30;
    std::int32_t border = 1;
    std::string bitmap;
    COLORREF arcColour = RGB(196, 196, 196);
    COLORREF backgroundColour = 0xFFFFFF;
    std::int32_t backgroundMode = 2;
    std::int32_t scaleMarkerLength = 8;
    std::int32_t scaleRangeMax = 360;
    std::int32_t scaleRangeMin = 0;
    std::int32_t scaleSteps = 360;
    std::int32_t scaleDigitSteps = 10;
    std::int32_t scaleWidth = 1;
    COLORREF scaleColour = 0;
    FONT_DATA font;
};

struct ARCBAR_PROPERTIES : LabelFields
{
    std::uint32_t style = 20; // ABI_BORDER | ABI_DIALTOP
    std::int32_t arcRadius = 500;
    std::string bitmap;
    COLORREF backgroundColour = 0xFFFFFF;
    std::int32_t backgroundMode = 2;
    std::int32_t barThick = 30;
    COLORREF barColourPlus = 0xFFFFFF;
    COLORREF barColourMinus = 0xFFFFFF;
    COLORREF barBorderColour = 0;
    COLORREF backgroundBarColour = RGB(128, 128, 128);
    std::int32_t scaleIndentation = 4;
    std::int32_t scaleMarkerLength = 6;
    std::int32_t scaleRangeMax = 100;
    std::int32_t scaleCenter = 0;
    std::int32_t scaleRangeMin = 0;
    std::int32_t scaleSteps = 5;
    COLORREF scaleColour = 0;
    FONT_DATA font;
};

// Any kind's record; a group has none.
using ConningRecord = std::variant<std::monostate, DIGITAL_PROPERTIES, BAR_PROPERTIES, ROTATE_PROPERTIES,
                                   PICTURE_PROPERTIES, TEXT_PROPERTIES, GRAPH_PROPERTIES, TRACKBAR_PROPERTIES,
                                   ARCSCALE_PROPERTIES, ARCBAR_PROPERTIES>;

// The kind bit whose record this is; 0 for none.
int KindOfRecord(const ConningRecord& record);
// A new record of the kind at its defaults; none for a kind without one (the group).
ConningRecord DefaultRecord(int kind);

// One event binding as a layout block names it.
struct EVENT_DATA
{
    std::string typeName;
    std::string indexText;
};

// What every indicator block gives besides its record: the name, the rectangle in the display
// (left, top, width, height) and the bindings (none for labels and groups).
struct ConningBlockHead
{
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::vector<EVENT_DATA> events;
};

// One indicator as its layout block reads: the kind bit, the head and the kind's record.
struct ConningBlock
{
    int kind = 0;
    ConningBlockHead head;
    ConningRecord record;
};

// The WINDOW INTERFACE block: the display's name and the vessel's numbers.
struct ConningWindowInterface
{
    std::string name;
    std::int32_t shafts = 0;
    std::int32_t rudders = 0;
    std::int32_t bowThrusters = 0;
    std::int32_t sternThrusters = 0;
};

// The WINDOW PROPERTIES block. The bitmap is a file name of the template folder, empty for none.
struct ConningWindowProperties
{
    std::string caption;
    COLORREF backgroundColour = 0xFFFFFF;
    std::string bitmap;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A GROUP INDICATOR block: its mode, the names of its AND and OR sections and the blocks of its
// members, each section in reading order.
struct ConningGroupBlock
{
    std::string name;
    std::int32_t groupMode = 0;
    std::string andName;
    std::string orName;
    std::vector<std::string> members[3]; // by GroupSection
};
