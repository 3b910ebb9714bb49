/*
 * Builds the layout's text by appending to a string, so the order of the calls is the order of the
 * keys in the text. A block opens with its header line, goes on through the kind's keys and is
 * closed by End; small helpers write the runs of keys that several kinds have alike. The overload
 * for ConningRecord finds out which record is held and passes it to that record's writer. A group
 * takes its members as finished text and only shifts them to the right.
 */
#include "conning/layout_writer.h"

#include "conning/layout_paths.h"
#include "conning/layout_styles.h"
#include "core/text_utils.h"
#include "events/src_text.h"

#include <type_traits>

namespace {

// The banner brings its own line end, so the formats below put the next line's text directly after
// its %s.
constexpr const char* kBanner = "###############################################\r\n";

// A text as it stands between double quotes.
std::string Q(const std::string& text)
{
    return QuoteSafe(text);
}

std::string Rgb(COLORREF colour)
{
    // Red is the low byte of a COLORREF: 0x00FF8000 becomes "RGB(0,128,255)". The casts give %u
    // the unsigned value it reads.
    return StringFormat("RGB(%u,%u,%u)", unsigned(GetRValue(colour)), unsigned(GetGValue(colour)),
                        unsigned(GetBValue(colour)));
}

std::string Font(const FONT_DATA& font)
{
    // The string Q returns lives until the whole call has ended, so its c_str() stays valid that
    // long; the nested calls further down rely on the same rule. Height 10, italic 0, weight 700
    // and underline 0 give "10, 0, 700, 0," and then the quoted face.
    return StringFormat("%d, %d, %d, %d, \"%s\"", font.height, font.italic, font.weight, font.underline,
                        Q(font.faceName).c_str());
}

std::string Bitmap(const std::string& path)
{
    // The folder is cut off before quoting, so "pics/a.bmp" is written as "a.bmp"; TemplatePath
    // can join such a name with a template folder again.
    return Q(BitmapFileName(path));
}

// "#", the header line, and the EVENTS block up to its bindings; the body closes it.
void Head(std::string& out, const char* title, const ConningBlockHead& head)
{
    AppendFormat(out, "#\r\n%s (\"%s\") = {\r\n  EVENTS = {\r\n", title, Q(head.name).c_str());
    // Without events the block is still written, with nothing between its braces.
    for (const EVENT_DATA& event : head.events) {
        AppendFormat(out, "    TYPE = \"%s\" , INDEX = \"%s\"\r\n", Q(event.typeName).c_str(),
                     Q(event.indexText).c_str());
    }
    // This closes EVENTS only. The brace opened by the title line stays open for the kind's keys,
    // so each writer that calls Head must also reach End.
    out += "  }\r\n";
}

void Coordinate(std::string& out, const ConningBlockHead& head)
{
    // The position is printed signed, so a block left of or above the origin keeps its minus,
    // while the size is printed unsigned. The words after "//" belong to the written text here and
    // in the formats below, so editing them changes the layouts.
    AppendFormat(out, "  COORDINATE = %d,%d,%u,%u  // x, y, cx, cy\r\n", head.x, head.y, unsigned(head.cx),
                 unsigned(head.cy));
}

void Labels(std::string& out, const LabelFields& labels)
{
    // Both lines are written even for empty names, which then show as two quotes with nothing
    // between them.
    AppendFormat(out, "  NAME TEXT LABEL = \"%s\"  // name of TEXT LABEL\r\n",
                 Q(labels.nameLabelName).c_str());
    AppendFormat(out, "  UNIT TEXT LABEL = \"%s\"  // name of TEXT LABEL\r\n",
                 Q(labels.unitLabelName).c_str());
}

void ScaleFont(std::string& out, const FONT_DATA& font)
{
    AppendFormat(out, "  SCALE FONT = %s  // Height_pt,IsItalic,Weight,IsUnderline,\"FaceName\"\r\n",
                 Font(font).c_str());
}

void BackgroundMode(std::string& out, std::int32_t mode)
{
    AppendFormat(out, "  INDICATOR BKGR MODE = %u  // 1 - TRANSPARENT; 2 - OPAQUE\r\n", unsigned(mode));
}

void End(std::string& out)
{
    // The second line end makes the empty line between blocks, the one Indented drops again inside
    // a group.
    out += "}\r\n\r\n";
}

// Every line of a member's block four blanks further in; its empty lines are dropped. Its lines end in
// CR LF: a lone LF lies inside a quoted text, which is written as it was read.
std::string Indented(const std::string& block)
{
    std::string out;
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find("\r\n", start);
        // Moving end past the CR LF makes start advance on each turn, so the loop ends. A last
        // line without CR LF runs to the end of the block and is kept.
        end = end == std::string::npos ? block.size() : end + 2;
        const std::string line = block.substr(start, end - start);
        // "A = {\r\n}\r\n\r\n" is cut into three lines; the third is a bare CR LF and is left out,
        // the other two get their four blanks.
        if (line != "\r\n") {
            out += "    " + line;
        }
        start = end;
    }
    return out;
}

// Keys several kinds write alike, from the fields their records share.
void IndicatorBorder(std::string& out, std::int32_t border)
{
    AppendFormat(out, "  INDICATOR BORDER = %u\r\n", unsigned(border));
}

template <typename Record> void BitmapThenColour(std::string& out, const Record& r)
{
    // The same two keys as in ColourThenBitmap, the other way round. The helper a kind calls
    // decides which of the two comes first in its block, so the helpers can't be swapped without
    // changing the text.
    AppendFormat(out, "  INDICATOR BKGR BITMAP = \"%s\"\r\n  INDICATOR BKGR COLOR = %s\r\n",
                 Bitmap(r.bitmap).c_str(), Rgb(r.backgroundColour).c_str());
}

template <typename Record> void ColourThenBitmap(std::string& out, const Record& r)
{
    AppendFormat(out, "  INDICATOR BKGR COLOR = %s\r\n  INDICATOR BKGR BITMAP = \"%s\"\r\n",
                 Rgb(r.backgroundColour).c_str(), Bitmap(r.bitmap).c_str());
}

template <typename Record> void MarkerAndRange(std::string& out, const Record& r)
{
    // This works for a record of whatever type that has these three fields; a missing one stops
    // the compiler. The maximum is written before the minimum.
    AppendFormat(out, "  SCALE MARKER LENGTH = %d  // in pixels\r\n", r.scaleMarkerLength);
    AppendFormat(out, "  SCALE RANGE MAX = %d\r\n  SCALE RANGE MIN = %d\r\n", r.scaleRangeMax,
                 r.scaleRangeMin);
}

// SCALE STEPS, WIDTH, COLOR and FONT.
template <typename Record> void StepsToFont(std::string& out, const Record& r)
{
    AppendFormat(out, "  SCALE STEPS = %u\r\n  SCALE WIDTH = %u\r\n  SCALE COLOR = %s\r\n",
                 unsigned(r.scaleSteps), unsigned(r.scaleWidth), Rgb(r.scaleColour).c_str());
    // The font closes the run, so a caller that puts MarkerAndRange directly before this helper
    // gets the scale keys from marker length to font without a gap.
    ScaleFont(out, r.font);
}

template <typename Record> void BarColours(std::string& out, const Record& r)
{
    // Shared by the bar and the arc bar. BKGR BAR COLOR is left to the callers, because the bar
    // writes three bitmap keys before it and the arc bar has none of them.
    AppendFormat(out, "  BAR THICK = %u\r\n  BAR COLOR PLUS = %s\r\n", unsigned(r.barThick),
                 Rgb(r.barColourPlus).c_str());
    AppendFormat(out, "  BAR COLOR MINUS = %s\r\n  BAR BORDER COLOR = %s\r\n", Rgb(r.barColourMinus).c_str(),
                 Rgb(r.barBorderColour).c_str());
}

// The scale of the bars and the arc bar, from SCALE INDENTATION to SCALE FONT.
template <typename Record> void CentredScale(std::string& out, const Record& r)
{
    AppendFormat(out, "  // scale atributes\r\n  SCALE INDENTATION = %d  // in pixels\r\n",
                 r.scaleIndentation);
    AppendFormat(out, "  SCALE MARKER LENGTH = %d  // in pixels\r\n", r.scaleMarkerLength);
    // SCALE CENTER stands between the maximum and the minimum, and no SCALE WIDTH follows the
    // steps, so neither MarkerAndRange nor StepsToFont can write this scale.
    AppendFormat(out, "  SCALE RANGE MAX = %d\r\n  SCALE CENTER = %d  // only for Bidirectional bar\r\n",
                 r.scaleRangeMax, r.scaleCenter);
    AppendFormat(out, "  SCALE RANGE MIN = %d\r\n  SCALE STEPS = %u\r\n  SCALE COLOR = %s\r\n",
                 r.scaleRangeMin, unsigned(r.scaleSteps), Rgb(r.scaleColour).c_str());
    ScaleFont(out, r.font);
}

// A comment line, the label keys and the block's end.
void LabelsAndEnd(std::string& out, const char* comment, const LabelFields& labels)
{
    // The comment is added as it stands, not used as a format, so it must bring its own leading
    // blanks and CR LF.
    out += comment;
    Labels(out, labels);
    End(out);
}

} // namespace

std::string LayoutHeadText(const ConningWindowInterface& window, const ConningWindowProperties& properties)
{
    std::string out = "VERSION 1\r\n";
    // A section title stands between two banner lines, which is why kBanner is passed twice in
    // this call and in the two like it below.
    AppendFormat(out, "\r\n%s# Window Interface\r\n%sWINDOW INTERFACE = {\r\n", kBanner, kBanner);
    AppendFormat(out, "  NAME = \"%s\"\r\n  SHAFTS NUMBER = %d\r\n  RUDDERS NUMBER = %d\r\n",
                 Q(window.name).c_str(), window.shafts, window.rudders);
    // These two lines begin with a tab where the ones above have blanks. ReadVesselDescription
    // trims the left of a line before it compares keys, so the difference doesn't matter there.
    AppendFormat(out, "\tBOWTHRUST NUMBER = %d\r\n\tSTERNTHRUST NUMBER = %d\r\n}\r\n", window.bowThrusters,
                 window.sternThrusters);
    AppendFormat(out, "\r\n%s# General Window Properties\r\n%sWINDOW PROPERTIES = {\r\n", kBanner, kBanner);
    AppendFormat(
        out, "  CAPTION = \"%s\"\r\n  SIZE = %d,%d\r\n  BKGR COLOR = %s\r\n  BKGR BITMAP = \"%s\"\r\n}\r\n",
        Q(properties.caption).c_str(), properties.width, properties.height,
        Rgb(properties.backgroundColour).c_str(), Bitmap(properties.bitmap).c_str());
    // No brace is opened after this banner, so the blocks that follow stand at the top level of
    // the text.
    AppendFormat(out, "\r\n%s# INDICATORS\r\n%s", kBanner, kBanner);
    return out;
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ARCSCALE_PROPERTIES& r)
{
    Head(out, "ARCSCALE INDICATOR", head);
    Coordinate(out, head);
    AppendFormat(out, "  ARC RADIUS = %d\r\n  ARC THICK = %d\r\n  // indicator's atributes\r\n", r.arcRadius,
                 r.arcThick);
    IndicatorBorder(out, r.border);
    BackgroundMode(out, r.backgroundMode);
    AppendFormat(out, "  INDICATOR COLOR = %s\r\n", Rgb(r.arcColour).c_str());
    ColourThenBitmap(out, r);
    out += "  // scale atributes\r\n";
    MarkerAndRange(out, r);
    // SCALE DIGITS STEPS comes between the steps and the width, so this kind can't use StepsToFont
    // and writes the run up to the font itself.
    AppendFormat(out, "  SCALE STEPS = %u\r\n  SCALE DIGITS STEPS = %u\r\n", unsigned(r.scaleSteps),
                 unsigned(r.scaleDigitSteps));
    AppendFormat(out, "  SCALE WIDTH = %u\r\n  SCALE COLOR = %s\r\n", unsigned(r.scaleWidth),
                 Rgb(r.scaleColour).c_str());
    ScaleFont(out, r.font);
    LabelsAndEnd(out, "  // text atributes\r\n", r);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ARCBAR_PROPERTIES& r)
{
    Head(out, "ARCBAR INDICATOR", head);
    Coordinate(out, head);
    AppendFormat(out, "  ARC RADIUS = %d\r\n", r.arcRadius);
    out += "  // indicator's style:\r\n  // ABI_DIALTOP, ABI_DIALBOTTOM,\r\n"
           "  // ABI_BORDER, ABI_NOSCALE, ABI_NODIGITSCALE\r\n";
    // The style is rebuilt from its bits, so the names come out in ArcBarStyleText's order: 8 | 16
    // gives "ABI_BORDER|ABI_DIALBOTTOM", however the text that was read had them arranged.
    AppendFormat(out, "  INDICATOR STYLE = \"%s\"\r\n  // indicator's BkGr atributes\r\n",
                 ArcBarStyleText(r.style).c_str());
    BackgroundMode(out, r.backgroundMode);
    ColourThenBitmap(out, r);
    out += "  // bar atributes\r\n";
    BarColours(out, r);
    AppendFormat(out, "  BKGR BAR COLOR = %s\r\n", Rgb(r.backgroundBarColour).c_str());
    CentredScale(out, r);
    LabelsAndEnd(out, "  // text atributes\r\n", r);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const TRACKBAR_PROPERTIES& r)
{
    Head(out, "TRACKBAR INDICATOR", head);
    Coordinate(out, head);
    // Here INDICATOR STYLE is a plain number, while the bar and the arc bar write joined names
    // under the same key.
    AppendFormat(out, "  // indicator's atributes\r\n  INDICATOR STYLE = %u  // 0-Horz / 1-Vert\r\n",
                 unsigned(r.orientation));
    IndicatorBorder(out, r.border);
    BackgroundMode(out, r.backgroundMode);
    BitmapThenColour(out, r);
    AppendFormat(out, "  // slider atributes\r\n  SLIDER INDENTATION = %d\r\n", r.sliderIndentation);
    AppendFormat(out, "  SLIDER MAX POSITION = %d\r\n  SLIDER MIN POSITION = %d\r\n", r.sliderMaxPosition,
                 r.sliderMinPosition);
    // The slider's key colour is held as three separate fields, not as a COLORREF, so it is
    // formatted here in the same form that Rgb gives.
    AppendFormat(out, "  SLIDER BITMAP = \"%s\"\r\n  SLIDER BKGR = RGB(%u,%u,%u)\r\n",
                 Bitmap(r.sliderBitmap).c_str(), unsigned(r.sliderKeyRed), unsigned(r.sliderKeyGreen),
                 unsigned(r.sliderKeyBlue));
    AppendFormat(out, "  START VALUE = %d\r\n  // scale atributes\r\n", r.startValue);
    AppendFormat(out, "  SCALE STYLE = %u  // 0-No Scale / 1-Yes Scale / 2-No Scale Digits\r\n",
                 unsigned(r.scaleStyle));
    AppendFormat(out, "  SCALE ALIGN= %u  // 0-LEFT/TOP / 1-RIGHT/BOTTOM\r\n", unsigned(r.scaleSide));
    AppendFormat(out, "  SCALE INDENTATION = %d  // in pixels\r\n", r.scaleIndentation);
    MarkerAndRange(out, r);
    StepsToFont(out, r);
    LabelsAndEnd(out, "  // text atributes\r\n", r);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const DIGITAL_PROPERTIES& r)
{
    Head(out, "DIGITAL INDICATOR", head);
    Coordinate(out, head);
    out += "  // indicator's style\r\n";
    IndicatorBorder(out, r.border);
    BackgroundMode(out, r.backgroundMode);
    BitmapThenColour(out, r);
    // The digit format is an argument and not part of the format string, so a percent sign in it,
    // as in "%5.1f", is written unchanged.
    AppendFormat(out, "  // digit atributes\r\n  DIGIT FORMAT = \"%s\"\r\n", Q(r.digitFormat).c_str());
    AppendFormat(out, "  DIGIT INDENTATION HORZ = %d  // in pixels\r\n", r.indentHorz);
    AppendFormat(out, "  DIGIT INDENTATION VERT = %d  // in pixels\r\n", r.indentVert);
    // The alignment is written from its own text. ParseAlign's flags couldn't give it back, since
    // DT_LEFT and DT_TOP are both 0 and leave no trace in them.
    AppendFormat(out,
                 "  DIGIT ALIGN = \"%s\"  // DT_LEFT,DT_CENTER,DT_RIGHT, DT_TOP,DT_VCENTER,DT_BOTTOM\r\n",
                 Q(r.alignText).c_str());
    AppendFormat(out, "  DIGIT COLOR = %s\r\n", Rgb(r.digitColour).c_str());
    AppendFormat(out, "  DIGIT FONT = %s  // Height_pt,IsItalic,Weight,IsUnderline,\"FaceName\"\r\n",
                 Font(r.font).c_str());
    LabelsAndEnd(out, "  //\r\n", r);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const BAR_PROPERTIES& r)
{
    Head(out, "BAR INDICATOR", head);
    Coordinate(out, head);
    out += "  // indicator's style:\r\n"
           "  // BI_VERT,BI_HORZ,BI_DIALTOP,BI_DIALBOTTOM,BI_DIALLEFT,BI_DIALRIGHT,\r\n"
           "  // BI_BORDER, BI_BIDIRECT, BI_NOSCALE, BI_NODIGITSCALE\r\n";
    // BarStyleText gives at least one name even for style 0, so the text written here is one that
    // ParseBarStyle accepts.
    AppendFormat(out, "  INDICATOR STYLE = \"%s\"\r\n  // indicator's BkGr atributes\r\n",
                 BarStyleText(r.style).c_str());
    BackgroundMode(out, r.backgroundMode);
    BitmapThenColour(out, r);
    out += "  // bar atributes\r\n";
    BarColours(out, r);
    AppendFormat(out, "  BAR BITMAP PLUS = \"%s\"\r\n  BAR BITMAP MINUS = \"%s\"\r\n",
                 Bitmap(r.barBitmapPlus).c_str(), Bitmap(r.barBitmapMinus).c_str());
    AppendFormat(out, "  BKGR BAR BITMAP = \"%s\"\r\n  BKGR BAR COLOR = %s\r\n",
                 Bitmap(r.backgroundBarBitmap).c_str(), Rgb(r.backgroundBarColour).c_str());
    CentredScale(out, r);
    LabelsAndEnd(out, "  // text atributes\r\n", r);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ROTATE_PROPERTIES& r)
{
    Head(out, "ROTATE INDICATOR", head);
    // The owner's name goes between the events and the coordinates, so Head and Coordinate have to
    // stay two separate calls.
    AppendFormat(out, "  OWNER INDICATOR = \"%s\"\r\n", Q(r.ownerName).c_str());
    Coordinate(out, head);
    out += "  // indicator's atributes\r\n";
    IndicatorBorder(out, r.border);
    BackgroundMode(out, r.backgroundMode);
    BitmapThenColour(out, r);
    AppendFormat(out, "  // rotate atributes\r\n  ANGLE MAX = %d  // in degrees\r\n", r.angleMax);
    AppendFormat(out, "  ANGLE MIN = %d  // in degrees\r\n", r.angleMin);
    // Both pairs have x before y: a centre of 20 and 30 is written as "20,30".
    AppendFormat(out, "  CENTER ROTOR = %d,%d  // x,y\r\n  ROTOR POSITION = %d,%d  // x,y\r\n",
                 r.centreRotorX, r.centreRotorY, r.rotorPositionX, r.rotorPositionY);
    AppendFormat(out, "  ROTOR BITMAP = \"%s\"\r\n  ROTOR BKGR = RGB(%u,%u,%u)\r\n",
                 Bitmap(r.rotorBitmap).c_str(), unsigned(r.rotorKeyRed), unsigned(r.rotorKeyGreen),
                 unsigned(r.rotorKeyBlue));
    AppendFormat(out, "  START VALUE = %d\r\n  // scale atributes\r\n", r.startValue);
    AppendFormat(out, "  SCALE STYLE = %u  // 0-No Scale / 1-Yes Scale / 2-No Scale Digits\r\n",
                 unsigned(r.scaleStyle));
    AppendFormat(out, "  SCALE RADIUS = %d  // in pixels\r\n", r.scaleRadius);
    // Marker, range, steps and font are the same run as in the track bar; a change to either
    // helper changes both kinds.
    MarkerAndRange(out, r);
    StepsToFont(out, r);
    LabelsAndEnd(out, "  //\r\n", r);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const GRAPH_PROPERTIES& r)
{
    Head(out, "GRAPH INDICATOR", head);
    Coordinate(out, head);
    out += "  // indicator's style\r\n";
    IndicatorBorder(out, r.border);
    BackgroundMode(out, r.backgroundMode);
    BitmapThenColour(out, r);
    out += "  // scale atributes\r\n  // TS_SECONDS,TS_MINUTES,TS_HOURS,TS_DAYS,TS_WEEKS\r\n";
    // The direction and the unit share one key, the number first and the unit in quotes after it.
    AppendFormat(out, "  TIME SCALE = %d,\"%s\"  // 1-HORZ/2-VERT\r\n", r.timeScaleDirection,
                 Q(r.timeScaleUnit).c_str());
    // Six values share this key and are told apart by their place alone, so the arguments must
    // keep the order of the format. 60, 0, 6, 2, 2 and "s" give SCALE HORZ = 60,0,6,2,2,"s", with
    // the maximum first.
    AppendFormat(
        out,
        "  SCALE HORZ = %d,%d,%u,%u,%u,\"%s\"  //Max, Min, Step, DgtStep, Align:1-TOP/2-BOTTOM, unit\r\n",
        r.horzMax, r.horzMin, unsigned(r.horzSteps), unsigned(r.horzDigitStep), unsigned(r.horzAlign),
        Q(r.horzUnit).c_str());
    AppendFormat(
        out,
        "  SCALE VERT = %d,%d,%u,%u,%u,\"%s\"  //Max, Min, Step, DgtStep, Align:1-LEFT/2-RIGHT, unit\r\n",
        r.vertMax, r.vertMin, unsigned(r.vertSteps), unsigned(r.vertDigitStep), unsigned(r.vertAlign),
        Q(r.vertUnit).c_str());
    // Range and steps already stand in the two axis lines, so the marker length is written alone;
    // MarkerAndRange would add range keys that this kind doesn't have.
    AppendFormat(out, "  SCALE MARKER LENGTH = %d  // in pixels\r\n  SCALE COLOR = %s\r\n",
                 r.scaleMarkerLength, Rgb(r.scaleColour).c_str());
    ScaleFont(out, r.font);
    AppendFormat(
        out,
        "  // trend atributes\r\n  TREND PEN TYPE = %u,%u,%s  // 1-Line/2-Pile, pen width, pen color\r\n",
        unsigned(r.trendPenType), unsigned(r.trendPenWidth), Rgb(r.trendPenColour).c_str());
    AppendFormat(out, "  TREND DATA COLOR = %s\r\n  TREND BKGR COLOR = %s\r\n",
                 Rgb(r.trendDataColour).c_str(), Rgb(r.trendBackgroundColour).c_str());
    AppendFormat(out, "  TIMEOUT DATA = %d  // in sec\r\n", r.timeoutData);
    // A graph writes no label keys, so it calls End directly instead of LabelsAndEnd.
    End(out);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const TEXT_PROPERTIES& r)
{
    // The header is written here because Head would add an EVENTS block; events in the block head
    // are ignored for this kind.
    AppendFormat(out, "#\r\nTEXT LABEL (\"%s\") = {\r\n", Q(head.name).c_str());
    Coordinate(out, head);
    AppendFormat(out, "  TEXT = \"%s\"\r\n  INDICATOR BORDER = %u\r\n", Q(r.text).c_str(),
                 unsigned(r.border));
    // The key lacks the word INDICATOR that BackgroundMode would put before it, so that helper
    // doesn't fit here.
    AppendFormat(out, "  BKGR MODE = %u  // 1 - TRANSPARENT; 2 - OPAQUE\r\n", unsigned(r.backgroundMode));
    AppendFormat(out, "  INDICATOR BKGR COLOR = %s\r\n  // text atributes\r\n",
                 Rgb(r.backgroundColour).c_str());
    AppendFormat(
        out, "  NAME INDENTATION HORZ = %d  // in pixels\r\n  NAME INDENTATION VERT = %d  // in pixels\r\n",
        r.indentHorz, r.indentVert);
    AppendFormat(out, "  NAME ALIGN = \"%s\"  // DT_LEFT,DT_CENTER,DT_RIGHT, DT_TOP,DT_VCENTER,DT_BOTTOM\r\n",
                 Q(r.alignText).c_str());
    AppendFormat(out, "  NAME COLOR = %s\r\n", Rgb(r.colour).c_str());
    AppendFormat(out, "  NAME FONT = %s  // Height_pt,IsItalic,Weight,IsUnderline,\"FaceName\"\r\n",
                 Font(r.font).c_str());
    End(out);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const PICTURE_PROPERTIES& r)
{
    AppendFormat(out, "#\r\nPICTURE LABEL (\"%s\") = {\r\n", Q(head.name).c_str());
    Coordinate(out, head);
    out += "  // picture type: INDICATOR_BITMAP,CLIP_BITMAP,STRETCH_BITMAP\r\n"
           "  //  RECTANGLE_COLOR,FRAME_COLOR,FRAME_ETCHED\r\n";
    // Type and edge are written from the texts in the record without a check against the names
    // listed in the comments, so an unknown name is written too.
    AppendFormat(out, "  PICTURE TYPE = \"%s\"\r\n  COLOR = %s\r\n", Q(r.typeText).c_str(),
                 Rgb(r.colour).c_str());
    // The bitmap key is written whatever the picture type is; a picture without a bitmap gets an
    // empty pair of quotes.
    AppendFormat(out, "  PICTURE BITMAP = \"%s\"\r\n", Bitmap(r.bitmap).c_str());
    AppendFormat(out, "  PICTURE ETCHED = \"%s\"  //EDGE_BUMP,EDGE_ETCHED,EDGE_RAISED,EDGE_SUNKEN\r\n",
                 Q(r.edgeText).c_str());
    End(out);
}

void WriteLayoutBlock(std::string& out, const ConningBlockHead& head, const ConningRecord& record)
{
    std::visit(
        [&](const auto& r) {
            // The empty state must be kept out. A std::monostate converts to ConningRecord, so the
            // call below would pick this same overload again and never end. For the same reason a
            // record type added to the variant needs its own WriteLayoutBlock.
            if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, std::monostate>) {
                WriteLayoutBlock(out, head, r);
            }
        },
        record);
}

void WriteGroupBlock(std::string& out, const ConningGroupBlock& group)
{
    AppendFormat(out, "#\r\nGROUP INDICATOR (\"%s\") = {\r\n", Q(group.name).c_str());
    // A mode other than 0 is written as 1, so 2 and -1 both come out as 1.
    AppendFormat(out, "  GROUP MODE = %d  // 0 - group OFF; 1 - group ON\r\n", group.groupMode != 0 ? 1 : 0);
    // The index is the section: 0 for the plain members, 1 for AND, 2 for OR, matching the index
    // into group.members. A further section would need the array, the loop bound and the members
    // changed together.
    const std::string headers[3] = {"  INDICATOR = {\r\n",
                                    StringFormat("  GROUP AND (\"%s\") = {\r\n", Q(group.andName).c_str()),
                                    StringFormat("  GROUP OR (\"%s\") = {\r\n", Q(group.orName).c_str())};
    for (int section = 0; section < 3; ++section) {
        out += headers[section];
        for (const std::string& member : group.members[section]) {
            // A member comes with its own header and closing brace, so it only has to be moved in
            // below the section's header.
            out += Indented(member);
        }
        out += "  }\r\n";
    }
    End(out);
}
