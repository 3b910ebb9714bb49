%define api.pure full
%define api.prefix {conning_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
#include <string>
typedef void* yyscan_t;
class CConningLayoutReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE CONNING_STYPE
#define YYLTYPE CONNING_LTYPE
}

%code {
#include "conning/conning_layout_reader.h"
#include "conning/conning_lex.h"
#include "platform/colorref.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

static void conning_error(CONNING_LTYPE* location, CConningLayoutReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}

// The record of a kind, as the block being read fills it.
template <typename Record> static Record& R(CConningLayoutReader& reader)
{
    return reader.Get<Record>();
}
}

%parse-param {CConningLayoutReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    int integer;
    unsigned colour;
    const std::string* text;
}

/* Every keyword of the layout; FONTS, COLORS, DTIME, LINE and DIRECT have no rule. */
%token VERSION FONTS COLORS WINDOW PROPERTIES INTERFACE NAME CAPTION SIZE INDICATOR LABEL ARCSCALE ARCBAR
%token ARC DIGITAL DIGITS BAR TRACKBAR ROTATE TEXT PICTURE DTIME GRAPH GROUP AND OR BITMAP COLOR RGB FONT
%token BKGR FORMAT THICK DIGIT UNIT ALIGN INDENTATION RADIUS VALUE MAX MIN HORZ VERT PLUS MINUS MARKER
%token LENGTH EVENTS TYPE INDEX COORDINATE BORDER MODE ETCHED STYLE SCALE RANGE STEPS ROTOR SLIDER CENTER
%token LINE ANGLE START DIRECT POSITION OWNER TREND PEN DATA TIME TIMEOUT WIDTH SHAFTS RUDDERS BOWTHRUST
%token STERNTHRUST NUMBER
%token DBLVAL
%token <integer> INTVAL
%token <text> STRVAL
%type <colour> colour
%type <text> block_name

%%

layout
    : VERSION INTVAL                        { if (!reader.CheckVersion($2, @2.first_line)) YYABORT; }
      interface properties blocks
    ;

interface
    : interface_name SHAFTS NUMBER '=' INTVAL RUDDERS NUMBER '=' INTVAL thrusters '}'
                                            { reader.SetInterfaceNumbers($5, $9); }
    ;

interface_name
    : WINDOW INTERFACE '=' '{' NAME '=' STRVAL
                                            { if (!reader.SetInterfaceName(*$7, @7.first_line)) YYABORT; }
    ;

thrusters
    : %empty                                { reader.SetThrusters(0, 0); }
    | BOWTHRUST NUMBER '=' INTVAL STERNTHRUST NUMBER '=' INTVAL
                                            { reader.SetThrusters($4, $8); }
    ;

properties
    : WINDOW PROPERTIES '=' '{' CAPTION '=' STRVAL SIZE '=' INTVAL ',' INTVAL BKGR COLOR '=' colour
      BKGR BITMAP '=' STRVAL '}'            { if (!reader.SetWindowProperties({*$7, $16, *$20, $10, $12}, @8.first_line))
                                                  YYABORT; }
    ;

colour
    : RGB '(' INTVAL ',' INTVAL ',' INTVAL ')'  { $$ = RGB($3, $5, $7); }
    ;

blocks
    : %empty
    | blocks indicator
    | blocks group
    ;

indicator
    : arcscale
    | arcbar
    | digital
    | bar
    | trackbar
    | rotate
    | graph
    | text_label
    | picture_label
    ;

block_name
    : '(' STRVAL ')' '=' '{'                { $$ = $2; @$ = @5; }
    ;

events
    : events_open bindings '}'
    ;

events_open
    : EVENTS '=' '{'                        { reader.ClearEvents(); }
    ;

bindings
    : %empty
    | bindings TYPE '=' STRVAL ',' INDEX '=' STRVAL  { reader.AddEvent(*$4, *$8); }
    ;

coordinate
    : COORDINATE '=' INTVAL ',' INTVAL ',' INTVAL ',' INTVAL
                                            { if (!reader.SetCoordinate($3, $5, $7, $9, @1.first_line)) YYABORT; }
    ;

font
    : INTVAL ',' INTVAL ',' INTVAL ',' INTVAL ',' STRVAL  { reader.SetPendingFont($1, $3, $5, $7, *$9); }
    ;

scale_font
    : SCALE FONT '=' font                   { if (!reader.TakeFont(@4.last_line)) YYABORT; }
    ;

labels
    : NAME TEXT LABEL '=' STRVAL UNIT TEXT LABEL '=' STRVAL  { reader.SetLabels(*$5, *$10); }
    ;

indicator_border
    : INDICATOR BORDER '=' INTVAL           { reader.SetBorder($4); }
    ;

indicator_bkgr_mode
    : INDICATOR BKGR MODE '=' INTVAL        { reader.SetBackgroundMode($5); }
    ;

indicator_bkgr_bitmap
    : INDICATOR BKGR BITMAP '=' STRVAL      { reader.SetBitmap(*$5); }
    ;

indicator_bkgr_color
    : INDICATOR BKGR COLOR '=' colour       { reader.SetBackgroundColour($5); }
    ;

scale_marker_length
    : SCALE MARKER LENGTH '=' INTVAL        { reader.SetMarkerLength($5); }
    ;

scale_range
    : SCALE RANGE MAX '=' INTVAL SCALE RANGE MIN '=' INTVAL  { reader.SetRangeMax($5); reader.SetRangeMin($10); }
    ;

scale_range_with_center
    : SCALE RANGE MAX '=' INTVAL SCALE CENTER '=' INTVAL SCALE RANGE MIN '=' INTVAL
                                            { reader.SetRangeMax($5); reader.SetCenter($9); reader.SetRangeMin($14); }
    ;

scale_steps
    : SCALE STEPS '=' INTVAL                { reader.SetSteps($4); }
    ;

scale_width
    : SCALE WIDTH '=' INTVAL                { reader.SetScaleWidth($4); }
    ;

scale_color
    : SCALE COLOR '=' colour                { reader.SetScaleColour($4); }
    ;

scale_indentation
    : SCALE INDENTATION '=' INTVAL          { reader.SetScaleIndentation($4); }
    ;

scale_style
    : SCALE STYLE '=' INTVAL                { reader.SetScaleStyle($4); }
    ;

start_value
    : START VALUE '=' INTVAL                { reader.SetStartValue($4); }
    ;

arc_radius
    : ARC RADIUS '=' INTVAL                 { reader.SetArcRadius($4); }
    ;

bar_thick_colours
    : BAR THICK '=' INTVAL BAR COLOR PLUS '=' colour BAR COLOR MINUS '=' colour BAR BORDER COLOR '=' colour
                                            { reader.SetBarColours($4, $9, $14, $19); }
    ;

bkgr_bar_color
    : BKGR BAR COLOR '=' colour             { reader.SetBackgroundBarColour($5); }
    ;

    /* ARCSCALE INDICATOR */

arcscale
    : arcscale_head events coordinate arc_radius arc_thick indicator_border indicator_bkgr_mode arc_color
      indicator_bkgr_color indicator_bkgr_bitmap scale_marker_length scale_range scale_steps scale_digits_steps
      scale_width scale_color scale_font labels '}'  { reader.EndBlock(); }
    ;

arcscale_head
    : ARCSCALE INDICATOR block_name         { if (!reader.BeginBlock(kKindArcScale, *$3, @3.first_line)) YYABORT; }
    ;

arc_thick
    : ARC THICK '=' INTVAL                  { R<ARCSCALE_PROPERTIES>(reader).arcThick = $4; }
    ;

arc_color
    : INDICATOR COLOR '=' colour            { R<ARCSCALE_PROPERTIES>(reader).arcColour = $4; }
    ;

scale_digits_steps
    : SCALE DIGITS STEPS '=' INTVAL         { R<ARCSCALE_PROPERTIES>(reader).scaleDigitSteps = $5; }
    ;

    /* ARCBAR INDICATOR */

arcbar
    : arcbar_head events coordinate arc_radius arcbar_style indicator_bkgr_mode indicator_bkgr_color
      indicator_bkgr_bitmap bar_thick_colours bkgr_bar_color scale_indentation scale_marker_length
      scale_range_with_center scale_steps scale_color scale_font labels '}'  { reader.EndBlock(); }
    ;

arcbar_head
    : ARCBAR INDICATOR block_name           { if (!reader.BeginBlock(kKindArcBar, *$3, @3.first_line)) YYABORT; }
    ;

arcbar_style
    : INDICATOR STYLE '=' STRVAL            { reader.SetArcBarStyle(*$4, @4.first_line); }
    ;

    /* DIGITAL INDICATOR */

digital
    : digital_head events coordinate indicator_border indicator_bkgr_mode indicator_bkgr_bitmap
      indicator_bkgr_color digit_format digit_indentation digit_align digit_color digit_font labels '}'
                                            { reader.EndBlock(); }
    ;

digital_head
    : DIGITAL INDICATOR block_name          { if (!reader.BeginBlock(kKindDigital, *$3, @3.first_line)) YYABORT; }
    ;

digit_format
    : DIGIT FORMAT '=' STRVAL               { R<DIGITAL_PROPERTIES>(reader).digitFormat = *$4; }
    ;

digit_indentation
    : DIGIT INDENTATION HORZ '=' INTVAL DIGIT INDENTATION VERT '=' INTVAL  { reader.SetIndentation($5, $10); }
    ;

digit_align
    : DIGIT ALIGN '=' STRVAL                { reader.SetAlign(*$4); }
    ;

digit_color
    : DIGIT COLOR '=' colour                { R<DIGITAL_PROPERTIES>(reader).digitColour = $4; }
    ;

digit_font
    : DIGIT FONT '=' font                   { if (!reader.TakeFont(@4.last_line)) YYABORT; }
    ;

    /* BAR INDICATOR */

bar
    : bar_head events coordinate bar_style indicator_bkgr_mode indicator_bkgr_bitmap indicator_bkgr_color
      bar_thick_colours bar_bitmaps bkgr_bar_color scale_indentation scale_marker_length
      scale_range_with_center scale_steps scale_color scale_font labels '}'  { reader.EndBlock(); }
    ;

bar_head
    : BAR INDICATOR block_name              { if (!reader.BeginBlock(kKindBar, *$3, @3.first_line)) YYABORT; }
    ;

bar_style
    : INDICATOR STYLE '=' STRVAL            { reader.SetBarStyle(*$4, @4.first_line); }
    ;

bar_bitmaps
    : BAR BITMAP PLUS '=' STRVAL BAR BITMAP MINUS '=' STRVAL BKGR BAR BITMAP '=' STRVAL
                                            { auto& r = R<BAR_PROPERTIES>(reader);
                                              r.barBitmapPlus = *$5;
                                              r.barBitmapMinus = *$10;
                                              r.backgroundBarBitmap = *$15; }
    ;

    /* TRACKBAR INDICATOR */

trackbar
    : trackbar_head events coordinate trackbar_orientation indicator_border indicator_bkgr_mode
      indicator_bkgr_bitmap indicator_bkgr_color slider_positions slider_picture start_value scale_style
      scale_side scale_indentation scale_marker_length scale_range scale_steps scale_width scale_color
      scale_font labels '}'                 { reader.EndBlock(); }
    ;

trackbar_head
    : TRACKBAR INDICATOR block_name         { if (!reader.BeginBlock(kKindTrackBar, *$3, @3.first_line)) YYABORT; }
    ;

trackbar_orientation
    : INDICATOR STYLE '=' INTVAL            { R<TRACKBAR_PROPERTIES>(reader).orientation = $4; }
    ;

slider_positions
    : SLIDER INDENTATION '=' INTVAL SLIDER MAX POSITION '=' INTVAL SLIDER MIN POSITION '=' INTVAL
                                            { auto& r = R<TRACKBAR_PROPERTIES>(reader);
                                              r.sliderIndentation = $4;
                                              r.sliderMaxPosition = $9;
                                              r.sliderMinPosition = $14; }
    ;

slider_picture
    : SLIDER BITMAP '=' STRVAL SLIDER BKGR '=' RGB '(' INTVAL ',' INTVAL ',' INTVAL ')'
                                            { auto& r = R<TRACKBAR_PROPERTIES>(reader);
                                              r.sliderBitmap = *$4;
                                              r.sliderKeyRed = $10;
                                              r.sliderKeyGreen = $12;
                                              r.sliderKeyBlue = $14; }
    ;

scale_side
    : SCALE ALIGN '=' INTVAL                { R<TRACKBAR_PROPERTIES>(reader).scaleSide = $4; }
    ;

    /* ROTATE INDICATOR */

rotate
    : rotate_head events owner coordinate indicator_border indicator_bkgr_mode indicator_bkgr_bitmap
      indicator_bkgr_color angles rotor start_value scale_style scale_radius scale_marker_length scale_range
      scale_steps scale_width scale_color scale_font labels '}'  { reader.EndBlock(); }
    ;

rotate_head
    : ROTATE INDICATOR block_name           { if (!reader.BeginBlock(kKindRotate, *$3, @3.first_line)) YYABORT; }
    ;

owner
    : OWNER INDICATOR '=' STRVAL            { R<ROTATE_PROPERTIES>(reader).ownerName = *$4; }
    ;

angles
    : ANGLE MAX '=' INTVAL ANGLE MIN '=' INTVAL  { auto& r = R<ROTATE_PROPERTIES>(reader);
                                                   r.angleMax = $4;
                                                   r.angleMin = $8; }
    ;

rotor
    : CENTER ROTOR '=' INTVAL ',' INTVAL ROTOR POSITION '=' INTVAL ',' INTVAL ROTOR BITMAP '=' STRVAL
      ROTOR BKGR '=' RGB '(' INTVAL ',' INTVAL ',' INTVAL ')'
                                            { auto& r = R<ROTATE_PROPERTIES>(reader);
                                              r.centreRotorX = $4;
                                              r.centreRotorY = $6;
                                              r.rotorPositionX = $10;
                                              r.rotorPositionY = $12;
                                              r.rotorBitmap = *$16;
                                              r.rotorKeyRed = $22;
                                              r.rotorKeyGreen = $24;
                                              r.rotorKeyBlue = $26; }
    ;

scale_radius
    : SCALE RADIUS '=' INTVAL               { R<ROTATE_PROPERTIES>(reader).scaleRadius = $4; }
    ;

    /* GRAPH INDICATOR */

graph
    : graph_head events coordinate indicator_border indicator_bkgr_mode indicator_bkgr_bitmap
      indicator_bkgr_color time_scale scale_horz scale_vert scale_marker_length scale_color scale_font
      trend timeout '}'                     { reader.EndBlock(); }
    ;

graph_head
    : GRAPH INDICATOR block_name            { if (!reader.BeginBlock(kKindGraph, *$3, @3.first_line)) YYABORT; }
    ;

time_scale
    : TIME SCALE '=' INTVAL ',' STRVAL      { auto& r = R<GRAPH_PROPERTIES>(reader);
                                              r.timeScaleDirection = $4;
                                              r.timeScaleUnit = *$6; }
    ;

scale_horz
    : SCALE HORZ '=' INTVAL ',' INTVAL ',' INTVAL ',' INTVAL ',' INTVAL ',' STRVAL
                                            { auto& r = R<GRAPH_PROPERTIES>(reader);
                                              r.horzMax = $4;
                                              r.horzMin = $6;
                                              r.horzSteps = $8;
                                              r.horzDigitStep = $10;
                                              r.horzAlign = $12;
                                              r.horzUnit = *$14; }
    ;

scale_vert
    : SCALE VERT '=' INTVAL ',' INTVAL ',' INTVAL ',' INTVAL ',' INTVAL ',' STRVAL
                                            { auto& r = R<GRAPH_PROPERTIES>(reader);
                                              r.vertMax = $4;
                                              r.vertMin = $6;
                                              r.vertSteps = $8;
                                              r.vertDigitStep = $10;
                                              r.vertAlign = $12;
                                              r.vertUnit = *$14; }
    ;

trend
    : TREND PEN TYPE '=' INTVAL ',' INTVAL ',' colour TREND DATA COLOR '=' colour TREND BKGR COLOR '=' colour
                                            { auto& r = R<GRAPH_PROPERTIES>(reader);
                                              r.trendPenType = $5;
                                              r.trendPenWidth = $7;
                                              r.trendPenColour = $9;
                                              r.trendDataColour = $14;
                                              r.trendBackgroundColour = $19; }
    ;

timeout
    : TIMEOUT DATA '=' INTVAL               { R<GRAPH_PROPERTIES>(reader).timeoutData = $4; }
    ;

    /* TEXT LABEL */

text_label
    : text_head coordinate label_text indicator_border text_bkgr_mode indicator_bkgr_color name_indentation
      name_align name_color name_font '}'   { reader.EndBlock(); }
    ;

text_head
    : TEXT LABEL block_name                 { if (!reader.BeginBlock(kKindText, *$3, @3.first_line)) YYABORT; }
    ;

label_text
    : TEXT '=' STRVAL                       { R<TEXT_PROPERTIES>(reader).text = *$3; }
    ;

text_bkgr_mode
    : BKGR MODE '=' INTVAL                  { reader.SetBackgroundMode($4); }
    ;

name_indentation
    : NAME INDENTATION HORZ '=' INTVAL NAME INDENTATION VERT '=' INTVAL  { reader.SetIndentation($5, $10); }
    ;

name_align
    : NAME ALIGN '=' STRVAL                 { reader.SetAlign(*$4); }
    ;

name_color
    : NAME COLOR '=' colour                 { R<TEXT_PROPERTIES>(reader).colour = $4; }
    ;

name_font
    : NAME FONT '=' font                    { if (!reader.TakeFont(@4.last_line)) YYABORT; }
    ;

    /* PICTURE LABEL */

picture_label
    : picture_head coordinate PICTURE TYPE '=' STRVAL COLOR '=' colour PICTURE BITMAP '=' STRVAL
      PICTURE ETCHED '=' STRVAL '}'         { auto& r = R<PICTURE_PROPERTIES>(reader);
                                              r.typeText = *$6;
                                              r.colour = $9;
                                              r.bitmap = *$13;
                                              r.edgeText = *$17;
                                              reader.EndBlock(); }
    ;

picture_head
    : PICTURE LABEL block_name              { if (!reader.BeginBlock(kKindPicture, *$3, @3.first_line)) YYABORT; }
    ;

    /* GROUP INDICATOR */

group
    : group_head group_mode section_indicator members '}' section_and members '}' section_or members '}' '}'
                                            { reader.EndGroup(); }
    ;

group_head
    : GROUP INDICATOR block_name            { if (!reader.BeginGroup(*$3, @3.first_line)) YYABORT; }
    ;

group_mode
    : GROUP MODE '=' INTVAL                 { reader.CreateGroup($4); }
    ;

section_indicator
    : INDICATOR '=' '{'                     { reader.BeginSection(GroupSection::Indicator, {}); }
    ;

section_and
    : GROUP AND '(' STRVAL ')' '=' '{'      { reader.BeginSection(GroupSection::And, *$4); }
    ;

section_or
    : GROUP OR '(' STRVAL ')' '=' '{'       { reader.BeginSection(GroupSection::Or, *$4); }
    ;

members
    : %empty
    | members indicator
    ;
