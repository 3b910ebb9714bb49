%define api.pure full
%define api.prefix {srcconf_}
%define api.token.prefix {TOK_}
%define parse.error simple
%locations

%code requires {
typedef void* yyscan_t;
class CSourcesFileReader;
}

%code provides {
// The scanner's declarations name the value type by its plain name.
#define YYSTYPE SRCCONF_STYPE
#define YYLTYPE SRCCONF_LTYPE
}

%code {
#include "events/sources_file.h"
#include "events/srcconf_lex.h"

static void srcconf_error(SRCCONF_LTYPE* location, CSourcesFileReader& reader, yyscan_t, const char*)
{
    reader.SyntaxError(location->first_line);
}
}

%parse-param {CSourcesFileReader& reader} {yyscan_t scanner}
%lex-param {yyscan_t scanner}

%union {
    int integer;
    double real;
    bool boolean;
    char text[256];
}

%token CONFIG INDEXES SOURCES MAIN NAME SUB EXTRA COMMENT EVENT INDEX ABB SOURCE ANALOG DIGITAL PXOVQ
%token NORCONTROL MAX_EVENTS_COUNT RGB BOUNDS GRAPH SWITCH VERSION DIFF BOTH CURR NONE MAP VALUE FORMAT
%token HIDDEN ARROW BAD_TOKEN
%token <integer> INTEGER
%token <real> REAL
%token <boolean> BOOLEAN
%token <text> STRING

%%

file
    : %empty
    | file statement
    ;

statement
    : VERSION '=' INTEGER                   { if (!reader.SetVersion($3, @1.first_line)) YYABORT; }
    | CONFIG '=' INTEGER                    { reader.SetConfig($3); }
    | MAX_EVENTS_COUNT '=' INTEGER          { reader.SetMaxEventsCount($3); }
    | INDEXES { if (!reader.CheckVersion(@1.first_line)) YYABORT; } '=' '{' index_names '}'
    | SOURCES { if (!reader.CheckVersion(@1.first_line)) YYABORT; } '=' '{' mains '}'
    | ABB { if (!reader.CheckVersion(@1.first_line)) YYABORT; } '=' '{' abb_items '}'
    | PXOVQ { if (!reader.CheckVersion(@1.first_line)) YYABORT; } '=' '{' pxovq_items '}'
    | NORCONTROL { if (!reader.CheckVersion(@1.first_line)) YYABORT; } '=' '{' norcontrol_items '}'
    | MAP EXTRA '=' '{' values '}'
    ;

index_names
    : %empty
    | index_names STRING ARROW INTEGER      { reader.RegisterIndexName($2, $4); }
    ;

mains
    : %empty
    | mains MAIN '(' INTEGER ')' '=' '{'    { reader.BeginMain($4); }
      main_items '}'
    ;

main_items
    : %empty
    | main_items NAME '=' STRING            { reader.SetMainName($4); }
    | main_items SUB '(' INTEGER ')' '=' '{' { reader.BeginSub($4); }
      sub_items '}'
    ;

sub_items
    : %empty
    | sub_items NAME '=' STRING             { reader.SetSubName($4); }
    | sub_items COMMENT '=' STRING          { reader.SetSubComment($4); }
    | sub_items INDEX '(' INTEGER ')' '=' '{' { reader.BeginIndex($4); }
      index_items '}'
    ;

index_items
    : %empty
    | index_items NAME '=' STRING           { reader.SetIndexName($4); }
    | index_items EVENT '(' STRING ')'      { reader.BeginEvent($4); }
      event_body
    ;

event_body
    : %empty
    | '=' '{' event_items '}'
    ;

event_items
    : %empty
    | event_items event_item
    ;

event_item
    : EXTRA '(' INTEGER ')' '=' '{'         { reader.BeginExtra($3, @1.first_line); }
      bytes '}'                             { if (!reader.EndExtra()) YYABORT; }
    | BOUNDS '=' '(' REAL ',' REAL ')'      { reader.SetBounds($4, $6); }
    | GRAPH '=' '(' INTEGER ',' RGB '(' INTEGER ',' INTEGER ',' INTEGER ')' ',' INTEGER ',' INTEGER ','
      BOOLEAN ')'                           { reader.SetGraph($4, $8, $10, $12, $15, $17, $19); }
    | SWITCH '=' '(' INTEGER ',' INTEGER ',' INTEGER ')' { reader.SetSwitch($4, $6, $8); }
    | CONFIG '=' BOTH                       { reader.SetConfigFlags(true, true); }
    | CONFIG '=' DIFF                       { reader.SetConfigFlags(true, false); }
    | CONFIG '=' CURR                       { reader.SetConfigFlags(false, true); }
    | CONFIG '=' NONE                       { reader.SetConfigFlags(false, false); }
    | FORMAT '=' STRING                     { reader.SetFormat($3); }
    | HIDDEN '=' BOOLEAN                    { reader.SetHidden($3); }
    ;

bytes
    : %empty
    | bytes INTEGER                         { reader.AddByte($2); }
    ;

abb_items
    : %empty
    | abb_items SOURCE '=' INTEGER ',' INTEGER   { reader.SetAbbSource($4, $6); }
    | abb_items ANALOG '=' STRING ',' INTEGER    { reader.SetAbbAnalog($4, $6); }
    | abb_items DIGITAL '=' STRING ',' INTEGER   { reader.SetAbbDigital($4, $6); }
    ;

pxovq_items
    : %empty
    | pxovq_items SOURCE '=' INTEGER ',' INTEGER { reader.SetPxovqSource($4, $6); }
    | pxovq_items '(' INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ',' INTEGER ')' ARROW INTEGER
                                            { reader.AddPxovqMapping($3, $5, $7, $9, $11, $14); }
    ;

norcontrol_items
    : %empty
    | norcontrol_items SOURCE '=' INTEGER ',' INTEGER { reader.SetNorcontrolSource($4, $6); }
    | norcontrol_items STRING ARROW STRING  { reader.SetNorcontrolText($2, $4); }
    ;

values
    : %empty
    | values VALUE '(' STRING ',' STRING ',' INTEGER ')' '=' '{'
                                            { if (!reader.BeginValue($4, $6, $8, @2.first_line)) YYABORT; }
      bytes '}'                             { if (!reader.EndValue()) YYABORT; }
    ;
